// Two workstations on one database: the first changes a picture from what it read earlier, after the
// second has changed it meanwhile.
#include "imaging/codecs/PictureFiles.h"
#include "platform/files/Files.h"
#include "support/records/PictureSite.h"

#include <gmock/gmock.h>

namespace orvand {
namespace {

using Kind = StoreError::Kind;

// Returns the step that writes a picture's drawing inside a store operation. It deletes the old
// row before inserting, so a picture keeps a single row however often it is redrawn. The kind is
// captured by value, because the step runs after this function has returned, and it is written as
// both type and data so that a row tells whose drawing it is.
ExtraRows annotation(const QString& kind)
{
    return [kind](Connection& db, PictureId id) {
        db.remove("PATBILDERDRAWLAYER", {{"PATIENTNR", id.patient}, {"BILDLOPNR", id.number}});
        db.insert("PATBILDERDRAWLAYER", {{"PATIENTNR", id.patient},
                                         {"BILDLOPNR", id.number},
                                         {"LOPNR", 0},
                                         {"CLASSTYPENAME", kind},
                                         {"KOMPONENTDATA", kind.toLatin1()}});
    };
}

// Adds a second workstation to the site: the inherited store is the first one, and otherStore
// works on the same database through its own connections. Tests let otherStore change a picture
// and then try a change through store.
class ConcurrentChange : public PictureSite {
protected:
    ConcurrentChange()
    {
        otherDb.open();
        // Both stations act as the same user, so a conflict has to show in the data and not in who
        // made the change.
        other.user = context.user;
    }

    /// Rows and files that a refused change must leave as they are.
    QStringList everything()
    {
        QStringList state;
        // Each row is cast to text whole, so a change in any column shows, and sorting makes two
        // snapshots comparable.
        for (const char* table : {"PATBILDER", "PATBILDEREXTRA", "PATBILDERDRAWLAYER", "PATBILDKATEGORI"})
            state += db.texts(QString("SELECT CAST(T AS TEXT) FROM %1 T ORDER BY 1").arg(table));
        // The checksum also reveals a file that was rewritten under its old name.
        for (const QString& name : filesIn(pictureFolder))
            state += name + ' ' + QString::number(FileCRC32(pictureFolder + name));
        return state;
    }

    // Runs a change and returns the kind of its refusal, or nullopt when it went through. Other
    // exceptions escape and fail the test. The text is left in message, which a successful change
    // does not clear, so read it only after a refusal.
    std::optional<Kind> refusalOf(const std::function<void()>& operation)
    {
        try {
            operation();
            return std::nullopt;
        } catch (const StoreError& error) {
            message = error.message();
            return error.kind();
        }
    }

    // Relies on annotation() leaving one row for each picture.
    QString annotationKind(PictureId id)
    {
        return db.text("SELECT CLASSTYPENAME FROM PATBILDERDRAWLAYER WHERE PATIENTNR = :p AND BILDLOPNR = :n",
                       {{"p", id.patient}, {"n", id.number}});
    }

