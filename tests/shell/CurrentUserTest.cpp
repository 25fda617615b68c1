#include "admin/patients/PatientRegister.h"
#include "core/audit/AuditLog.h"
#include "core/context/WriteRight.h"
#include "core/site/FieldCounters.h"
#include "platform/files/Files.h"
#include "records/store/PictureStore.h"
#include "support/imaging/Pictures.h"
#include "support/shell/RunningModule.h"

#include <QDialog>
#include <QSignalSpy>

namespace orvand {
namespace {

/// `db` stands for another workstation, whose system register changes the user who works here.
class CurrentUserTest : public ModuleTest {
protected:
    void SetUp() override
    {
        start(karin);
        // Unsaved work from before the change.
        hostDb.update("KUNDER", {{"ORT", "Ystad"}}, {{"PATIENTNR", karin}});
    }

    static QString refusalOf(const std::function<void()>& write)
    {
        try {
            write();
            return {};
        } catch (const std::exception& error) {
            return errorText(error);
        }
    }

    /// What the writers of the host and of the module are told, each once; empty where one wrote.
    QStringList refusals()
    {
        const QString source = scratchFolder() + "/ny.png";
        flatPicture(32, 24, qRgb(200, 0, 0)).save(source);
        PictureStore store(module().context());
        QStringList texts{refusalOf([&] { hostDb.commit(); }), refusalOf([&] {
                              hostDb.update("KUNDER", {{"POSTNR", "27131"}}, {{"PATIENTNR", karin}});
                          }),
                          refusalOf([&] {
                              store.SparaBildDirektTillPatient(
                                  {.patient = karin, .source = source, .filing = {.categories = {1}}});
                          })};
        prompts.clear();
        WriteLog("Sparar", "bild", karin);
        texts << prompts.texts().join('|').section("\r\r", 1, 1);
        return texts;
    }

    bool storedAnything()
    {
        return db.text("SELECT ORT FROM KUNDER WHERE PATIENTNR = :nr", {{"nr", karin}}) == "Ystad" ||
               db.integer("SELECT COUNT(*) FROM PATBILDER") > 0;
    }

    bool audited() { return auditLog().join('|').contains("Sparar"); }

