/*
 * Runs the message bus and the power events against a private D-Bus daemon, with dbus-send, a peer
 * or hand-made connections at the other end. The daemon is created before the objects under test,
 * which find it without being given its address. Where no daemon is started, the bus must report
 * itself unconnected and answer every request with an empty or false result instead of failing.
 */
#include "platform/bus/MessageBus.h"

#include "platform/Error.h"
#include "platform/bus/PowerEvents.h"
#include "support/platform/BusPeer.h"
#include "support/platform/PrivateBus.h"
#include "support/platform/Testing.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <gmock/gmock.h>

using namespace orvand;
using namespace std::chrono_literals;

TEST(MessageBus, AnswersDbusSend)
{
    const PrivateBus daemon;
    MessageBus bus;
    ASSERT_TRUE(bus.claim("TReceiver"));
    BusMessage seen;
    // The handler's return value is the reply, so a wParam of 41 comes back as 42; the message is
    // kept for the checks on its other fields.
    bus.registerMessage("HELLO", [&](const BusMessage& message) { return (seen = message).wParam + 1; });
    bus.registerMessage("FAIL", [](const BusMessage&) -> qint64 { throw Error("refused"); });

    const QString text = "Åberg¤" + QString(1000, 'x');
    EXPECT_EQ(daemon.dbusSend("TReceiver", "HELLO", 41, -2, text), "int64 42");
    EXPECT_EQ(seen.lParam, -2);
    EXPECT_EQ(seen.text, text);
    // An Error thrown in a handler reaches the caller as an error reply with its text, whereas an
    // unregistered name gives UnknownMethod.
    EXPECT_TRUE(daemon.dbusSend("TReceiver", "FAIL", 0, 0, {}).contains("refused"));
    EXPECT_TRUE(daemon.dbusSend("TReceiver", "OTHER", 0, 0, {}).contains("UnknownMethod"));
}

TEST(MessageBus, FindsAPeerWhoLearnsTheRealSender)
{
    const PrivateBus daemon;
    MessageBus bus;
    EXPECT_EQ(bus.find("TPeer"), "");
    const BusPeer peer("TPeer", {"PING"});
    EXPECT_FALSE(bus.claim("TPeer"));
    ASSERT_EQ(bus.find("TPeer"), peer.address());

    // The receiver must see the address of the sending bus, not the sender filled in here.
    EXPECT_EQ(bus.send(peer.address(), {.name = "PING", .sender = ":forged"}, 60s), 1);
    EXPECT_EQ(peer.received().at(0).sender, bus.address());
    EXPECT_FALSE(bus.send(":1.9999", {"PING"}, 60s));
}

TEST(MessageBus, DoesNothingWithoutABus)
{
    MessageBus bus;
    EXPECT_FALSE(bus.isConnected());
    EXPECT_FALSE(bus.claim("TAlone"));
    EXPECT_EQ(bus.find("TAlone"), "");
    EXPECT_FALSE(bus.send(":1.1", {"PING"}));
}

TEST(PowerEvents, FollowsLogindAndNobodyElse)
{
    const PrivateBus daemon;
    QDBusConnection logind = QDBusConnection::connectToBus(daemon.address(), "logind");
    QDBusConnection stranger = QDBusConnection::connectToBus(daemon.address(), "stranger");
    // Owning this name is what sets the one connection apart from the other; both send identical
    // signals.
    ASSERT_TRUE(logind.registerService("org.freedesktop.login1"));
    const auto announce = [](const QDBusConnection& from, bool sleeping) {
        from.send(QDBusMessage::createSignal("/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                             "PrepareForSleep")
                  << sleeping);
    };
    const PowerEvents power;
    int suspends = 0;
    int resumes = 0;
    QObject::connect(&power, &PowerEvents::suspending, [&] { ++suspends; });
    QObject::connect(&power, &PowerEvents::resumed, [&] { ++resumes; });

    // Repeated, because the subscription reaches the bus in its own time.
    ASSERT_TRUE(eventually([&] { return announce(logind, false), resumes > 0; }));
    announce(stranger, true);
    // The bus handles one connection's messages in order, so the reply to this blocking call shows
    // that it has already dealt with the stranger's signal. Without it, that signal might arrive
    // after the final count.
    stranger.call(
        QDBusMessage::createMethodCall("org.freedesktop.DBus", "/", "org.freedesktop.DBus", "GetId"));
    announce(logind, true);
    ASSERT_TRUE(eventually([&] { return suspends > 0; }));
    // The repeated announcements above may have raised this several times. They were sent before
    // the suspend signal on the same connection, so none of them can still arrive and be taken for
    // the next resume.
    resumes = 0;
    announce(logind, false);
    ASSERT_TRUE(eventually([&] { return resumes > 0; }));
    EXPECT_EQ(suspends, 1);
}
