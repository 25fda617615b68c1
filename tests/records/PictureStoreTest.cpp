/*
 * Drives the picture store against a real database and real folders, covering adding, editing,
 * refiling, moving, signing and deleting pictures and videos. Many tests take a snapshot of rows
 * and file checksums, provoke a refusal or failure and demand an identical snapshot afterwards,
 * since a picture is spread over a file, its side files and rows in several tables. The user's
 * rights live in the shared context, so a test changes them there between calls. Picture numbers
 * count up from 1 for the fixture's patient 4711, which is why file names such as 4711_1 can be
 * written out.
 */
#include "imaging/codecs/PictureFiles.h"
#include "imaging/pack/KeptOriginal.h"
#include "platform/files/Files.h"
#include "support/records/PictureSite.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>

namespace orvand {
namespace {

using Kind = StoreError::Kind;
using testing::ElementsAre;
using testing::IsEmpty;

// Gives nullopt when the operation went through. An exception other than StoreError passes on, so
// a database error is not mistaken for a refusal.
std::optional<Kind> refusalOf(const std::function<void()>& operation)
{
    try {
        operation();
        return std::nullopt;
    } catch (const StoreError& error) {
        return error.kind();
    }
}

class PictureStoreTest : public PictureSite {
protected:
    /// All rows and files that the store may touch.
    QStringList everything()
    {
        QStringList state;
        // Casting a whole row to text makes a change in any column visible, and the ordering keeps
        // two snapshots comparable.
        for (const char* table : {"PATBILDER", "PATBILDEREXTRA", "PATBILDERDRAWLAYER", "PATVIDEOS", "KUNDER",
                                  "BESBILDER", "DICOMBILDER", "PATBILDKATEGORI"})
            state += db.texts(QString("SELECT CAST(T AS TEXT) FROM %1 T ORDER BY 1").arg(table));
        for (const QString& folder : {pictureFolder, videoFolder, inbox}) {
            // The checksum catches a file that was rewritten under an unchanged name.
            for (const QString& name : filesIn(folder))
                state += name + ' ' + QString::number(FileCRC32(folder + name));
        }
        return state;
    }

    /// An X-ray with everything that can be attached to a picture.
    SavedPicture storeWithBelongings()
    {
        // Being an X-ray gives the picture a kept original, and annotate gives it a drawing row. A
        // side file, the patient's default and a place in a visit follow below.
        const SavedPicture saved =
            store.SparaBildDirektTillPatient({.patient = patient,
                                              .source = pictureFile("x.bmp", Qt::blue),
                                              .filing = {.categories = {1, 2}},
                                              .content = {.extension = ".PNG", .extraRows = annotate},
                                              .xray = true});
        // Cutting three characters from "4711_1.PNG" leaves "4711_1.", which gives "4711_1.xnf".
        // This works for extensions of three letters.
        replaceFile(saved.path.chopped(3) + "xnf", "[ImageInformation]");
        store.setDefaultPicture(saved.id);
        // Position 2 of visit 0 is read back as index 1 of visitPictures.
        store.setVisitPicture(patient, 0, 2, saved.path);
        return saved;
    }

    // The row number is fixed at 0, so a second call for the same picture collides with the first.
    // The edit test uses this to make a change fail late.
    static void annotate(Connection& connection, PictureId id)
    {
        connection.insert(
            "PATBILDERDRAWLAYER",
            {{"PATIENTNR", id.patient}, {"BILDLOPNR", id.number}, {"LOPNR", 0}, {"CLASSTYPENAME", "Line"}});
    }

    // Reads 0 when the patient has no default, and a negative number when the default is a DICOM
    // picture.
    int defaultPicture() { return db.integer("SELECT PATSTATUS FROM KUNDER WHERE PATIENTNR = 4711"); }

