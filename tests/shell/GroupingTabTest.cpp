/*
 * Exercises a grouping tab, whose panels show a patient's pictures by category, in the started
 * module. Pictures, settings and user rights are put in place first; show() then saves the
 * grouping, starts the module and selects the tab, so call it once per test. After that panel(),
 * shownDates() and menuOf() look the widgets up afresh, because a page or menu may have been
 * replaced. On the DICOM side pictures arrive from a server in the background, and waitForFetch()
 * has to come before they are counted.
 */
#include "acquisition/panels/PanelIntake.h"
#include "archive/grid/ThumbnailDrag.h"
#include "archive/groupings/GroupingRows.h"
#include "archive/groupings/tab/GroupingView.h"
#include "core/settings/Settings.h"
#include "core/site/SiteSettings.h"
#include "imaging/codecs/PictureFiles.h"
#include "imaging/files/SideFiles.h"
#include "platform/files/Files.h"
#include "records/store/PictureStore.h"
#include "support/archive/ArchiveFixture.h"
#include "support/core/Widgets.h"
#include "support/records/DicomSite.h"
#include "support/shell/RunningModule.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QTcpServer>
#include <QTest>

namespace orvand {
namespace {

const QString kPhotoClass = "VL Photographic Image Storage";

class GroupingTab : public ModuleTest {
protected:
    GroupingTab() { setSettingsPaths(data.UserRegPath, data.MachineRegPath); }

    QString newFile(const QString& name, const QColor& color = Qt::gray)
    {
        return writePlainPicture(inbox + '/' + name, color);
    }

    void store(int category, const QString& date, const QColor& color = Qt::gray, int owner = 0)
    {
        PictureStore(context).SparaBildDirektTillPatient(
            {.patient = owner ? owner : patient,
             .source = newFile("old.png", color),
             .filing = {
                 .categories = {category}, .tab = 2, .date = QDateTime::fromString(date, Qt::ISODate)}});
    }

    void show(const QList<GroupPanel>& panels, bool dicomSide = false)
    {
        // The grouping is saved before the module starts, so that its tab is there to select. The
        // name alone does not settle which tab is meant, so the side of the archive is compared as
        // well.
        saveGrouping(db, {.name = "Status", .panels = panels});
        start(patient);
        for (int index = 0; index < int(archive().tabs().size()); ++index)
            if (const ArchiveTab tab = archive().tabs()[index];
                tab.name == "Status" && tab.dicomSide == dicomSide)
                archive().selectTab(index);
    }

    GroupingView& page()
    {
        // A page replaced through deleteLater() remains a child of the window until this event is
        // sent, and a lookup by name could return the old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dynamic_cast<GroupingView&>(child<QWidget>(window(), "groupingPage"));
    }

    bool fetching() { return !child<QWidget>(page(), "fetchNotice").isHidden(); }

    void waitForFetch()
    {
        // ASSERT_TRUE leaves this helper alone, so after a timeout the calling test runs on,
        // though it counts as failed.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !fetching(); }, 60000));
    }

    GroupPanelView& panel(int index) { return *page().panels().at(index); }

    QStringList shownDates()
    {
        QStringList dates;
        for (const GroupPanelView* view : page().panels())
            dates.append(view->shown() ? view->shownText() : "-");
        return dates;
    }

    QMenu& menuOf(int index)
    {
        // Deferred deletions are carried out after the event so that the lookup finds the new menu
        // and not the previous one. The closed menu can still be clicked through its actions, but
        // take what you need before calling menuOf() again.
        QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, {5, 5});
        QCoreApplication::sendEvent(&panel(index), &event);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto& menu = child<QMenu>(window(), "groupPanelMenu");
        menu.close();
        return menu;
    }

    void drop(int index, const QMimeData& dragged)
    {
        EXPECT_TRUE(dropOn(panel(index), dragged));
        QCoreApplication::sendPostedEvents();
    }

