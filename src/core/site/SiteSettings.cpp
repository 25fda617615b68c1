/*
 * Serves the windows from one shared connection, which setSiteConnection must provide first. Reads
 * and writes of settings run inside guards that are handed a message text and ShowMessageText,
 * while drawing a number retries and then throws or comes back empty.
 */
#include "core/site/SiteSettings.h"

#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/site/FieldCounters.h"

namespace orvand {
namespace {

constexpr auto kReadFailure = "Det gick inte att hämta värdet!";
constexpr auto kWriteFailure = "Det gick inte att spara värdet!";
constexpr int kDrawAttempts = 3;

// Not owned here; null stands for a closed database.
Connection* siteConnection = nullptr;

Connection& site()
{
    if (!siteConnection)
        throw Error("Anslutningen till databasen är stängd.");
    return *siteConnection;
}

} // namespace

void setSiteConnection(Connection* connection)
{
    siteConnection = connection;
}

int GetCounterSetting(const QString& section, const QString& key)
{
    // The site is looked up inside the lambda, so a closed connection fails within the guard like
    // a failed query. The -1 is also what a missing row gives.
    return guardedValue(
        kReadFailure, -1, [&] { return GetFieldCounter(site(), section, key); }, ShowMessageText);
}

bool SetCounterSetting(const QString& section, const QString& key, int value, std::optional<int> shown)
{
    return guarded(
        kWriteFailure, [&] { SetFieldCounter(site(), section, key, value, shown); }, ShowMessageText);
}

QString GetTableSetting(const QString& key, const QString& fallback)
{
    return guardedValue(
        kReadFailure, fallback, [&] { return GetTableValue(site(), key, fallback); }, ShowMessageText);
}

bool SetTableSetting(const QString& key, const QString& value, const std::optional<QString>& shown)
{
    return guarded(
        kWriteFailure, [&] { SetTableValue(site(), key, value, shown); }, ShowMessageText);
}

int drawNumber(const QString& table, const QString& column)
{
    // An attempt waits for its turn in the server, so no pause is needed between two of them.
    for (int attempt = 1;; ++attempt) {
        try {
            return NextFieldCounter(site(), table, column);
        } catch (const Error& error) {
            // The first two failures are dropped and the third is reported with its own message. A
            // closed connection uses up the same three attempts.
            if (attempt == kDrawAttempts)
                throw Error("Det gick inte att hämta ett nytt nummer till " + table + ": " + error.message());
        }
    }
}

std::optional<int> increaseCounterField(const QString& table, const QString& column)
{
    // For callers that handle a missing number themselves: the error text is lost and only the
    // empty result tells of the failure.
    try {
        return drawNumber(table, column);
    } catch (const Error&) {
        return {};
    }
}

} // namespace orvand
