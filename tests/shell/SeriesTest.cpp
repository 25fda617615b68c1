/*
 * Checks picture series from start to end: which ones are offered, how steps advance, and how each
 * picture is stored. The tests define a series in the database before the module starts, begin it
 * from the button or the dialog, and then deliver pictures through the intake or emit the signals
 * of the X-ray program. Results are read from the catalog, the DICOM objects and the series
 * window.
 */
#include "acquisition/intake/Intake.h"
#include "acquisition/series/SeriesTaking.h"
#include "core/settings/Settings.h"
#include "imaging/codecs/PictureFiles.h"
#include "records/dicom/DicomImageData.h"
#include "records/manager/TDicomImageManager.h"
#include "records/store/PictureCatalog.h"
#include "shell/siblings/SiblingRequests.h"
#include "support/archive/ArchiveFixture.h"
#include "support/core/Widgets.h"
#include "support/platform/SpeechService.h"
#include "support/shell/RunningModule.h"

#include <QLabel>

namespace orvand {
namespace {

class Series : public ModuleTest {
protected:
    // Sets the settings paths already here, because a test writes settings before it calls start.
    Series() { setSettingsPaths(data.UserRegPath, data.MachineRegPath); }

    /// "Apikal" with two further categories and inverted, then "Bitewing" on tab 3.
    void define(SeriesFormat format)
    {
        db.insert("BILDSERIER", {{"LOPNR", 1}, {"NAMN", "Status"}, {"BILDFORMAT", int(format)}});
        const Params common{
            {"BILDSERIE", 1}, {"MODALITY", "XC"}, {"SOPCLASS", "VL Photographic Image Storage"}};
        // The rows are numbered against the order of the steps: INDEXNR decides, not LOPNR. The
        // row with LOPNR 2 is therefore the first step and this one the second.
        db.insert("BILDSERIEHUVUDKAT",
                  common +
                      Params{{"LOPNR", 1}, {"INDEXNR", 2}, {"BILDKAT", 1}, {"ANTAL", 1}, {"BILDFLIK", 3}});
        db.insert("BILDSERIEHUVUDKAT",
                  common + Params{{"LOPNR", 2}, {"INDEXNR", 1}, {"BILDKAT", 2}, {"ANTAL", 262145}});
        for (const int category : {6, 3})
            db.insert("BILDSERIEUNDERKAT", {{"BILDHUVUDKAT", 2}, {"BILDKAT", category}});
    }

    SeriesTaking& series() { return module().feature<SeriesTaking>(); }
    TfrmTaBildSerie& running() { return child<TfrmTaBildSerie>(window(), "frmTaBildSerie"); }

    // The menu is never popped up here, so aboutToShow is emitted by hand before its actions are
    // read. Taking action 0 requires that at least one series is offered.
    void startFromButton()
    {
        QMenu* menu = series().button()->menu();
        Q_EMIT menu->aboutToShow();
        menu->actions().at(0)->trigger();
    }

    // The picture is plain red, which lets a test recognise an inverted copy by its colour.
    void deliver(const QString& name)
    {
        module().feature<Intake>().createThumbNail2(
            {.patient = patient, .path = writePlainPicture(inbox + '/' + name, Qt::red)});
    }

