/*
 * Runs the dial-up class against a mocked NetworkManager and checks what it lists, edits, dials
 * and reports. The fixture gives the mock one wired and one mobile profile and selects the mobile
 * one as the entry. Results come back as return codes and through Qt signals, which the tests
 * collect with lambdas. The last test goes without the fixture and sets up a mock and an object
 * twice.
 */
#include "platform/dialup/TDialUp.h"
#include "support/platform/NetworkManagerMock.h"
#include "support/platform/Testing.h"

#include <gtest/gtest.h>

namespace orvand {

class DialUpTest : public testing::Test {
protected:
    DialUpTest()
    {
        network.addProfile("Kabel", "802-3-ethernet");
        network.addProfile("Mobilt", "gsm");
        dialUp.Entry = "Mobilt";
    }

    QStringList active()
    {
        QStringList found;
        // Local, so that the connection, whose lambda refers to `found`, ends with this call and
        // repeated calls do not pile up.
        const QObject receiver;
        QObject::connect(
            &dialUp, &TDialUp::OnActiveConnection, &receiver,
            [&](const TDialUp::ActiveConnection& line) { found << line.entry + ' ' + line.statusText; });
        dialUp.GetConnections();
        return found;
    }

    // Declared before dialUp, so that the mock is up when dialUp is constructed and outlives it.
    NetworkManagerMock network;
    TDialUp dialUp;
};

TEST_F(DialUpTest, ListsAndEditsDialledProfilesOnly)
{
    QString user;
    EXPECT_EQ(dialUp.SetEntryUserName("åsa"), DialResult::Success);
    EXPECT_EQ(dialUp.GetEntryUserName(user), DialResult::Success);
    EXPECT_EQ(user, "åsa");
    EXPECT_EQ(dialUp.RenameEntryTo("Reserv"), DialResult::Success);
    dialUp.GetEntries();
    EXPECT_EQ(dialUp.Entries(), QStringList{"Reserv"});

    // The mock has this profile, but as a wired one, so it counts as no entry.
    dialUp.Entry = "Kabel";
    EXPECT_EQ(dialUp.DeleteEntry(), DialResult::NoSuchEntry);
}

TEST_F(DialUpTest, DialsInTheBackgroundAndHangsUp)
{
    dialUp.DialMode = TDialMode::dmAsync;
    dialUp.Language = TLanguage::Czech;
    QString status;
    QObject::connect(&dialUp, &TDialUp::OnAsyncEvent,
                     [&](DialState, DialResult, const QString& text) { status = text; });

    ASSERT_EQ(dialUp.Dial(), DialResult::Success);
    EXPECT_TRUE(eventually([&] { return status == "Spojeno"; }));
    EXPECT_EQ(active(), QStringList{"Mobilt Spojeno"});
    EXPECT_EQ(dialUp.HangUp(), DialResult::Success);
    EXPECT_EQ(active(), QStringList{});
}

TEST_F(DialUpTest, ALineThatDropsIsNotReportedAsConnected)
{
    network.control("/org/freedesktop/NetworkManager", "AddMethod",
                    {"org.freedesktop.NetworkManager", "ActivateConnection", "ooo", "o", "ret = '/gone'"});
    std::optional<DialResult> told;
    QObject::connect(&dialUp, &TDialUp::OnNotConnected, [&](DialResult error) { told = error; });
    EXPECT_EQ(dialUp.Dial(), DialResult::Dropped);
    EXPECT_EQ(told, DialResult::Dropped);
}

TEST(DialUp, ReachesTheSystemBusThatTheEnvironmentNamesNow)
{
    // Each round has a mock of its own: a bus connection kept from the first would still list
    // Första.
    for (const QString profile : {"Första", "Andra"}) {
        NetworkManagerMock network;
        network.addProfile(profile, "gsm");
        TDialUp dialUp;
        EXPECT_EQ(dialUp.GetEntries(), DialResult::Success);
        EXPECT_EQ(dialUp.Entries(), QStringList{profile});
    }
}

} // namespace orvand
