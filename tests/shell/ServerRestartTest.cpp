#include "admin/register/TSystReg.h"
#include "core/audit/AuditLog.h"
#include "platform/database/Transaction.h"
#include "shell/module/ConnectionKeeper.h"
#include "support/core/RestartableServer.h"
#include "support/shell/RunningModule.h"

#include <QDialog>

namespace orvand {
namespace {

/// The server comes first, because the site's database is made on it.
class ServerRestartTest : public RestartableServer, public ModuleTest {
protected:
    void SetUp() override
    {
        start(karin);
        storePicture(karin);
        // Unsaved work, which the server takes with it.
        hostDb.update("KUNDER", {{"ORT", "Ystad"}}, {{"PATIENTNR", karin}});
    }

    Connection& own() const { return module().context().ownConnection; }
    size_t thumbnails() const { return archive().grid().items().size(); }
    int storedPictures() { return hostDb.integer("SELECT COUNT(*) FROM PATBILDER"); }
    /// Lets the program do what it queued after reconnecting, as its event loop would.
    [[nodiscard]] bool reloadsDone() const
    {
        return eventually([this] { return module().feature<ConnectionKeeper>().isIdle(); });
    }

    /// The server restarts under the program, and another workstation stores a picture before the
    /// program's next action, so that a reload shows it.
    void restartAndStoreElsewhere()
    {
        stopServer();
        startServer();
        db.close();
        db.open();
        storePicture(karin);
    }