    // The folder ends in a slash so that callers can append a file name directly.
    QString addDirectory(int number)
    {
        const QString folder = scratchFolder() + '/';
        db.insert("PATBILDKATALOG", {{"BILDKATALOG", number}, {"BILDKATDIR", folder}});
        return folder;
    }
};

TEST_F(PictureStoreTest, CopiesOrConvertsAndNamesTheFiles)
{
    const PermissiveUmask umask;
    const QString source = pictureFile("a.jpg", Qt::red, {340, 255});
    replaceFile(inbox + "letter.pdf", "%PDF");
    const auto add = [&](const QString& file, const QString& extension, int operations = 0) {
        return store.SparaBildDirektTillPatient(
            {.patient = patient,
             .source = file,
             .filing = {.categories = {3, 32000, 5, 5}, .tab = 2, .note = "Före"},
             .content = {.extension = extension},
             .operations = operations});
    };
    // The order of these calls matters, because it gives the files the numbers 1 to 4 expected
    // below. An extension that differs only in case means a plain copy, byte for byte.
    EXPECT_EQ(readFile(add(source, ".JPG").path), readFile(source));
    EXPECT_EQ(runTool("identify", {"-format", "%m %wx%h", add(source, ".PNG").path}), "PNG 340x255");
    EXPECT_EQ(runTool("identify", {"-format", "%m %wx%h", add(source, ".JPEG", 0x10).path}), "JPEG 255x340");
    // Without a requested extension the source's own is kept. A document is copied as it is and
    // gets no thumbnail.
    EXPECT_EQ(readFile(add(inbox + "letter.pdf", {}).path), "%PDF");

    // The double dot belongs to the naming rule: the last four characters give way to ".TMB".
    // "4711_1.JPG" becomes "4711_1.TMB", but "4711_3.JPEG" becomes "4711_3..TMB".
    EXPECT_THAT(filesIn(pictureFolder), ElementsAre("4711_1.JPG", "4711_1.TMB", "4711_2.PNG", "4711_2.TMB",
                                                    "4711_3..TMB", "4711_3.JPEG", "4711_4.pdf"));
    for (const QString& name : filesIn(pictureFolder))
        EXPECT_EQ(modeOf(pictureFolder + name), 0660u) << name.toStdString() << " is for the folder's group";
    // Halving 340x255 gives 170x127.5, and the height is rounded up.
    EXPECT_EQ(runTool("identify", {"-format", "%m %wx%h", pictureFolder + "4711_1.TMB"}), "JPEG 170x128");
    const StoredPicture first = stored({patient, 1});
    // Of 3, 32000, 5, 5 the number 32000 is dropped and the repeated 5 is kept once.
    EXPECT_THAT(first.categories, ElementsAre(3, 5));
    EXPECT_EQ(first.note, "Före");
    EXPECT_EQ(first.savedBy, context.user.currentUserName);
    EXPECT_EQ(store.catalog().pictures(patient, 2).size(), 4);
    EXPECT_THAT(store.catalog().pictures(patient, 0), IsEmpty());
    EXPECT_THAT(auditLog(), testing::Contains("Sparar|4711|4711_1.JPG"));
}

TEST_F(PictureStoreTest, AnXrayTakesItsCompanionsDataAndKeepsItsOriginal)
{
    const QString source = pictureFile("scan.bmp");
    const QByteArray original = readFile(source);
    // The companion is found beside the scan by its base name, even with an extension in capitals.
    replaceFile(inbox + "scan.XNF",
                "[ImageInformation]\r\nResolution=600\r\nZoom=1.25\r\nmA=6.5\r\nkV=69.5\r\n"
                "ManuFacturer=Sensor\r\nScannerLabel=" +
                    QByteArray(80, 'x'));
    const SavedPicture saved =
        store.SparaBildDirektTillPatient({.patient = patient,
                                          .source = source,
                                          .filing = {.categories = {1}, .note = "mine"},
                                          .content = {.extension = ".JPG"},
                                          .xray = true});
    const StoredPicture picture = stored(saved.id);
    const Exposure& e = picture.exposure;
    // Halves go to the even neighbour, so 6.5 becomes 6 and 69.5 becomes 70. The companion has no
    // value for ms, which therefore reads 0.
    EXPECT_EQ(std::tie(e.resolution, e.zoom, e.ma, e.kv, e.ms), std::tuple(600, 1.25, 6, 70, 0));
    // The scanner's label wins over the note passed in and is cut from 80 to 50 characters.
    EXPECT_EQ(picture.note, QString(50, u'x'));
    EXPECT_EQ(readKeptOriginal(saved.path).content, original);
    // The scan and its companion are both gone although the call does not ask for eraseSource.
    EXPECT_THAT(filesIn(inbox), IsEmpty());
}

TEST_F(PictureStoreTest, ANewPictureNeverTakesOverWhatAnotherLeft)
{
    // Each leftover blocks one number: a signed row without a picture blocks 1, a picture file 2
    // and a kept original 3. Reusing number 1 would make the new picture look signed.
    db.insert("PATBILDEREXTRA", {{"PATIENTNR", patient}, {"LOPNR", 1}, {"SIGNERAD", true}});
    replaceFile(pictureFolder + "4711_2.png", "another workstation's");
    replaceFile(pictureFolder + "4711_3.org", "a deleted picture's");
    EXPECT_EQ(storePicture().id.number, 4);
    EXPECT_EQ(readFile(pictureFolder + "4711_2.png"), "another workstation's");
}

TEST_F(PictureStoreTest, AFailedStoreChangesNothing)
{
    replaceFile(inbox + "broken.bmp", "BM nonsense");
    // This picture could be stored as it stands. Each case spoils a fresh copy of it, so the
    // refusal has a single cause.
    const NewPicture good{
        .patient = patient, .source = pictureFile("a.bmp"), .filing = {.categories = {1}}, .xray = true};
    const QStringList before = everything();
    const std::vector<std::pair<Kind, std::function<void(NewPicture&)>>> cases{
        {Kind::NoCategory, [](NewPicture& p) { p.filing.categories = {32001}; }},
        {Kind::NoDirectory, [](NewPicture& p) { p.filing.directory = 9; }},
        {Kind::Gone, [](NewPicture& p) { p.patient = 9999; }},
        {Kind::FileFailure, [](NewPicture& p) { p.content.extension = ".DICOM"; }},
        {Kind::Unreadable, [&](NewPicture& p) { p.source = inbox + "absent.bmp"; }},
        {Kind::Unreadable,
         [&](NewPicture& p) { p.source = inbox + "broken.bmp", p.content.extension = ".PNG"; }},
    };
    for (const auto& [kind, spoil] : cases) {
        NewPicture picture = good;
        spoil(picture);
        EXPECT_EQ(refusalOf([&] { store.SparaBildDirektTillPatient(picture); }), kind);
    }
    // A scan that another program has swept away is told as such, not as a picture that cannot be read.
    NewPicture gone = good;
    gone.source = inbox + "twain3.bmp";
    try {
        store.SparaBildDirektTillPatient(gone);
        ADD_FAILURE() << "stored without a source";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.message(), "Filen saknas: " + gone.source);
    }
    NewPicture lateFailure = good;
    // The division by zero fails inside the database while the picture's rows are being written,
    // so work already done has to be undone.
    lateFailure.content.extraRows = [](Connection& connection, PictureId) {
        connection.execute("SELECT 1 / 0");
    };
    EXPECT_THROW(store.SparaBildDirektTillPatient(lateFailure), DatabaseError);
    // One comparison covers every attempt above, since none of them may leave a trace.
    EXPECT_EQ(everything(), before);
}

TEST_F(PictureStoreTest, AFullDiskLosesNothing)
{
    const SavedPicture saved = storePicture();
    const QString source = pictureFile("large.bmp", Qt::red, {400, 400});
    const QStringList before = everything();

    rlimit normal{};
    getrlimit(RLIMIT_FSIZE, &normal);
    // A limit on file size plays the part of the full disk. Even at one byte per pixel the 400x400
    // bitmap needs 160,000 bytes, well over 100,000. The hard limit stays, since an ordinary
    // process could not raise it again.
    const rlimit small{100'000, normal.rlim_max};
    // By default this signal ends the process. Ignored, it lets the write fail with an error that
    // the store can report.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const auto adding = refusalOf([&] {
        store.SparaBildDirektTillPatient(
            {.patient = patient, .source = source, .filing = {.categories = {1}}, .xray = true});
    });
    const auto editing = refusalOf([&] {
        store.change({.id = saved.id,
                      .filing = {.categories = {2}},
                      .content = {.extension = ".bmp", .pixels = LoadGraphicFile(source)}});
    });
    // The limit is lifted before anything is asserted, so that it cannot disturb the reporting or
    // the second snapshot.
    setrlimit(RLIMIT_FSIZE, &normal);

