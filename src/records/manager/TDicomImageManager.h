#pragma once
// The one object through which the program reaches DICOM: it keeps the configured sources, and finds
// a patient's tabs and objects. Lookups may run on any thread, what reads the database only on its own.

#include "records/manager/TBildEditorForm.h"
#include "records/sources/ImageMultiHandler.h"
#include "records/sources/SourceConfiguration.h"

class QPrinter;

namespace orvand {

struct ModuleContext;

struct DicomTab {
    /// A modality, or "Keyword - Value".
    QString imageType;
    QString caption;
    int count = 0;
    bool alwaysVisible = false;
};

/// What the site wants tabs for.
struct DicomTabPlan {
    /// These have a tab even when the patient has no such object.
    QStringList modalities;
    /// Each value of these attributes gets a tab.
    SearchItems attributes{};

    bool modalityMakesTabs() const;
    /// What to ask the sources for.
    SearchItems items() const;
};

/// Newest first, by the attribute named or else the nearest other date; objects without a date last.
void SortDicomObjects(DicomRecords& records, const QString& dateKeyword);

class TDicomImageManager : public std::enable_shared_from_this<TDicomImageManager> {
public:
    explicit TDicomImageManager(ModuleContext& context);

    ModuleContext& context() const { return context_; }
    /// The composite source; the configuration is read at the first use.
    ImageMultiHandler& sources();
    /// Reads the sources and the SOP classes again, and reports a failure itself.
    void LoadDicomServerConfiguration();

    /// The site's default target, else the first source; null when there is none.
    ImageHandler* GetDefaultDicomHandler();
    /// The server or folder with that LOPNR, even one that takes part in no lookup; null when there is none.
    ImageHandler* storeTarget(int number);
    bool acceptsStoring();

    /// Null while no creator has been set.
    TBildEditorForm* CreateBildEditor() const { return editorCreator ? editorCreator() : nullptr; }
    TCreateBildEditor editorCreator;
    /// Lets an editor's user choose a printer, starting from the stored settings. Null when she cancels.
    std::function<std::unique_ptr<QPrinter>(QWidget* parent)> openEditorPrinter;

    /// A tab for each fixed modality, then one for each other value among a patient's image types.
    std::vector<DicomTab> UpdateFlikar(const DicomTabPlan& plan, std::vector<ImageType> types) const;
    /// Tells the user when there are none. Unsorted.
    DicomRecords GetDICOMObjectsforThumbnails(const QString& patientId, const QString& imageType,
                                              int imageCount);
    /// From the sources that take part in image groups.
    DicomRecords GetDicomDataSets(const QString& patientId, const QString& imageType = {});
    /// Across patients, for reports.
    DicomRecords GetAllDicomDataSets(const SearchItems& searchList, const SearchItems& whereList,
                                     bool getThumbs);
    int GetDicomDataSetCount(const QString& patientId);
    void FillDataset(const QString& patientId, const std::optional<SearchItems>& searchList,
                     TUlvVirtualTable& table);

    /// One object as a picture or an icon. Null when no source has it, or after a failure that has been
    /// shown.
    QImage LoadDicomImage(const QString& patientId, const QString& sopInstanceUid);
    QImage LoadDicomIconImage(const QString& patientId, const QString& sopInstanceUid);

private:
    QString captionOf(const ImageType& type) const;

    ModuleContext& context_;
    SourceConfiguration configuration_;
    ImageMultiHandler sources_;
    bool loaded_ = false;
};

} // namespace orvand
