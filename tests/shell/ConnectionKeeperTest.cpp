/*
 * Plays a computer that sleeps, wakes or loses its database connections, and checks what becomes
 * of dialogs, unsaved work and thumbnails. Sleep signals travel over a private bus under logind's
 * name, while activate() emits Qt's state signal by hand. Part of the response comes through the
 * event loop, so such results are polled with eventually().
 */
#include "shell/module/ConnectionKeeper.h"

#include "core/audit/AuditLog.h"
#include "support/platform/PrivateBus.h"
#include "support/shell/RunningModule.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDialog>
#include <QTest>

namespace orvand {
namespace {

using namespace std::chrono_literals;

/// The bus comes first, because the module connects to it.
class ConnectionKeeperTest : public PrivateBus, public ModuleTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(logind.registerService("org.freedesktop.login1"));
        start(karin);
        storePicture(karin);
    }

    // Qt returns the existing connection for a name it knows, so the name is freed for the next
    // test.
    ~ConnectionKeeperTest() override { QDBusConnection::disconnectFromBus("logind"); }

    void announceSleep(bool sleeping) const
    {
        logind.send(QDBusMessage::createSignal("/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                               "PrepareForSleep")
                    << sleeping);
    }

    void activate() const { Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive); }
    Connection& own() const { return module().context().ownConnection; }
    size_t thumbnails() const { return archive().grid().items().size(); }

    QDBusConnection logind = QDBusConnection::connectToBus(address(), "logind");
    const int karin = addPatient();
};

TEST_F(ConnectionKeeperTest, ADialogThatSleptLearnsThatItsWorkIsGoneBeforeTheArchiveIsReloaded)
{
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    // Left uncommitted, so the sleep discards it and the commit further down throws.
    hostDb.update("KUNDER", {{"ORT", "Ystad"}}, {{"PATIENTNR", karin}});

    // Repeated, because the subscription reaches the bus in its own time.
    ASSERT_TRUE(eventually([&] { return announceSleep(true), !hostDb.isOpen(); }));
    activate();
    EXPECT_FALSE(hostDb.isOpen() || own().isOpen());

    auto& keeper = module().feature<ConnectionKeeper>();
    // An hour holds back the first reconnection while the window over the dialog is seen refusing
    // to close; the second signal, with 0ms, lets it through.
    keeper.wakeDelay = 1h;
    announceSleep(false);
    ASSERT_TRUE(eventually([&] { return QApplication::activeModalWidget() != &dialog; }));
    EXPECT_FALSE(QApplication::activeModalWidget()->close());

    keeper.wakeDelay = 0ms;
    announceSleep(false);
    ASSERT_TRUE(eventually([&] { return prompts.shown("Programmet har återanslutit 2 anslutningar"); }));
    QTest::qWait(1);
    EXPECT_EQ(thumbnails(), 0);
    EXPECT_THROW(hostDb.commit(), DatabaseError);

    dialog.close();
    EXPECT_TRUE(eventually([&] { return thumbnails() == 1; }));
}

TEST_F(ConnectionKeeperTest, DroppedConnectionsComeBackAtActivationWithoutLosingARedPicture)
{
    // Given a timeout, the server waits for each backend to end, so the isAlive() check does not
    // race with it.
    db.execute("SELECT pg_terminate_backend(pid, 60000) FROM pg_stat_activity "
               "WHERE datname = current_database() AND pid <> pg_backend_pid() AND usename IS NOT NULL");
    ASSERT_FALSE(hostDb.isAlive());
    activate();
    EXPECT_TRUE(eventually([&] { return thumbnails() == 1; }));
    EXPECT_THAT(prompts.texts(), testing::IsEmpty());

    addRedThumbnail();
    // The red picture exists only as a thumbnail here, so reconnecting must not clear the grid.
    hostDb.close();
    activate();
    QTest::qWait(1);
    EXPECT_TRUE(hostDb.isAlive() && archive().redexists());
}

TEST_F(ConnectionKeeperTest, TheAuditGoesOnWhenOnlyItsOwnConnectionWasLost)
{
    // Nothing calls activate() afterwards, so WriteLog itself has to get the entry through.
    own().close();
    WriteLog("Sparar", "bild", karin);
    EXPECT_TRUE(auditLog().last().startsWith("Sparar"));
}

} // namespace
} // namespace orvand