    EXPECT_EQ(adding, Kind::FileFailure);
    EXPECT_EQ(editing, Kind::FileFailure);
    EXPECT_EQ(everything(), before);
}

TEST_F(PictureStoreTest, AStoredFileIsNeverErasedAsASource)
{
    const SavedPicture first = storePicture();
    // Through the link the stored file has another path, so comparing paths as text would not
    // recognise it and eraseSource would delete the first picture.
    const QString link = scratchFolder() + "/link";
    QFile::link(pictureFolder, link);
    const QString source = link + "/4711_1.png";
    store.SparaBildDirektTillPatient(
        {.patient = patient, .source = source, .filing = {.categories = {1}}, .eraseSource = true});
    EXPECT_FALSE(store.discardNewFile(source));
    EXPECT_TRUE(QFile::exists(first.path));
}

TEST_F(PictureStoreTest, AnEditReplacesPixelsAndRowsTogetherOrNotAtAll)
{
    const SavedPicture saved = storeWithBelongings();
    const QStringList names = filesIn(pictureFolder);
    const QStringList before = everything();
    PictureChange edit{.id = saved.id,
                       .filing = {.categories = {4}},
                       .content = {.extension = ".png",
                                   .pixels = plainPicture(Qt::green),
                                   .exposure = Exposure{.resolution = 300},
                                   .extraRows = annotate}};
    // The new pixels must be taken back along with the rows when the drawing row collides.
    EXPECT_THROW(store.change(edit), DatabaseError) << "the annotation's key is taken";
    EXPECT_EQ(everything(), before);

    edit.content.extraRows = {};
    // Asking for ".png" where ".PNG" is stored counts as the same format, so the file keeps its
    // name and capitals.
    EXPECT_EQ(store.change(edit).path, saved.path);
    EXPECT_EQ(filesIn(pictureFolder), names);
    EXPECT_EQ(LoadGraphicFile(saved.path).pixelColor(0, 0), Qt::green);
    // JPEG is lossy, so the thumbnail is tested for being clearly green rather than for an exact
    // colour.
    EXPECT_GT(LoadJpegFile(pictureFolder + "4711_1.TMB").pixelColor(5, 5).green(), 200);
    EXPECT_EQ(stored(saved.id).exposure.resolution, 300);
    EXPECT_EQ(store.catalog().visitPictures(patient, 0)[1], saved.path);

    const SavedPicture restored = store.restoreOriginal(saved.id);
    // The original was a BMP, so restoring it changes the picture's extension as well as its
    // pixels.
    EXPECT_EQ(stored(saved.id).path, pictureFolder + "4711_1.bmp");
    EXPECT_EQ(LoadGraphicFile(restored.path).pixelColor(0, 0), Qt::blue);
    EXPECT_EQ(refusalOf([&] { store.restoreOriginal(storePicture().id); }), Kind::NoOriginal);
}