    const int karin = addPatient();
};

TEST_F(ServerRestartTest, TheNextActionConnectsAnewAndTheRedPictureAndOpenWindowsRemain)
{
    addRedThumbnail();
    QDialog open;
    open.show();
    restartAndStoreElsewhere();

    EXPECT_EQ(storedPictures(), 2);
    EXPECT_TRUE(prompts.shown("Programmet har återanslutit 2 anslutningar till databasen. Kontrollera att "
                              "ingen data förlorats."))
        << prompts.texts().join('|').toStdString();
    // What was unsaved is reported lost, not taken for saved.
    EXPECT_THROW(hostDb.commit(), DatabaseError);
    // The reload shows both stored pictures and keeps the red one.
    ASSERT_TRUE(reloadsDone());
    EXPECT_TRUE(open.isVisible() && archive().redexists());
    EXPECT_EQ(thumbnails(), 3);

    // Later work is stored.
    WriteLog("Sparar", "bild", karin);
    db.close();
    db.open();
    EXPECT_NE(db.text("SELECT ORT FROM KUNDER WHERE PATIENTNR = :nr", {{"nr", karin}}), "Ystad");
    EXPECT_TRUE(auditLog().last().startsWith("Sparar"));
}

TEST_F(ServerRestartTest, WithNothingUnsavedShownTheArchiveIsReadAnewAfterReconnecting)
{
    restartAndStoreElsewhere();
    EXPECT_EQ(storedPictures(), 2);
    ASSERT_TRUE(prompts.shown("Programmet har återanslutit 2 anslutningar"));
    ASSERT_TRUE(reloadsDone());
    EXPECT_EQ(thumbnails(), 2);
}

TEST_F(ServerRestartTest, AWriteOrCommitThatMetTheLostServerSaysInSwedishThatNothingWasSaved)
{
    const std::vector<std::pair<const char*, std::function<void()>>> firstActions{
        {"write",
         [&] {
             hostDb.execute("UPDATE KUNDER SET ORT = 'Lund' WHERE PATIENTNR = :nr", {{"nr", karin}});
         }},
        {"commit", [&] { hostDb.commit(); }},
        {"guarded work",
         [&] {
             Transaction work(hostDb);
             hostDb.execute("UPDATE KUNDER SET ORT = 'Lund' WHERE PATIENTNR = :nr", {{"nr", karin}});
             work.commit();
         }},
    };
    for (const auto& [name, action] : firstActions) {
        SCOPED_TRACE(name);
        // The transaction has changes already, so no check of the user goes before the action.
        hostDb.rollback();
        hostDb.update("KUNDER", {{"ORT", "Ystad"}}, {{"PATIENTNR", karin}});
        stopServer();
        startServer();
        prompts.clear();
        try {
            action();
            ADD_FAILURE() << "taken for saved";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.message(), "Anslutningen till databasen bröts innan ändringarna hade sparats.");
            EXPECT_TRUE(error.isConnectionLost());
        }
        EXPECT_TRUE(prompts.shown("Programmet har återanslutit 2 anslutningar"))
            << prompts.texts().join('|').toStdString();
        db.close();
        db.open();
        const QString stored = db.text("SELECT ORT FROM KUNDER WHERE PATIENTNR = :nr", {{"nr", karin}});
        EXPECT_NE(stored, "Lund");
        EXPECT_NE(stored, "Ystad");
    }
}

/// A read that cannot be sent again, since the guarded work around it went with the server, says
/// whether that work had changed anything and that the connection is open again.
TEST_F(ServerRestartTest, AReadInGuardedWorkThatMetTheLostServerSaysWhatWasLost)
{
    const char* read = "SELECT ORT FROM KUNDER WHERE PATIENTNR = :nr";
    const struct {
        const char* name;
        bool changes;
        const char* told;
    } cases[] = {
        {"nothing changed", false,
         "Anslutningen till databasen bröts och är öppen igen. Försök en gång till."},
        {"a change", true, "Anslutningen till databasen bröts innan ändringarna hade sparats."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        hostDb.rollback();
        Transaction work(hostDb);
        hostDb.text(read, {{"nr", karin}});
        if (each.changes)
            hostDb.execute("UPDATE KUNDER SET ORT = 'Lund' WHERE PATIENTNR = :nr", {{"nr", karin}});
        stopServer();
        startServer();
        try {
            hostDb.text(read, {{"nr", karin}});
            ADD_FAILURE() << "sent again without its guard";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.message(), each.told);
        }
        EXPECT_TRUE(hostDb.isOpen());
    }
}

TEST_F(ServerRestartTest, GuardedWorkThatBeginsAfterTheRestartIsDoneOnTheNewConnection)
{
    hostDb.rollback();
    stopServer();
    startServer();
    {
        Transaction work(hostDb);
        hostDb.execute("UPDATE KUNDER SET ORT = 'Lund' WHERE PATIENTNR = :nr", {{"nr", karin}});
        work.commit();
    }
    EXPECT_TRUE(prompts.shown("Programmet har återanslutit 2 anslutningar"));
    db.close();
    db.open();
    EXPECT_EQ(db.text("SELECT ORT FROM KUNDER WHERE PATIENTNR = :nr", {{"nr", karin}}), "Lund");
}

TEST_F(ServerRestartTest, TheSystemRegistersOwnConnectionIsReconnectedWithTheOthers)
{
    TSystReg systemRegister(module().context());
    RegisterPage* page = systemRegister.showPage("Bilder");
    ASSERT_TRUE(page);
    stopServer();
    startServer();

    prompts.type("Översikt");
    click(*page, "categories/add");
    EXPECT_TRUE(prompts.shown("Programmet har återanslutit 3 anslutningar"))
        << prompts.texts().join('|').toStdString();
    EXPECT_TRUE(systemRegister.save()) << prompts.texts().join('|').toStdString();
    db.close();
    db.open();
    EXPECT_TRUE(db.exists("SELECT 1 FROM PATBILDKATEGORI WHERE KATEGORI = 'Översikt'"));
}

TEST_F(ServerRestartTest, WhileTheServerIsDownEachActionAsksAndFailsAndTheProgramGoesOn)
{
    addRedThumbnail();
    stopServer();
    prompts.answer(Answer::No);
    EXPECT_THROW(storedPictures(), DatabaseError);
    EXPECT_TRUE(prompts.shown("Databasanslutningen har avbrutits på ett felaktigt sätt!"));
    EXPECT_FALSE(prompts.shown("Programmet har återanslutit"));

    // Yes tries once more, in vain.
    prompts.answer(Answer::Yes);
    EXPECT_THROW(storedPictures(), DatabaseError);
    EXPECT_FALSE(hostDb.isOpen());

    startServer();
    EXPECT_EQ(storedPictures(), 1);
    EXPECT_TRUE(prompts.shown("Programmet har återanslutit 2 anslutningar"));
    ASSERT_TRUE(reloadsDone());
    EXPECT_TRUE(own().isAlive() && archive().redexists());
}

} // namespace
} // namespace orvand
