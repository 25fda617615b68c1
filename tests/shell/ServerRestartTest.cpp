#include "core/audit/AuditLog.h"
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
        addRedThumbnail();
        // Unsaved work, which the server takes with it.
        hostDb.update("KUNDER", {{"ORT", "Ystad"}}, {{"PATIENTNR", karin}});
    }

    Connection& own() const { return module().context().ownConnection; }
    size_t thumbnails() const { return archive().grid().items().size(); }
    int storedPictures() { return hostDb.integer("SELECT COUNT(*) FROM PATBILDER"); }

    const int karin = addPatient();
};

TEST_F(ServerRestartTest, TheNextActionConnectsAnewAndTheRedPictureAndOpenWindowsRemain)
{
    QDialog open;
    open.show();
    const size_t shown = thumbnails();
    stopServer();
    startServer();

    EXPECT_EQ(storedPictures(), 1);
    EXPECT_TRUE(prompts.shown("Programmet har återanslutit 2 anslutningar till databasen. Kontrollera att "
                              "ingen data förlorats."))
        << prompts.texts().join('|').toStdString();
    EXPECT_TRUE(open.isVisible() && archive().redexists());
    EXPECT_EQ(thumbnails(), shown);

    // What was unsaved is reported lost, not taken for saved; later work is stored.
    EXPECT_THROW(hostDb.commit(), DatabaseError);
    WriteLog("Sparar", "bild", karin);
    db.close();
    db.open();
    EXPECT_NE(db.text("SELECT ORT FROM KUNDER WHERE PATIENTNR = :nr", {{"nr", karin}}), "Ystad");
    EXPECT_TRUE(auditLog().last().startsWith("Sparar"));
}

TEST_F(ServerRestartTest, WhileTheServerIsDownEachActionAsksAndFailsAndTheProgramGoesOn)
{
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
    EXPECT_TRUE(own().isAlive() && archive().redexists());
}

} // namespace
} // namespace orvand