TEST_F(PictureStoreTest, AnEditThatWasCutShortGetsItsUsualNameAtTheNextChange)
{
    const SavedPicture saved = storePicture(Qt::red);
    // The constraint stops the row from returning to its usual name, which stages an edit cut
    // short before its last step. NOT VALID spares the existing row, which already has that name.
    db.execute("ALTER TABLE PATBILDER ADD CONSTRAINT CUT_SHORT CHECK (BILDNAMN <> '4711_1.png') NOT VALID");
    PictureChange change{saved.id, {.categories = {1}}, {.pixels = plainPicture(Qt::green)}};
    // The edit still succeeds: the row points to the "_ny" file with the new pixels.
    EXPECT_EQ(store.change(change).path, pictureFolder + "4711_1_ny.png");
    EXPECT_EQ(LoadGraphicFile(stored(saved.id).path).pixelColor(0, 0), Qt::green);

    db.execute("ALTER TABLE PATBILDER DROP CONSTRAINT CUT_SHORT");
    // Puts an outdated red file under the usual name. The next change, which brings no pixels,
    // must replace it with the green one and not adopt it.
    SaveGraphicFile(plainPicture(Qt::red), saved.path);
    change.content = {};
    EXPECT_EQ(LoadGraphicFile(store.change(change).path).pixelColor(0, 0), Qt::green);
    EXPECT_THAT(filesIn(pictureFolder), ElementsAre("4711_1.TMB", "4711_1.png"));
}

