/*
 * Builds a site on a fresh database and shows its archive, then drives that archive through the
 * event loop. The constructor opens both connections, seeds the site, draws one X-ray with its
 * thumbnail and gives it to three patients, and only then creates the archive. open and showAll
 * both finish through drawScreenful, which waits until the grid has settled, so a caller can time
 * them as plain calls. The object also registers itself as site connection and audit source, and
 * its destructor withdraws both.
 */
#include "bench/ArchiveSite.h"

#include "bench/BenchDatabase.h"
#include "core/audit/AuditLog.h"
#include "core/site/SiteSettings.h"
#include "host/site/Site.h"
#include "imaging/codecs/PictureFiles.h"
#include "imaging/files/Thumbnails.h"
#include "platform/files/Files.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QScrollBar>

namespace orvand {

QImage panoramicXray()
{
    QImage picture(2976, 1536, QImage::Format_Grayscale8);
    // The fixed seed gives the same picture in each run.
    QRandomGenerator noise(1);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.scanLine(y)[x] =
                uchar(115 + 90 * std::sin(x / 40.0) * std::cos(y / 170.0) + noise.bounded(24));
    return picture;
}

// ownDb_ takes its settings from hostDb_, so both reach the one new database. This relies on
// hostDb_ being declared first.
ArchiveSite::ArchiveSite()
    : hostDb_(newDatabase(), Connection::Mode::Standing), ownDb_(hostDb_.settings()),
      context_(hostDb_, ownDb_)
{
    // The off-screen platform warns each time the progress window is raised.
    QLoggingCategory::setFilterRules("default.warning=false");
    hostDb_.open();
    ownDb_.open();
    seedNewSite(ownDb_, {.userName = "bench", .password = "bench", .dataFolder = folder_.path()});
    setSiteConnection(&ownDb_);
    setAuditSource([this] { return AuditSource{&ownDb_, "bench", "1.0"}; });

    // Both files must exist before addPatient, which copies the thumbnail and links to the X-ray.
    SaveGraphicFile(panoramicXray(), folder_.filePath("xray.jpg"), 90);
    SaveResizedJpeg(folder_.filePath("xray.jpg"), folder_.filePath("xray.TMB"));
    addPatient(kSingle);
    addPatient(kSmall);
    addPatient(kLarge);
    ownDb_.execute("ANALYZE");

    archive_ = std::make_unique<Archive>(context_);
    archive_->panel()->resize(1200, 680);
    archive_->panel()->show();
}

ArchiveSite::~ArchiveSite()
{
    // The audit source captures this, so it goes before the members do.
    setAuditSource({});
    setSiteConnection(nullptr);
}

QString ArchiveSite::thumbnailFile(int patient, int picture) const
{
    return folder_.filePath(QString("Bilder/%1_%2.TMB").arg(patient).arg(picture));
}

void ArchiveSite::addPatient(int pictures)
{
    const int patient = pictures;
    // The patient number is padded to four digits: patient 20 gets 700304-0020, the id under which
    // the editor benchmark stores its DICOM object.
    ownDb_.insert("KUNDER", {{"PATIENTNR", patient},
                             {"F_RNAMN", "Karin"},
                             {"EFTERNAMN", "Åberg"},
                             {"PERSONNR", QString("700304-%1").arg(patient, 4, 10, QChar('0'))},
                             {"FODELSEDAG", QDate(1970, 3, 4)}});
    // One row for each picture: P is both the patient and the upper end of N, so patient 20 gets
    // 20_1.jpg to 20_20.jpg, each dated a day before the last.
    ownDb_.execute(R"(
        INSERT INTO PATBILDER (PATIENTNR, LOPNR, KATEGORI, BILDKATALOG, BILDFLIK, BILDNAMN, DATUM)
        SELECT P, N, 1, 1, 0, P || '_' || N || '.jpg', CURRENT_DATE - N
          FROM CAST(:patient AS int) P, generate_series(1, P) N)",
                   {{"patient", patient}});
    const QByteArray thumbnail = readFile(folder_.filePath("xray.TMB"));
    for (int picture = 1; picture <= pictures; ++picture) {
        QFile file(thumbnailFile(patient, picture));
        file.open(QIODevice::WriteOnly);
        file.write(thumbnail);
        // Thumbnails are files of their own, while the full pictures are links to one JPEG.
        QFile::link(folder_.filePath("xray.jpg"), file.fileName().replace(".TMB", ".jpg"));
    }
}

void ArchiveSite::drawScreenful()
{
    // The first call paints the cells, which asks for their pictures; the last paints those that came last.
    QCoreApplication::processEvents();
    while (!archive_->grid().isSettled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents();
}

void ArchiveSite::open(int patient)
{
    if (!archive_->switchToPatient(patient) || archive_->grid().items().empty())
        throw Error("The patient's pictures are not shown.");
    drawScreenful();
}

void ArchiveSite::showAll()
{
    QScrollBar& bar = *archive_->grid().verticalScrollBar();
    // The patient number serves as the number of pictures, so patient 2000 is done only with 2,000
    // items and the bar at its end. At the bottom with items still lacking, the loop waits for
    // events instead of paging.
    while (bar.value() < bar.maximum() || int(archive_->grid().items().size()) < archive_->patientNr()) {
        if (bar.value() == bar.maximum())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        else
            bar.triggerAction(QScrollBar::SliderPageStepAdd);
        drawScreenful();
    }
}

} // namespace orvand