    const QString inbox = scratchFolder();
    const int patient = addPatient();
};

TEST_F(Series, SaysEachStepStoresItsPictureAndEndsAfterTheLast)
{
    const SpeechService speech;
    // The settings and the series are written before start, so that the module finds them when it
    // comes up.
    WriteSetting("Text2Speech", "UseSAPI5", "1");
    WriteSetting("Text2Speech", "SayNextBildSerie", "-1");
    WriteSetting("Bildserie", "DefaultFlik", 1);
    define(SeriesFormat::Png);
    start(patient);
    archive().selectTab(2);
    EXPECT_TRUE(offers("takeSeries"));
    startFromButton();
    EXPECT_TRUE(series().pnlArkivDockable()->isVisible() && !series().button()->isEnabled());

    deliver("a.bmp");
    deliver("b.bmp");
    // The first name is spoken when the series starts and the second after the first picture. The
    // last picture brings no further speech.
    EXPECT_EQ(speech.said(2), (QStringList{"nils|0|0|Apikal", "nils|0|0|Bitewing"}));
    EXPECT_FALSE(series().BildserieActive() || series().pnlArkivDockable()->isVisible());
    EXPECT_TRUE(series().button()->isEnabled());

    const StoredPicture first = PictureCatalog(db).picture({patient, 1}).value();
    const StoredPicture second = PictureCatalog(db).picture({patient, 2}).value();
    // The first step names no tab, so its picture lands on the selected tab 2, while the second
    // step's own tab 3 wins over the selection. The further categories were inserted as 6 and 3
    // but are read back in ascending order after the main one.
    EXPECT_EQ(std::pair(first.categories, first.tab), std::pair(QList{2, 3, 6}, 2));
    EXPECT_EQ(std::pair(second.categories, second.tab), std::pair(QList{1}, 3));
    // Inverting red (255, 0, 0) gives cyan (0, 255, 255).
    EXPECT_EQ(LoadGraphicFile(first.path).pixelColor(1, 1), QColor(Qt::cyan));
    EXPECT_TRUE(second.path.endsWith(".PNG"));
    EXPECT_EQ(prompts.texts(), QStringList());
}

TEST_F(Series, ADicomSeriesFromTheDialogStoresObjects)
{
    define(SeriesFormat::Dicom);
    start(patient);
    const OnNextDialog question([](QDialog& dialog) { click(dialog, "okButton"); });
    click(window(), "aBildserie1");
    // Started from the dialog, the series runs in a window of its own with the target tab shown;
    // started from the button, it keeps that tab hidden.
    EXPECT_TRUE(running().isWindow() && child<QWidget>(running(), "targetTab").isVisible());

    deliver("a.bmp");
    EXPECT_EQ(child<QLabel>(running(), "LbStatus").text(), "Status: DICOM-bild sparad!");
    EXPECT_EQ(running().stepIndex(), 1);
    const DicomRecords objects =
        module().feature<TDicomImageManager>().GetDicomDataSets(archive().patient()->personNr);
    ASSERT_EQ(objects.size(), 1U);
    // The step's name comes first, then the names of its two further categories, separated by
    // carriage returns.
    EXPECT_EQ(objects.front()->text(tags::ImageComments).trimmed(), "Apikal\rPanorama\rDokument");
}

TEST_F(Series, AnXrayProgramStepsItBeforeHandingThePicturesOver)
{
    define(SeriesFormat::Jpg);
    start(patient);
    startFromButton();
    auto& program = module().feature<SiblingRequests>();
    const auto& banner = child<QLabel>(running(), "pnlBildserieKlar");

    // A deletion at step 0 must not count below zero, or the next picture would lead to step 0
    // instead of 1.
    Q_EMIT program.xrayDeleted();
    Q_EMIT program.xrayTaken();
    EXPECT_TRUE(running().stepIndex() == 1 && banner.isHidden());
    // The series has two steps, so the second picture leaves the index at 1 and shows the banner
    // instead of moving past the end.
    Q_EMIT program.xrayTaken();
    EXPECT_TRUE(running().stepIndex() == 1 && banner.isVisible());
    Q_EMIT program.xraysTransferred();
    EXPECT_EQ(running().stepIndex(), 0);
    EXPECT_EQ(banner.text(), "Sparar bilder...");
    // The banner stays up with its saving text until the archive has reloaded its pictures.
    archive().reloadPictures();
    EXPECT_TRUE(banner.isHidden());
}

TEST_F(Series, EndsWhenTheUserMayNoLongerWrite)
{
    define(SeriesFormat::Dicom);
    start(patient);
    startFromButton();
    EXPECT_TRUE(child<QWidget>(running(), "targetTab").isHidden());
    module().SetReadOnly(true);
    EXPECT_FALSE(series().BildserieActive() || series().button()->isEnabled());
}

TEST_F(Series, OnlyThoseThatTheSiteCanStoreAreOffered)
{
    define(SeriesFormat::Dicom);
    db.insert("BILDSERIER", {{"LOPNR", 2}, {"NAMN", "Foton"}, {"BILDFORMAT", 0}});
    const auto offered = [&](const StartupValues& site) {
        QStringList names;
        for (const ImageSeries& one : availableSeries(db, site))
            names.append(one.name);
        return names.join(' ');
    };
    // The names come back in alphabetical order, although Status has the lower LOPNR.
    EXPECT_EQ(offered({}), "Foton Status");
    EXPECT_EQ(offered({.useOnlyDicom = true}), "Status");
    EXPECT_EQ(offered({.dicomAvailable = false}), "Foton");
}

} // namespace
} // namespace orvand