TEST_F(PictureStoreTest, RefilingTakesTheSideFilesAlongAndOverwritesNothing)
{
    const SavedPicture saved = storeWithBelongings();
    const QString other = addDirectory(2);
    const PictureChange move{.id = saved.id, .filing = {.categories = {6}, .tab = 1, .directory = 2}};

    // A foreign file with the target name must stop the whole move, side files included.
    replaceFile(other + "4711_1.PNG", "someone's");
    const QStringList before = everything();
    EXPECT_EQ(refusalOf([&] { store.change(move); }), Kind::FileFailure);
    EXPECT_EQ(everything(), before);

    QFile::remove(other + "4711_1.PNG");
    store.change(move);
    EXPECT_THAT(filesIn(pictureFolder), IsEmpty());
    EXPECT_THAT(filesIn(other), ElementsAre("4711_1.PNG", "4711_1.TMB", "4711_1.org", "4711_1.xnf"));
    EXPECT_THAT(stored(saved.id).categories, ElementsAre(6));
    EXPECT_EQ(store.catalog().visitPictures(patient, 0)[1], other + "4711_1.PNG");

    // Two directories may be one folder.
    db.insert("PATBILDKATALOG", {{"BILDKATALOG", 3}, {"BILDKATDIR", other + "."}});
    // The paths differ as text but lead to the same place, so the four files must survive being
    // moved onto themselves.
    store.change({.id = saved.id, .filing = {.categories = {6}, .directory = 3}});
    EXPECT_EQ(filesIn(other).size(), 4);
}

TEST_F(PictureStoreTest, EverythingFollowsAPictureToAnotherPatient)
{
    const SavedPicture saved = storeWithBelongings();
    const PictureId moved = store.moveToPatient(saved.id, addPatient("Bo", "Ek", {}, {{"PATIENTNR", 88}}));

    // The picture is numbered afresh among the new patient's pictures, and its files are renamed
    // to match.
    EXPECT_EQ(moved, (PictureId{88, 1}));
    EXPECT_THAT(filesIn(pictureFolder), ElementsAre("88_1.PNG", "88_1.TMB", "88_1.org", "88_1.xnf"));
    // UNION removes duplicates, so a single 88 shows that no row in the three tables stayed with
    // the first patient.
    EXPECT_THAT(db.integers("SELECT PATIENTNR FROM PATBILDER UNION SELECT PATIENTNR FROM PATBILDEREXTRA "
                            "UNION SELECT PATIENTNR FROM PATBILDERDRAWLAYER"),
                ElementsAre(88));
    // The default and the visit belong to the first patient, so they are cleared instead of
    // following the picture.
    EXPECT_EQ(defaultPicture(), 0);
    EXPECT_EQ(store.catalog().visitPictures(patient, 0)[1], "");

    // The kept original still carries the first patient's number inside.
    QFile::remove(pictureFolder + "88_1.PNG");
    context.user.userTypeIsReadOnly = true;
    const QStringList before = everything();
    // A read-only user still gets to see the original, but neither the row nor the picture folder
    // may change. With writing allowed, the same call puts the file back and updates the row's
    // name.
    EXPECT_EQ(LoadGraphicFile(store.recoverMissingFile(moved).value()).pixelColor(0, 0), Qt::blue);
    EXPECT_EQ(everything(), before);
    context.user.userTypeIsReadOnly = false;
    EXPECT_EQ(store.recoverMissingFile(moved), pictureFolder + "88_1.bmp");
    EXPECT_EQ(stored(moved).fileName, "88_1.bmp");
}

TEST_F(PictureStoreTest, DeletingLeavesNothingForTheNextPicture)
{
    const SavedPicture saved = storeWithBelongings();
    store.remove(saved.id);
    EXPECT_THAT(filesIn(pictureFolder), IsEmpty());
    EXPECT_EQ(defaultPicture(), 0);
    EXPECT_EQ(store.catalog().visitPictures(patient, 0)[1], "");
    EXPECT_EQ(auditLog().last(), "Raderat|4711|4711_1.PNG");
    // Signing skips a picture that is gone and returns how many were signed, whereas removing it
    // again is refused.
    EXPECT_EQ(store.SignImages({saved.id}), 0);
    EXPECT_EQ(refusalOf([&] { store.remove(saved.id); }), Kind::Gone);
}