    // These members are initialised in the order of declaration, and each takes the ones before
    // it: the context needs both connections and the store needs the context.
    Connection otherHost{database.settings(), Connection::Mode::Standing};
    Connection otherDb{database.settings()};
    ModuleContext other{otherHost, otherDb};
    PictureStore otherStore{other};
    QString message;
};

/// What the first workstation's editor held when it read the picture: categories {1}, tab 0, note "A".
const Filing loadedFiling{.categories = {1}, .tab = 0, .note = "A"};
/// Changes of it by either workstation.
const Filing otherCategories{.categories = {2}, .tab = 0, .note = "A"};
// Like the other variants, this differs from loadedFiling in a single field, so the outcome of a
// case can be traced to that field.
const Filing myCategories{.categories = {1, 3}, .tab = 0, .note = "A"};
const Filing myNote{.categories = {1}, .tab = 0, .note = "mine"};
const Filing otherNote{.categories = {1}, .tab = 0, .note = "other's"};

TEST_F(ConcurrentChange, WhatOnlyOneChangedIsKeptAndWhatBothChangedRefusesTheWholeChange)
{
    struct Case {
        const char* what;
        /// The second workstation's change, from the same start.
        std::function<void(PictureStore&, PictureId)> meanwhile;
        Filing mine;
        PictureContent myContent;
        // Empty where the change is expected to go through. The members after it are the state
        // that must stand in the database at the end, in either case.
        std::optional<Kind> refusal;
        QList<int> categories;
        int tab;
        QString note;
        QString annotations;
    };
    // Everything is captured by value, as the returned function runs long after its arguments are
    // gone. It passes no loaded version, unlike the change under test.
    const auto refile = [](Filing filing, PictureContent content = {}) {
        return [=](PictureStore& store, PictureId id) {
            store.change({.id = id, .filing = filing, .content = content});
        };
    };
    const auto moveToTab = [](int tab) {
        return [=](PictureStore& store, PictureId id) { store.moveToTab({id}, tab); };
    };
    const std::vector<Case> cases{
        {"a move to a tab, then my categories", moveToTab(2), myCategories, {}, {}, {1, 3}, 2, "A", "Base"},
        {"both change the categories",
         refile(otherCategories),
         myCategories,
         {},
         Kind::Changed,
         {2},
         0,
         "A",
         "Base"},
        {"both draw",
         refile(loadedFiling, {.extraRows = annotation("Other")}),
         loadedFiling,
         {.extraRows = annotation("Mine")},
         Kind::Changed,
         {1},
         0,
         "A",
         "Other"},
        {"the other draws, I write a note",
         refile(loadedFiling, {.extraRows = annotation("Other")}),
         myNote,
         {},
         {},
         {1},
         0,
         "mine",
         "Other"},
        {"the other writes a note, I draw",
         refile(otherNote),
         loadedFiling,
         {.extraRows = annotation("Mine")},
         {},
         {1},
         0,
         "other's",
         "Mine"},
        {"the other edits the pixels, I draw",
         refile(loadedFiling, {.pixels = plainPicture(Qt::red)}),
         loadedFiling,
         {.extraRows = annotation("Mine")},
         Kind::Changed,
         {1},
         0,
         "A",
         "Base"},
        {"both make the same change", refile(myCategories), myCategories, {}, {}, {1, 3}, 0, "A", "Base"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const SavedPicture saved =
            store.SparaBildDirektTillPatient({.patient = patient,
                                              .source = pictureFile("p.png"),
                                              .filing = loadedFiling,
                                              .content = {.extraRows = annotation("Base")}});
        // Has to be read before the other station's change, or there would be no difference to
        // find.
        const std::optional<PictureVersion> loaded = store.catalog().version(saved.id);
        ASSERT_TRUE(loaded);
        test.meanwhile(otherStore, saved.id);

        // Taken after the other station's change, so an unchanged state also means that its work
        // has survived the refusal.
        const QStringList before = everything();
        EXPECT_EQ(refusalOf([&] {
                      store.change(
                          {.id = saved.id, .filing = test.mine, .content = test.myContent, .loaded = loaded});
                  }),
                  test.refusal);
        if (test.refusal) {
            EXPECT_EQ(everything(), before);
            EXPECT_THAT(message.toStdString(), testing::HasSubstr("ändrats från en annan arbetsstation"));
            EXPECT_THAT(message.toStdString(), testing::HasSubstr("Spara ny"));
        }
        const StoredPicture now = stored(saved.id);
        EXPECT_EQ(now.categories, test.categories);
        EXPECT_EQ(now.tab, test.tab);
        EXPECT_EQ(now.note, test.note);
        EXPECT_EQ(annotationKind(saved.id), test.annotations);
    }
}

// The same rules for videos, with the recording device as one more field. Here the loaded state is
// the whole StoredVideo that addVideo returned, not a separate version.
TEST_F(ConcurrentChange, AVideoKeepsWhatOnlyTheOtherChangedAndRefusesWhatBothChanged)
{
    // Videos have their own category table, and myCategories files under number 3.
    db.insert("VIDEOKATEGORIER", {{"LOPNR", 3}, {"KATEGORI", "Kontroll"}, {"SORTNR", 3}});
    struct Case {
        const char* what;
        std::function<void(PictureStore&, PictureId)> meanwhile;
        Filing mine;
        QString myDevice;
        bool refused;
        QList<int> categories;
        int tab;
        QString note;
        QString device;
    };
    // The default device is the one the video was added with, so a refiling without a device
    // leaves that field unchanged.
    const auto refile = [&](Filing filing, QString device = "Kamera") {
        return [=](PictureStore& store, PictureId id) { store.changeVideo(id, filing, device); };
    };
    const auto moveToTab = [](PictureStore& store, PictureId id) { store.moveVideosToTab({id}, 2); };
    const std::vector<Case> cases{
        {"a move to a tab, then my categories",
         moveToTab,
         myCategories,
         "Kamera",
         false,
         {1, 3},
         2,
         "A",
         "Kamera"},
        {"both change the categories",
         refile(otherCategories),
         myCategories,
         "Kamera",
         true,
         {2},
         0,
         "A",
         "Kamera"},
        {"the other writes a note, I name the device",
         refile(otherNote),
         loadedFiling,
         "Ny",
         false,
         {1},
         0,
         "other's",
         "Ny"},
        {"both write a note", refile(otherNote), myNote, "Kamera", true, {1}, 0, "other's", "Kamera"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each round writes the clip and adds a new video, so no case meets the changes of
        // another.
        replaceFile(inbox + "clip.avi", "frames");
        const StoredVideo loaded = store.addVideo(
            {.patient = patient, .source = inbox + "clip.avi", .filing = loadedFiling, .device = "Kamera"});
        test.meanwhile(otherStore, loaded.id);

        bool refused = false;
        try {
            store.changeVideo(loaded.id, test.mine, test.myDevice, loaded);
        } catch (const StoreError& error) {
            // A refusal of another kind leaves this false and thereby fails the cases that expect
            // a conflict.
            refused = error.kind() == Kind::Changed;
            EXPECT_THAT(error.message().toStdString(),
                        testing::HasSubstr("ändrats från en annan arbetsstation"));
        }
        EXPECT_EQ(refused, test.refused);
        const StoredVideo now = store.catalog().video(loaded.id).value();
        EXPECT_EQ(now.categories, test.categories);
        EXPECT_EQ(now.tab, test.tab);
        EXPECT_EQ(now.note, test.note);
        EXPECT_EQ(now.device, test.device);
    }
}

// A category can vanish between reading and saving. Both changing a picture and storing a new one
// must then refuse, rather than file it under a number that no longer exists.
TEST_F(ConcurrentChange, NoPictureIsFiledUnderACategoryThatWasDeletedMeanwhile)
{
    const SavedPicture saved = storePicture();
    const std::optional<PictureVersion> loaded = store.catalog().version(saved.id);
    otherDb.remove("PATBILDKATEGORI", {{"KATNR", 6}});

    Filing ticked = loadedFiling;
    // Category 1 still exists, but the missing 6 refuses the whole change.
    ticked.categories = {1, 6};
    // The snapshot covers the category table too, so it has to follow the deletion above.
    const QStringList before = everything();
    EXPECT_EQ(refusalOf([&] { store.change({.id = saved.id, .filing = ticked, .loaded = loaded}); }),
              Kind::NoCategory);
    EXPECT_THAT(message.toStdString(), testing::HasSubstr("finns inte längre"));
    EXPECT_EQ(refusalOf([&] {
                  store.SparaBildDirektTillPatient(
                      {.patient = patient, .source = pictureFile("q.png"), .filing = {.categories = {6}}});
              }),
              Kind::NoCategory);
    // One comparison for both refusals: the changed picture is as before, and the new one has left
    // neither a row nor a file.
    EXPECT_EQ(everything(), before);
}

} // namespace
} // namespace orvand
