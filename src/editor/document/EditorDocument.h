#pragma once
// The open picture: its record, frames, annotations, properties and what has been changed. Each load
// replaces all of it. Edits stay here, and the record is not touched until a save has succeeded.

#include "core/patients/Patient.h"
#include "editor/document/DocumentDetails.h"
#include "editor/document/EditorItem.h"
#include "editor/view/AnnotationLayer.h"
#include "editor/view/PictureSource.h"
#include "records/dicom/DicomImageData.h"
#include "records/images/PictureFileImageData.h"

#include <QObject>

#include <map>

namespace orvand {

class PictureExternFileImageData;
struct ModuleContext;

class EditorDocument : public QObject {
    Q_OBJECT

public:
    explicit EditorDocument(ModuleContext& context);
    ~EditorDocument() override;

    ModuleContext& context() const { return context_; }

    /// Never throws: a picture that cannot be had is reported, and a placeholder stands in for it.
    void load(EditorItem item);
    /// Drops every edit. The modified flags stay as they are.
    void reload();
    /// Shows `original` in place of the record's object, as an unsaved change.
    void loadInPlace(DicomDataSetPtr original);

    const EditorItem& item() const { return open_.item; }
    /// Null unless the record is of that kind.
    DicomImageData* dicom() const;
    FileImageData* file() const;
    PictureExternFileImageData* external() const;
    /// The record's own patient, whoever is open in the archive. Throws DatabaseError.
    std::optional<Patient> patient() const;
    /// Her number for the audit log; -1 for nobody, since 0 would file the row under the open patient.
    int auditedPatient() const;

    // Pixels, always as RGB32.
    int frameCount() const { return open_.frameCount; }
    int currentFrame() const { return open_.currentFrame; }
    /// Throws when the frame cannot be decoded.
    void showFrame(int index);
    /// As edited, or else as windowed. Throws when the frame cannot be decoded.
    QImage frame(int index) const;
    QImage picture() const { return frame(currentFrame()); }
    QSize size() const { return open_.source ? open_.source->size() : QSize(0, 0); }
    /// For the views: the current frame, of which only what is asked for is windowed.
    const std::shared_ptr<const PictureSource>& source() const { return open_.source; }
    /// Replaces the current frame. Ignored unless pixelsEditable(). `movement` tells where its points
    /// went, and the annotations go the same way unless other frames share them.
    void setPicture(const QImage& picture, const QTransform& movement = {});
    bool pixelsEdited() const { return !open_.edited.empty(); }
    bool isPlaceholder() const { return open_.placeholder; }
    /// A DICOM object of more than 8 bits, until it is unlocked.
    bool isLocked() const { return open_.locked; }
    bool pixelsEditable() const { return !isLocked() && !isPlaceholder(); }
    /// From now on the picture as it is shown counts as an 8-bit grey one.
    void unlock();
    bool ConvertToGrayScale() const { return open_.convertToGrayScale; }
    void setConvertToGrayScale();

    /// In image pixels. It may reach outside the picture.
    const std::optional<QRect>& selection() const { return open_.selection; }
    void setSelection(std::optional<QRect> selection);
    /// The selected part of `picture`, or all of it without a selection. Null, after a message, when the
    /// selection reaches outside it.
    QImage CropToSelection(const QImage& picture) const;

    // DICOM
    /// What a save starts from, without the edits: the record's object or the restored original. Null for
    /// other records and for a placeholder. It may have to be fetched again, which can throw.
    const DicomDataSet* object() const;
    bool isRestored() const { return open_.restored != nullptr; }
    /// The edited value, or else the object's.
    QString attribute(DicomTag tag) const;
    /// Marks the properties as modified.
    void setAttribute(DicomTag tag, const QString& value);
    /// The window set by hand is among them.
    const std::map<DicomTag, QString>& attributeEdits() const { return open_.attributeEdits; }
    int bitsStored() const;
    /// How many values a sample can have.
    long long levelCount() const { return 1LL << std::clamp(bitsStored(), 1, 32); }
    /// Nothing unless a grey frame is shown from its stored samples.
    std::optional<VoiWindow> window() const;
    /// A way of looking: it is stored with the next save, but calls for none.
    void setWindow(VoiWindow window);
    void setVoiMode(VoiMode mode);

    AnnotationLayer& layer() { return layer_; }
    const AnnotationLayer& layer() const { return layer_; }
    bool annotationsEdited() const { return open_.annotationsEdited; }
    const DocumentProperties& properties() const { return open_.properties; }
    /// Marks the properties as modified.
    void changeProperties(const std::function<void(DocumentProperties&)>& change);

    bool pictureModified() const { return open_.pictureModified; }
    /// Annotations, attributes or properties.
    bool propertiesModified() const { return open_.propertiesModified; }
    bool isModified() const { return pictureModified() || propertiesModified(); }
    void markPictureModified();
    void markPropertiesModified();
    /// Neither a read-only user nor a placeholder.
    bool maySave() const;
    /// The rule of the button "Spara".
    bool needsSave() const { return maySave() && (isModified() || item().isNew); }

    /// The record now holds what was saved. The editor either closes or loads something next.
    void markSaved();
    /// The picture was saved as `record`, which is loaded. The former record is as it was.
    void continueAsNew(std::shared_ptr<UlvImageData> record);

Q_SIGNALS:
    /// Everything is new. Comes after pictureReplaced().
    void loaded();
    /// Other pixels, perhaps of another size.
    void pictureReplaced();
    /// Another frame or window of the same picture.
    void sourceChanged();
    void selectionChanged();
    void attributeChanged(int groupId, int itemId);
    void propertiesChanged();
    /// What may be done has changed: the modified flags, the lock or the grey conversion.
    void stateChanged();
    void saved();
    void savedAsNew();

private:
    struct Open {
        EditorItem item{};
        DicomDataSetPtr restored{};
        bool placeholder = true;
        bool locked = false;
        bool convertToGrayScale = false;

        int frameCount = 1;
        int currentFrame = 0;
        /// The picture of a file, or the placeholder.
        QImage plain{};
        mutable std::map<int, DicomFrame> decoded{};
        std::map<int, QImage> edited{};
        std::shared_ptr<const PictureSource> source{};
        VoiMode voiMode = VoiMode::Standard;
        std::optional<VoiWindow> manualWindow{};
        std::optional<QRect> selection{};

        std::map<DicomTag, QString> attributeEdits{};
        DocumentProperties properties{};
        bool annotationsEdited = false;
        bool pictureModified = false;
        bool propertiesModified = false;
    };

    void open(Open fresh);
    void readPixels();
    void readDicomPixels();
    void releaseRecord();
    const DicomFrame& decodedFrame(int index) const;
    DicomFrame::Lut lutOf(const DicomFrame& frame) const;
    void makeSource();

    ModuleContext& context_;
    Open open_;
    AnnotationLayer layer_;
};

} // namespace orvand