TEST_F(PictureStoreTest, AStaleNumberNeverReachesANewerPicture)
{
    const PictureId deleted = storePicture().id;
    store.remove(deleted);
    const PictureId moved = storePicture().id;
    store.moveToPatient(moved, addPatient("Erik", "Ek"));

    // Number 1 was deleted and number 2 moved away, yet both stay used up. A window still holding
    // either number therefore gets Gone instead of changing somebody's newer picture.
    EXPECT_EQ(storePicture().id.number, 3);
    for (const PictureId stale : {deleted, moved}) {
        EXPECT_EQ(refusalOf([&] { store.change({stale, {.categories = {2}}}); }), Kind::Gone);
        EXPECT_EQ(refusalOf([&] { store.remove(stale); }), Kind::Gone);
    }
}

TEST_F(PictureStoreTest, ASignatureProtectsThePictureEvenWhenTheSignerIsGone)
{
    const PictureId id = storePicture(Qt::red, true).id;
    context.user.currentUser = 77;
    EXPECT_EQ(store.SignImages({id}), 1);
    context.user.currentUser = 1;
    // A picture that is already signed is not signed again, so the first signature stands.
    EXPECT_EQ(store.SignImages({id}), 0);
    // The signer's name comes back empty, so protection has to rest on the signature's existence
    // and not on a name.
    EXPECT_EQ(store.requireRemovable(id).value().signer, "");

    context.user.UserhasDeleteProcessing = false;
    const Filing filing{.categories = {2}};
    EXPECT_EQ(refusalOf([&] { store.remove(id); }), Kind::Signed);
    EXPECT_EQ(refusalOf([&] { store.restoreOriginal(id); }), Kind::Signed);
    // A new format or new drawing rows touch the signed content and are refused. Refiling alone is
    // let through and leaves the signature in place.
    EXPECT_EQ(refusalOf([&] { store.change({id, filing, {.extension = ".jpg"}}); }), Kind::Signed);
    EXPECT_EQ(refusalOf([&] { store.change({id, filing, {.extraRows = annotate}}); }), Kind::Signed);
    EXPECT_EQ(refusalOf([&] { store.change({id, filing}); }), std::nullopt);
    EXPECT_TRUE(stored(id).signature);
}

TEST_F(PictureStoreTest, RightsAreCheckedOnEveryRoute)
{
    const PictureId id = storePicture(Qt::red, true).id;
    const QString source = pictureFile("new.png");
    const PictureId video = store.addVideo({.patient = patient, .source = source}).id;
    const int other = addPatient("Bo", "Ek");
    const Filing filing{.categories = {2}};
    // Kept so that the second round starts from the full rights again, with just the chosen ones
    // taken away.
    const TUlvenorUser full = context.user;
    const QStringList before = everything();

    using Operations = std::vector<std::function<void()>>;
    // The operations are grouped by the right they need, because the second round refuses three
    // groups but not plain writing.
    const Operations signing{[&] { store.SignImages({id}); },
                             [&] {
                                 store.change({id, filing, {.sign = true}});
                             }};
    const Operations deleting{[&] { store.remove(id); }, [&] { store.removeVideo(video); }};
    const Operations moving{[&] { store.moveToPatient(id, other); }};
    const Operations writing{[&] {
                                 store.SparaBildDirektTillPatient({patient, source, filing});
                             },
                             [&] {
                                 store.change({id, filing});
                             },
                             [&] { store.restoreOriginal(id); },
                             [&] { store.moveToTab({id}, 1); },
                             [&] { store.setDefaultPicture(id); },
                             [&] { store.setDefaultDicomPicture(patient, "1.2"); },
                             [&] { store.setVisitPicture(patient, 0, 1, source); },
                             [&] { store.categoryNumbers({"Helt ny"}); },
                             [&] {
                                 store.addVideo({patient, source});
                             },
                             [&] { store.changeVideo(video, filing, "x"); },
                             [&] { store.setVideoThumbnail(video, plainPicture(Qt::red)); },
                             [&] { store.moveVideosToTab({video}, 1); }};
    const auto expectRefused = [&](const Operations& operations) {
        for (const auto& operation : operations)
            EXPECT_EQ(refusalOf(operation), Kind::NotAllowed);
    };

    context.user.userTypeIsReadOnly = true;
    for (const Operations& operations : {signing, deleting, moving, writing})
        expectRefused(operations);
    // Discarding answers false instead of throwing, so it cannot be part of the lists.
    EXPECT_FALSE(store.discardNewFile(source));

    context.user = full;
    // An ordinary user without these two rights may still write, so that group is left out below.
    context.user.UserHasSignRights = context.user.UserhasDeleteDicomDirRights = false;
    context.user.CurrentUserType = TUserTypes::utOrdinary;
    for (const Operations& operations : {signing, deleting, moving})
        expectRefused(operations);
    EXPECT_EQ(everything(), before);
}