    void dropFiles(int index, const QStringList& paths)
    {
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        QMimeData files;
        files.setUrls(urls);
        drop(index, files);
    }

    Thumbnail addRed(const QString& name)
    {
        // Returns a copy, so the file name and id can still be checked once the thumbnail has left
        // the grid.
        return *archive().grid().find(archive().addThumbnail(
            {.marker = Marker::New, .FileName = newFile(name), .PatientNr = patient, .RTGBild = true}));
    }

    QList<StoredPicture> stored() { return PictureCatalog(db).pictures(patient); }

    const QString inbox = scratchFolder();
    const int patient = addPatient();
};

TEST_F(GroupingTab, FillsFromThePatientsPicturesAndAlignsDates)
{
    store(1, "2020-05-02", Qt::blue);
    store(1, "2021-03-01", Qt::red);
    store(2, "2020-05-02");
    // Newest of the four but another patient's; were the owner ignored, the first panel would show
    // 2022-01-01.
    store(1, "2022-01-01", Qt::green, addPatient("Annan"));
    // Category numbers are enclosed in semicolons, so ;11; does not match the pictures of category
    // 1 and the third panel stays empty.
    show({{.Hint = ";1;", .fullSize = true}, {.Hint = ";2;"}, {.Hint = ";11;"}});
    EXPECT_EQ(shownDates(), (QStringList{"2021-03-01", "2020-05-02", "-"}));
    // The image may come later than the date. Its colour is compared as soon as there is one, so
    // an old image left in place after a change of date fails the test.
    const auto draws = [&](const QColor& color) {
        return QTest::qWaitFor([&] { return !panel(0).shownImage().isNull(); }, 30000) &&
               panel(0).shownImage().pixelColor(5, 5) == color;
    };
    EXPECT_TRUE(draws(Qt::red));

    click(menuOf(1), "aframallameddettadatum1");
    EXPECT_EQ(shownDates(), (QStringList{"2020-05-02", "2020-05-02", "-"}));
    EXPECT_TRUE(draws(Qt::blue));
    EXPECT_TRUE(archive().selection().empty());
    QTest::mouseClick(&panel(1), Qt::LeftButton);
    EXPECT_EQ(archive().selection().size(), 2U);

    click(menuOf(0), "aautomatisktframaameddettadatum1");
    // The list runs from newest to oldest, so Up goes from 2020-05-02 to 2021-03-01. With
    // automatic alignment on, the second panel follows, has no picture of that date and turns
    // empty.
    QTest::keyClick(&child<QComboBox>(panel(0), "pictureList"), Qt::Key_Up);
    EXPECT_EQ(shownDates(), (QStringList{"2021-03-01", "-", "-"}));
    EXPECT_EQ(prompts.texts(), QStringList());
}

TEST_F(GroupingTab, EachSmallImageStaysWithItsPicture)
{
    store(1, "2020-05-02", Qt::blue);
    store(1, "2021-03-01");
    // The newest picture, first in the list, can no longer be drawn.
    const QString broken = stored().first().path;
    replaceFile(broken, "kaputt");
    QFile::remove(SideFiles::name(broken, SideFile::Thumbnail));
    show({{.Hint = ";1;"}});

    auto& list = child<QComboBox>(panel(0), "pictureList");
    list.showPopup();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list.itemIcon(2).isNull(); }, 30000));
    list.hidePopup();
    const auto middleOf = [&](int item) {
        return list.itemIcon(item).pixmap(16, 16).toImage().pixelColor(8, 8);
    };
    // Pure blue gives 255 - 0 = 255. The broken picture may have a grey icon or none, both about
    // 0; a result near 255 here would mean that the blue icon had moved up a row.
    EXPECT_LT(middleOf(1).blue() - middleOf(1).red(), 100);
    EXPECT_GT(middleOf(2).blue() - middleOf(2).red(), 200);
}

