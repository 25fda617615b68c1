/*
 * Keeps a list of connections and brings them back by two separate paths. suspend() marks and
 * closes the open ones, and reconnect() reopens just those marked. reconnectLost() leaves the
 * marked ones alone and tests the others. Both paths try through reopen() and report success
 * through announce(), which also runs the callback.
 */
#include "core/db/Reconnection.h"

#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"

#include <QCoreApplication>

namespace orvand {
namespace {

// The second call passes false, so there are at most two attempts and one question for each
// connection.
bool reopen(Connection& connection, bool mayAsk = true)
{
    try {
        connection.open();
        return true;
    } catch (const Error& error) {
        return mayAsk &&
               AskYesNoRaw(failureText("Databasanslutningen har avbrutits på ett felaktigt sätt!\rOch det "
                                       "automatiska återanslutningsförsöket resulterade i följande fel:",
                                       error) +
                           "\r\r" + TranslateText("Försöka ansluta igen?")) == Answer::Yes &&
               reopen(connection, false);
    }
}

} // namespace

void RestartTransaction(Connection& connection)
{
    connection.rollback();
}

Reconnection::Reconnection() : terminate([] { QCoreApplication::exit(1); }) {}

void Reconnection::watch(const QString& name, Connection& connection)
{
    // Only the address is kept, so the connection must be unwatched before it is destroyed.
    watched_.append({name, &connection});
}

void Reconnection::unwatch(const Connection& connection)
{
    watched_.removeIf([&](const Watched& each) { return each.connection == &connection; });
}

void Reconnection::suspend()
{
    for (Watched& each : watched_) {
        // The mark survives a second suspend(), which finds the connection already closed. One
        // that was closed from the start gets no mark and is not opened later.
        each.suspended = each.suspended || each.connection->isOpen();
        each.connection->close();
    }
}

void Reconnection::reconnect()
{
    int reconnected = 0;
    QString failures;
    for (Watched& each : watched_) {
        // Reads and clears the mark in one step, so a second reconnect() does not open the
        // connection again.
        if (!std::exchange(each.suspended, false))
            continue;
        if (reopen(*each.connection))
            ++reconnected;
        else
            failures += TranslateText("Det gick inte att återansluta") + ' ' + each.name +
                        "!\rConnectionString = " + each.connection->settings().toStringWithoutPassword() +
                        "\r\r";
    }
    if (!failures.isEmpty()) {
        ShowMessageText(TranslateText("Det gick inte att ansluta till databasen igen. Programmet avslutas.") +
                        "\r\r" + failures);
        // The default only asks the event loop to end and then returns here, so the return below
        // is needed to skip the announcement.
        terminate();
        return;
    }
    announce(reconnected);
}

void Reconnection::reconnectLost()
{
    int reconnected = 0;
    bool failed = false;
    for (Watched& each : watched_) {
        Connection& connection = *each.connection;
        // A closed connection counts as lost too, so one the user gave up on is tried again at the
        // next call. isAlive() is asked only of an open one.
        if (each.suspended || (connection.isOpen() && connection.isAlive()))
            continue;
        connection.close();
        // One that stays closed keeps the others from nothing; its next use asks again. The user is
        // asked once, since a server that is down fails them all.
        if (reopen(connection, !failed))
            ++reconnected;
        else
            failed = true;
    }
    if (reconnected > 0)
        announce(reconnected);
}

void Reconnection::announce(int reconnected)
{
    ShowMessageText(TranslateText("Programmet har återanslutit") + ' ' + QString::number(reconnected) + ' ' +
                    TranslateText("anslutningar till databasen. Kontrollera att ingen data förlorats."));
    // Calling an empty std::function throws, so a callback that was never set is passed over.
    if (frestoredatabaseconnectioncallbackfunktion)
        guarded("Det gick inte att starta om transaktionen!", frestoredatabaseconnectioncallbackfunktion);
}

} // namespace orvand