TEST_F(PictureStoreTest, NumbersDicomDefaultsDownwardsAndCreatesMissingCategories)
{
    // Each new DICOM picture takes the next number below zero, and "1.1" gets its -1 back the
    // second time. Negative numbers cannot clash with picture numbers, which start at 1.
    for (const auto& [uid, number] : {std::pair{"1.1", -1}, {"1.2", -2}, {"1.1", -1}}) {
        store.setDefaultDicomPicture(patient, uid);
        EXPECT_EQ(defaultPicture(), number);
    }
    const QList<Category> known = store.catalog().categories();
    const QList<int> numbers = store.categoryNumbers({known[0].name, "Helt ny", "Helt ny"});
    // A known name gives its existing number. The new name is created once, so its repetition
    // returns the same number.
    EXPECT_THAT(numbers, ElementsAre(known[0].number, testing::Gt(6), numbers[1]));
}

TEST_F(PictureStoreTest, VideosHaveNumbersAndFilesOfTheirOwn)
{
    const SavedPicture picture = storePicture();
    replaceFile(inbox + "clip.avi", "frames");
    const StoredVideo video = store.addVideo({.patient = patient,
                                              .source = inbox + "clip.avi",
                                              .filing = {.categories = {2, 1}},
                                              .eraseSource = true});
    EXPECT_TRUE(store.setVideoThumbnail(video.id, plainPicture(Qt::red)));
    // Videos use "#" where pictures use "_", so picture 1 and video 1 of a patient never share a
    // file name.
    EXPECT_THAT(filesIn(videoFolder), ElementsAre("4711#1.VTM", "4711#1.avi"));
    EXPECT_THAT(filesIn(inbox), IsEmpty());

    // A video without a tab must still turn up under tab 0. Its categories, given as 2, 1, come
    // back in ascending order.
    db.execute("UPDATE PATVIDEOS SET BILDFLIK = NULL");
    EXPECT_THAT(store.catalog().videos(patient, 0).value(0).categories, ElementsAre(1, 2));
    store.removeVideo(video.id);
    EXPECT_THAT(filesIn(videoFolder), IsEmpty());
    EXPECT_EQ(db.integer("SELECT COUNT(*) FROM PATVIDEOKATS"), 0);
    // Removing video 1 must not touch picture 1, which has the same patient and number.
    EXPECT_TRUE(QFile::exists(stored(picture.id).path));
    replaceFile(inbox + "clip.avi", "frames");
    // The removed video's number is not handed out again.
    EXPECT_EQ(store.addVideo({.patient = patient, .source = inbox + "clip.avi"}).id.number, 2);
}

TEST_F(PictureStoreTest, ARowWithAnUnknownDirectoryOrAStrayingNameHasNoPath)
{
    storePicture();
    storePicture();
    db.execute("UPDATE PATBILDER SET BILDKATALOG = 9 WHERE LOPNR = 1");
    // Joined to the folder, this name would lead out of it, so the row gets no path, just like the
    // row whose directory number is not registered.
    db.execute("UPDATE PATBILDER SET BILDNAMN = '../x.png' WHERE LOPNR = 2");
    EXPECT_EQ(stored({patient, 1}).path, "");
    EXPECT_EQ(stored({patient, 2}).path, "");
}

} // namespace
} // namespace orvand