TEST_F(GroupingTab, RowsWinAtFirstAndPanelsFollowTheWindow)
{
    store(1, "2020-05-02");
    store(1, "2021-03-01");
    show({{.bounds = {0, 0, 100, 100}, .Hint = ";1;", .groupNumber = 1},
          {.bounds = {0, 100, 100, 100}, .Hint = ";1;", .groupNumber = 2}});
    EXPECT_EQ(shownDates(), (QStringList{"2021-03-01", "2020-05-02"}));
    click(menuOf(0), "Vertikalt1");
    EXPECT_EQ(shownDates(), (QStringList{"2020-05-02", "2021-03-01"}));

    window().resize(1200, 700);
    // The saved layout is 200 high and the second panel takes 100 of it, so scaled it must be half
    // the page. The limit of 400 makes the wait last until the resize has reached the page.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return page().height() > 400 && panel(1).height() == page().height() / 2; }));
    click(menuOf(0), "Skalaautomatisktombildgrupperingar1");
    EXPECT_EQ(panel(1).geometry(), QRect(0, 100, 100, 100));
    EXPECT_EQ(ReadSetting("Miscellaneous", "SkalaAutomatisktOmBildgrupp"), "0");
}

TEST_F(GroupingTab, AsksForStacksWhenRowsAreChosenButNoneExist)
{
    store(1, "2020-05-02");
    WriteSetting("Bildgruppering", "RowSelect", "1");
    // The question comes while the tab opens, so the answer is set beforehand. No leaves the panel
    // empty; a later Yes from the menu fills it.
    prompts.answer(Answer::No);
    show({{.Hint = ";1;"}});
    EXPECT_EQ(shownDates(), QStringList{"-"});
    prompts.answer(Answer::Yes);
    click(menuOf(0), "Autosorterabildgrupper1");
    EXPECT_EQ(shownDates(), QStringList{"2020-05-02"});
}

TEST_F(GroupingTab, EditingItShowsTheNewLayout)
{
    data.CurrentUser.CurrentUserType = TUserTypes::utSystem;
    show({{}});
    const OnNextDialog editor([](QDialog& dialog) {
        click(dialog, "addPanel");
        click(dialog, "okButton");
    });
    click(menuOf(0), "Redigerabildgruppering1");
    EXPECT_EQ(page().panels().size(), 2);
}

TEST_F(GroupingTab, OnlyASystemUserWithWriteRightsMayEditIt)
{
    data.CurrentUser.CurrentUserType = TUserTypes::utSystem;
    data.CurrentUser.userTypeIsReadOnly = true;
    show({{}});
    EXPECT_FALSE(child<QAction>(menuOf(0), "Redigerabildgruppering1").isEnabled());
}

TEST_F(GroupingTab, StoresFilesAsThePanelSays)
{
    // Stored with this value a picture comes out as its negative: red 255,0,0 becomes cyan
    // 0,255,255.
    constexpr int kInvert = 262145;
    show({{.Hint = ";10002;2;3;", .BildFlik = 3, .Filtyp = "PNG", .Efterbehandling = kInvert}});
    const QString source = newFile("new.bmp", Qt::red);
    archive().setArkivModified(true);
    prompts.choose(source);
    click(menuOf(0), "Lggtillbild1");
    EXPECT_FALSE(archive().arkivModified());

    ASSERT_EQ(stored().size(), 1);
    const StoredPicture picture = stored().first();
    EXPECT_TRUE(picture.path.endsWith(".PNG"));
    EXPECT_EQ(picture.categories, (QList{2, 3}));
    EXPECT_EQ(picture.tab, 3);
    EXPECT_EQ(LoadGraphicFile(picture.path).pixelColor(1, 1), QColor(Qt::cyan));
    EXPECT_EQ(panel(0).shown()->FileName, picture.path);
    EXPECT_EQ(archive().tabs()[3].pictures, 1);
    // A file chosen from disk stays where it was, unlike the file of a red thumbnail, which goes
    // once it is stored.
    EXPECT_TRUE(QFile::exists(source));
}