    const int karin = addPatient();
};

TEST_F(CurrentUserTest, AnUnchangedUserWrites)
{
    EXPECT_EQ(refusals(), QStringList(4, QString()));
    EXPECT_TRUE(storedAnything() && audited());
}

/// What the other workstation does to the user: removes the row, or makes the user inactive.
class RemovedUserTest : public CurrentUserTest, public testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Register, RemovedUserTest,
                         testing::Values("DELETE FROM USERS WHERE USNAME = :name",
                                         "UPDATE USERS SET AKTIV = 'F' WHERE USNAME = :name"));

TEST_P(RemovedUserTest, WritesNothingAndIsToldSo)
{
    db.execute(GetParam(), {{"name", userName}});
    const QStringList texts = refusals();
    EXPECT_EQ(texts.filter(QRegularExpression("^Användaren finns inte längre i systemregistret")).size(), 4)
        << texts.join('|').toStdString();
    EXPECT_FALSE(storedAnything() || audited());
    EXPECT_THAT(refusalOf([&] {
                    NextFieldCounter(module().context().ownConnection, "patbildkategori", "katnr");
                }).toStdString(),
                testing::StartsWith("Användaren finns inte längre i systemregistret"));
}

/// Writers that check the rights before they write anything hear of the removal too, also where the
/// rights had been found cut before, rather than being told that the user may not write.
TEST_P(RemovedUserTest, IsToldSoWhereTheRightsHadBeenCutBefore)
{
    db.update("USERS", {{"WRITE_RIGHTS", false}}, {{"USNAME", userName}});
    refusals();
    db.execute(GetParam(), {{"name", userName}});
    ModuleContext& context = module().context();
    for (const auto& write : std::initializer_list<std::function<void()>>{
             [&] { requireWriteRight(context); }, [&] { PatientRegister(context).setLocked(karin, true); },
             [&] { PictureStore(context).restoreOriginal({.patient = karin, .number = 1}); }})
        EXPECT_THAT(refusalOf(write).toStdString(),
                    testing::StartsWith("Användaren finns inte längre i systemregistret"));
}

/// Led to the log-out after the refusal, which asks about unsaved pictures as any log-out does.
TEST_P(RemovedUserTest, IsLedToTheLogOutWhichKeepsRedPicturesAndAsksAboutThem)
{
    addRedThumbnail();
    db.execute(GetParam(), {{"name", userName}});
    refusals();
    prompts.clear();
    QCoreApplication::sendPostedEvents();
    EXPECT_THAT(prompts.texts().join('|').toStdString(),
                testing::StartsWith("Det finns bilder som inte är kategoriserade!"));
    EXPECT_TRUE(window().isVisible() && archive().redexists());
    EXPECT_FALSE(child<QAction>(window(), "Spara1").isEnabled());

    // Without them it ends as any log-out, with nobody left for the audit log to name; a dialog in
    // which the write was refused is closed by the user first.
    archive().grid().clear();
    prompts.clear();
    QDialog dialog(&window());
    dialog.setModal(true);
    dialog.show();
    // Asked again, however often it is tried.
    EXPECT_THROW(hostDb.commit(), Error);
    EXPECT_FALSE(storedAnything());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(window().isVisible());
    dialog.close();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(login.isVisible() && !window().isVisible());
    EXPECT_EQ(prompts.texts(), QStringList());
    EXPECT_FALSE(auditLog().join('|').contains("LOGOUT"));
}

/// The system register of another workstation renames the user: the row is still the user's.
TEST_F(CurrentUserTest, AUserRenamedElsewhereWritesOnUnderTheNewName)
{
    db.update("USERS", {{"USNAME", "annika"}}, {{"USNAME", userName}});
    EXPECT_EQ(refusals(), QStringList(4, QString()));
    EXPECT_TRUE(storedAnything() && audited());
    EXPECT_EQ(module().context().user.LoginUserName, "annika");

    // A host hands over its log-in's copy, with the old name, at every switch to the module.
    SelectPatient(&data);
    EXPECT_EQ(refusalOf([&] {
                  hostDb.update("KUNDER", {{"ORT", "Lund"}}, {{"PATIENTNR", karin}});
              }),
              QString());
    EXPECT_EQ(module().context().user.LoginUserName, "annika");
}

TEST_F(CurrentUserTest, AUserWhoseWriteRightWasCutElsewhereIsRefusedAsAnyWithoutIt)
{
    EXPECT_TRUE(child<QAction>(window(), "Spara1").isEnabled());
    db.update("USERS", {{"WRITE_RIGHTS", false}}, {{"USNAME", userName}});
    // The commit has read the rights anew, so the picture store refuses as it does any such user; the
    // audit log takes rows of users who may not write, as it does when one of them opens a patient.
    EXPECT_EQ(refusals(), QStringList({writeRightRefusal(), writeRightRefusal(),
                                       "Du har inte rättighet att spara eller ändra bilder!", QString()}));
    EXPECT_FALSE(storedAnything());
    EXPECT_TRUE(module().context().isReadOnly());
    // The main window offers no save that would be refused.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(child<QAction>(window(), "Spara1").isEnabled());
}

/// A delete or a signature checks its own right before its first write; the other workstation cuts
/// that right after this one has read it, and the next try is refused as for any user without it.
TEST_F(CurrentUserTest, ADeleteOrSigningRightCutElsewhereLetsNoDeleteOrSignatureThrough)
{
    hostDb.commit();
    const QString source = scratchFolder() + "/ny.png";
    flatPicture(32, 24, qRgb(200, 0, 0)).save(source);
    const QString clip = scratchFolder() + "/clip.avi";
    replaceFile(clip, "moving pictures");
    ModuleContext& context = module().context();
    PictureStore store(context);
    const PictureId picture =
        store.SparaBildDirektTillPatient({.patient = karin, .source = source, .filing = {.categories = {1}}})
            .id;
    const PictureId video = store.addVideo({.patient = karin, .source = clip}).id;
    const auto stored = [&] {
        return db.text("SELECT (SELECT COUNT(*) FROM PATBILDER) || '/' || (SELECT COUNT(*) FROM PATVIDEOS) "
                       "|| '/' || (SELECT COUNT(*) FROM PATBILDEREXTRA WHERE SIGNERAD = 'T')");
    };
    ASSERT_EQ(stored(), "1/1/0");
    const TUlvenorUser full = context.user;

    const struct {
        const char* column;
        std::function<void()> act;
        const char* refusal;
    } cases[] = {
        {"DELETEDICOMDIR", [&] { store.remove(picture); }, "Du har inte rättighet att radera bilder!"},
        {"DELETEDICOMDIR", [&] { store.removeVideo(video); }, "Du har inte rättighet att radera bilder!"},
        {"READ_RIGHTS", [&] { store.SignImages({picture}); }, "Du har inte rättighet att signera bilder!"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.column);
        db.update("USERS", {{each.column, false}}, {{"USNAME", userName}});
        EXPECT_EQ(refusalOf(each.act), each.refusal);
        EXPECT_EQ(stored(), "1/1/0");
        db.update("USERS", {{each.column, true}}, {{"USNAME", userName}});
        context.user = full;
    }
}

/// The other workstation makes the system user an ordinary one: what only system users may is
/// refused at the next try, and the main window is told. Made a system user again, the user is one
/// only from the next log-in, as with any right given.
TEST_F(CurrentUserTest, AUserMadeOrdinaryElsewhereMovesNoPictureToAnotherPatient)
{
    hostDb.commit();
    const QString source = scratchFolder() + "/ny.png";
    flatPicture(32, 24, qRgb(200, 0, 0)).save(source);
    ModuleContext& context = module().context();
    PictureStore store(context);
    const PictureId picture =
        store.SparaBildDirektTillPatient({.patient = karin, .source = source, .filing = {.categories = {1}}})
            .id;
    const int other = addPatient();
    QSignalSpy told(&context.userNotices, &UserNotices::rightsCut);

    db.update("USERS", {{"USERTYPE", "Ordinär"}}, {{"USNAME", userName}});
    EXPECT_EQ(refusalOf([&] { store.moveToPatient(picture, other); }),
              "Endast System-användare får flytta bilder!");
    EXPECT_EQ(db.integer("SELECT COUNT(*) FROM PATBILDER WHERE PATIENTNR = :nr", {{"nr", karin}}), 1);
    EXPECT_FALSE(context.isSystemUser());
    EXPECT_EQ(told.count(), 1);

    db.update("USERS", {{"USERTYPE", "System"}}, {{"USNAME", userName}});
    EXPECT_EQ(refusalOf([&] { store.moveToPatient(picture, other); }),
              "Endast System-användare får flytta bilder!");
}

/// The audit log, its switches and the site's counters are no user's data: the rights do not govern
/// them, also where they open a transaction of their own.
TEST_F(CurrentUserTest, AUserWhoMayNotWriteStillLogsAndDrawsNumbersOnASiteWithoutTheLogSwitch)
{
    db.update("USERS", {{"WRITE_RIGHTS", false}}, {{"USNAME", userName}});
    db.execute("DELETE FROM FIELDCOUNTERS WHERE FIELDNAME = 'ONOFF'");
    prompts.clear();
    WriteLog("Sparar", "bild", karin);
    EXPECT_EQ(prompts.texts(), QStringList());
    EXPECT_TRUE(audited());
    EXPECT_EQ(
        db.integer("SELECT COUNTER FROM FIELDCOUNTERS WHERE TABLENAME = 'LOGG' AND FIELDNAME = 'ONOFF'"), 1);

    Connection& own = module().context().ownConnection;
    const int first = NextFieldCounter(own, "patbildkategori", "katnr");
    EXPECT_EQ(NextFieldCounter(own, "patbildkategori", "katnr"), first + 1);
    // Bookkeeping lets no user data through behind it.
    EXPECT_EQ(refusalOf([&] { hostDb.commit(); }), writeRightRefusal());
    EXPECT_FALSE(storedAnything());
}

} // namespace
} // namespace orvand
