/*
 * Loads the patient's chosen photo once, during construction, and shows it scaled to the window.
 * The photo can come from the picture catalogue or from a DICOM object, and a null image stands
 * for no photo throughout. When the dialog finishes with the check box cleared, the stored choice
 * is dropped.
 */
#include "admin/patients/Tpatbild.h"

#include "admin/patients/DialogParts.h"
#include "admin/patients/PatientRegister.h"
#include "core/context/ModuleContext.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "imaging/codecs/PictureFiles.h"
#include "records/store/PictureCatalog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

namespace orvand {
namespace {

class PhotoView : public QWidget {
public:
    explicit PhotoView(const QImage& photo) : photo_(photo) {}
    QSize sizeHint() const override { return {560, 480}; }

private:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(32, 32, 32));
        if (photo_.isNull())
            return;
        // The photo keeps its proportions and is centred. One of 1000 by 500 in a view of 560 by
        // 480 is drawn as 560 by 280, with 100 units free above and below.
        QRect place({}, photo_.size().scaled(size(), Qt::KeepAspectRatio));
        place.moveCenter(rect().center());
        // Scaling goes to device pixels, not logical ones, so the picture stays sharp on a
        // high-density screen.
        painter.drawImage(place, photo_.scaled(place.size() * devicePixelRatioF(), Qt::IgnoreAspectRatio,
                                               Qt::SmoothTransformation));
    }

    QImage photo_;
};

QImage loadPhoto(Connection& db, int patient, const Tpatbild::DicomLoader& loadDicom)
{
    // The sign of the number tells the source: positive is a catalogue picture, negative a row in
    // DICOMBILDER, and 0 gives no photo.
    const int number = loadPatient(db, patient).value_or(Patient()).photo;
    if (number > 0) {
        const auto picture = PictureCatalog(db).picture({patient, number});
        return picture && QFileInfo(picture->path).isFile() ? LoadGraphicFile(picture->path) : QImage();
    }
    static const QRegularExpression uidShape(R"(\A[0-9.]+\z)");
    const QString uid =
        db.text("SELECT SOPINSTANCEUID FROM DICOMBILDER WHERE PATIENTNR = :patient AND LOPNR = :nr",
                {{"patient", patient}, {"nr", number}});
    // Only a UID made up wholly of digits and dots is passed to loadDicom. An empty text fails the
    // pattern as well, so a missing row ends in a null image.
    return number < 0 && uid.contains(uidShape) ? loadDicom(uid) : QImage();
}

} // namespace

Tpatbild::Tpatbild(const ModuleContext& context, int patient, const DicomLoader& loadDicom, QWidget* parent)
    : QDialog(parent), photo_(guardedValue("Det gick inte att ladda bilden!", QImage(), [&] {
          return loadPhoto(context.hostConnection, patient, loadDicom);
      }))
{
    setWindowTitle("Bild på patienten");
    auto* keep = named<QCheckBox>("keepPhoto", "Visa denna bild nästa gång");
    keep->setChecked(true);
    keep->setEnabled(!context.isReadOnly());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new PhotoView(photo_), 1);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    row->addWidget(keep, 1);
    addButton(row, "closeButton", "&Återgå", [this] { accept(); });
    // finished is emitted for both accept and reject, so leaving with Escape also carries out the
    // choice. In read-only mode the box stays checked and disabled, and nothing is cleared.
    connect(this, &QDialog::finished, this, [&context, patient, keep] {
        if (!keep->isChecked())
            guarded("Det gick inte att spara uppgifterna!",
                    [&] { PatientRegister(context).clearPhoto(patient); });
    });
    InitializeForm(this);
}

} // namespace orvand