TEST_F(GroupingTab, ARedThumbnailGoesAwayOnlyOnceItIsStored)
{
    show({{.Hint = ";1;"}, {.Hint = ";10002;"}});
    const Thumbnail first = addRed("one.jpg");
    const Thumbnail second = addRed("two.jpg");

    // The second panel names a modality but no category, so the drop is turned down with one
    // message, and file, thumbnail and database stay as they were.
    drop(1, ThumbnailDrag(first, false));
    EXPECT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(stored().isEmpty() && QFile::exists(first.FileName) && archive().grid().find(first.id));

    drop(0, ThumbnailDrag(first, false));
    EXPECT_TRUE(stored().at(0).path.endsWith(".JPG"));
    EXPECT_FALSE(QFile::exists(first.FileName) || archive().grid().find(first.id));
    // The second red thumbnail is still unsaved, which keeps the archive modified until it too is
    // dropped.
    EXPECT_TRUE(archive().arkivModified());
    drop(0, ThumbnailDrag(second, false));
    EXPECT_FALSE(archive().arkivModified());

    drop(0, ThumbnailDrag({.kind = ThumbnailKind::Dicom}, true));
    EXPECT_EQ(prompts.lastText(), "Det går inte att importera DICOM-bilder på en icke DICOM-gruppflik!");
}

TEST_F(GroupingTab, AnXrayProgramDeliversIntoThePanelThatStartedIt)
{
    const QString delivered = QString("%1/%2/Rtg1.jpg").arg(inbox).arg(patient);
    QFile program(inbox + "/sensor");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The script delivers only if its arguments contain MODALITY=IO, so an arriving picture proves
    // that the second panel's modality was passed on. The -D option also creates the patient's
    // folder.
    program.write(QString("#!/bin/sh\ncase \"$*\" in *MODALITY=IO*) install -D '%1' '%2';; esac\n")
                      .arg(newFile("exposure.jpg"), delivered)
                      .toUtf8());
    program.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    // Must be closed before it is started: Linux refuses to run a file that is open for writing.
    program.close();
    WriteSetting("XRay", "StandardPath", inbox);
    WriteSetting("XRayModule_0", "Name", "Sensor");
    WriteSetting("XRayModule_0", "Path", program.fileName());
    show({{.Hint = ";1;"}, {.Hint = ";2;", .Modality = "IO"}});

    child<QMenu>(menuOf(1), "panelXrayMenu").actions().at(0)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel(1).shown().has_value(); }, 30000));
    archive().undo();
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored().first().categories, QList{2});
    EXPECT_FALSE(QFile::exists(delivered) || archive().redexists());
    EXPECT_EQ(prompts.texts(), QStringList());
}

TEST_F(GroupingTab, APictureFollowsItsPanelsPatient)
{
    show({{.Hint = ";1;"}});
    // The target is taken while the first patient is open and keeps hold of that patient, so a
    // file that arrives after the switch is still filed under the first one.
    const PanelTarget target = page().targetOf(panel(0));
    ASSERT_TRUE(archive().switchToPatient(addPatient("Annan")));
    module().feature<PanelIntake>().SaveFileToBildGrupp(target, newFile("late.jpg"), true);
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(archive().AntalBilder(), 0);
    EXPECT_EQ(shownDates(), QStringList{"-"});
}

TEST_F(GroupingTab, DicomPanelsSendToTheirServerAndCollectByCategoryOrModality)
{
    OrthancServer server;
    addDicomServer(db, server);
    const QString xc = db.text("SELECT LOPNR + 10000 FROM DICOMMODALITIES WHERE MODALITY = 'XC'");
    // The first panel has what sending needs: a server, a modality and a SOP class. The others
    // test collecting: by category 2, by modality XC, and by category 1, which the sent picture
    // lacks.
    show({{.Caption = "Apikal",
           .Hint = ';' + xc + ";2;",
           .DicomServer = kTestServerNumber,
           .Modality = "XC",
           .SopKlass = kPhotoClass},
          {.Hint = ";2;", .Modality = "XC"},
          {.Hint = ';' + xc + ';'},
          {.Hint = ";1;"}},
         true);
    waitForFetch();

    dropFiles(1, {newFile("a.jpg"), newFile("b.jpg")});
    EXPECT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.shown("Modality och/eller SOPklass är inte definierat"));
    prompts.clear();

    dropFiles(0, {newFile("a.jpg")});
    EXPECT_EQ(QJsonDocument::fromJson(server.get("/instances")).array().size(), 1);
    EXPECT_TRUE(panel(0).shown());
    // Loads the tab again. The picture sent from the first panel has category 2 and modality XC,
    // so it now shows in the first three panels and gives 1, 1, 1, 0.
    archive().PageControl3Change();
    waitForFetch();
    QList<std::size_t> counts;
    for (const GroupPanelView* view : page().panels())
        counts.append(view->pictures().size());
    EXPECT_EQ(counts, (QList<std::size_t>{1, 1, 1, 0}));

    archive().hooks().createEditor = [](const auto&) {
        auto* editor = new QDialog;
        // The zero timer waits for the event loop, so the dialog can open first and then ends as
        // if the user had deleted the picture.
        QTimer::singleShot(0, editor, [editor] { editor->done(int(EditorOutcome::Deleted)); });
        return editor;
    };
    QTest::mouseDClick(&panel(0), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownDates() == QStringList(4, "-"); }, 30000));
    EXPECT_EQ(prompts.texts(), QStringList());
}

TEST_F(GroupingTab, ASilentServerHoldsUpNeitherTheTabNorTheNextPatient)
{
    // Takes the connection but sends nothing, which leaves the fetch waiting. NeverStarted just
    // lends its description to the server row, whose port is replaced by this one.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    struct NeverStarted : DicomTestServer {
    } server;
    addDicomServer(db, server, {{"SERVERPORT", silent.serverPort()}});
    show({{.Hint = ";1;"}}, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, 30000));
    EXPECT_TRUE(fetching());
    EXPECT_TRUE(archive().switchToPatient(addPatient("Annan")));
    EXPECT_EQ(prompts.texts(), QStringList());
}

TEST_F(GroupingTab, TheListOfADicomPanelChoosesTheSitesDate)
{
    show({{.Hint = ";1;"}}, true);
    QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, {5, 5});
    QCoreApplication::sendEvent(&child<QComboBox>(panel(0), "pictureList"), &event);
    auto& menu = child<QMenu>(window(), "PopupMenuDICOMDate");
    menu.close();
    EXPECT_TRUE(child<QAction>(menu, "AcquisitionDate").isChecked());
    click(menu, "StudyDate");
    EXPECT_EQ(GetTableSetting("SelectBildDICOMDate"), "StudyDate");
    // The choice must reach both the site's table and the values in memory; pictures already
    // loaded need a reload, as the message says.
    EXPECT_EQ(module().context().startup.dicomDateAttribute, "StudyDate");
    EXPECT_EQ(prompts.lastText(), "Bilderna måste laddas om för att ändringen skall synas");
}

TEST_F(GroupingTab, AReadOnlyUserStoresNothing)
{
    data.CurrentUser.userTypeIsReadOnly = true;
    show({{.Hint = ";1;", .Modality = "XC", .SopKlass = kPhotoClass}}, true);
    EXPECT_FALSE(menuOf(0).findChild<QAction*>("Lggtillbild1"));
    dropFiles(0, {newFile("a.jpg")});
    EXPECT_TRUE(prompts.shown("inte rättighet"));
    EXPECT_TRUE(QDir(dicomFolder).isEmpty());
}

} // namespace
} // namespace orvand
