/*
 * Writes audit rows to an ordinary and a hidden log, each governed by a switch in the field
 * counters. Both entry points go through write, which asks for the current source, settles the
 * patient and shows failures, so that the callers' own work goes on. insertRow then adds the
 * columns common to both tables and finds a free time for the key. setAuditSource must have been
 * called first; until then nothing is logged.
 */
#include "core/audit/AuditLog.h"

#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/site/FieldCounters.h"
#include "core/util/Texts.h"
#include "orvand/orvand.h"
#include "platform/session/Workstation.h"

namespace orvand {
namespace {

std::function<AuditSource()> auditSource;

/// A missing switch is created, and on.
int logSwitch(Connection& db, const QString& name)
{
    // -1 means that the switch is missing, so it cannot serve as a setting.
    const int value = GetFieldCounter(db, name, "ONOFF");
    if (value != -1)
        return value;
    SetFieldCounter(db, name, "ONOFF", 1);
    return 1;
}

/// Rises at each call, so that the rows of one instant keep their order.
QDateTime nextInstant()
{
    static QDateTime last;
    const QDateTime now = QDateTime::currentDateTime();
    // Covers a clock that stands still or is less than a second behind. With the last row at .005,
    // two calls at .005 give .006 and .007. A clock set back further is followed, so times do not
    // run ahead of it for long.
    const bool sameInstant = last.isValid() && now <= last && now.secsTo(last) == 0;
    last = sameInstant ? last.addMSecs(1) : now;
    return last;
}

/// The time is part of the key, so a row that meets another workstation's moves on a millisecond.
void insertRow(const AuditSource& source, const QString& table, const QString& action, int patient,
               Params values)
{
    // Actions that share their first ten characters look the same in the log.
    values += Params{{"UNAME", source.userName.left(20)},
                     {"PATNR", patient},
                     {"UACTION", action.left(10)},
                     {"COMPNAME", GetClientComputerName().left(16)},
                     {"APP_NAME", source.programKind}};
    for (;;) {
        try {
            source.connection->insert(table, values + Params{{"LOGGDT", nextInstant()}});
            return;
        } catch (const DatabaseError& error) {
            // Only a taken key is tried again, with a later instant from nextInstant. Any other
            // error would recur endlessly, so it goes on to write.
            if (!error.isDuplicateKey())
                throw;
        }
    }
}

QString storedText(const AuditSource& source, QString text)
{
    // "Opened 'A'" under version 3.1 is stored as "Opened A v3.1".
    return (text.remove('\'').remove('"') + " v" + source.programVersion).left(100);
}

QString personalNumberOf(Connection& db, int patient)
{
    try {
        const QStringList found =
            db.texts("SELECT PERSONNR FROM KUNDER WHERE PATIENTNR = :nr", {{"nr", patient}});
        if (!found.isEmpty())
            return found.first().left(20);
    } catch (const DatabaseError&) {
        // The row matters more than the number in it.
    }
    // Also reached when the patient is not found.
    return "ERRORINGETPNR";
}

void write(const QString& logName, int patient, const std::function<void(const AuditSource&, int)>& work)
{
    const AuditSource source = auditSource ? auditSource() : AuditSource();
    // Without an open connection the call is dropped silently.
    if (!source.connection || !source.connection->isOpen())
        return;
    try {
        work(source, patient != 0 ? patient : source.activePatient);
    } catch (const Error& error) {
        ShowMessageText(failureText("Följande fel har uppstått:", error) + "\r\r- " + logName + " -");
    }
}

} // namespace

void setAuditSource(std::function<AuditSource()> source)
{
    auditSource = std::move(source);
}

void WriteLog(const QString& action, const QString& text, int patient)
{
    write("LOGG", patient, [&](const AuditSource& source, int number) {
        const QString cleaned = RemoveInvalidChars(text);
        // The switch has three outcomes: 1 writes here, 0 diverts the row to the hidden log, which
        // has its own switch, and other values write nothing.
        const int mode = logSwitch(*source.connection, "LOGG");
        if (mode == 0)
            WriteHiddenLog(action, cleaned, number);
        else if (mode == 1)
            insertRow(source, "LOGGTBL", action, number, {{"PRGPOS", storedText(source, cleaned)}});
    });
}

void WriteHiddenLog(const QString& action, const QString& text, int patient)
{
    write("HIDDENLOGG", patient, [&](const AuditSource& source, int number) {
        if (logSwitch(*source.connection, "HIDDENLOGG") == 1)
            insertRow(source, "HIDDENLOGGTBL", action, number,
                      {{"PERSNR", personalNumberOf(*source.connection, number)},
                       {"INFOTOLOGG", storedText(source, text)}});
    });
}

int LogProgramKind(int siteType)
{
    using enum TSiteIDType;
    // The number is an ordinal, so reordering TSiteIDType would change what is logged for a site.
    // Ordinals that no case names give 0.
    switch (static_cast<TSiteIDType>(siteType)) {
    case stDicom:
    case stSorel:
    case stSorelG3:
    case stOrvandG4:
        return 6;
    case stLumis:
    case stVexa:
    case stLumisG4:
    case stVexaG4:
        return 2;
    case stTarvo:
    case stGrenla:
    case stGrenlaG4:
    case stTarvoG4:
        return 1;
    default:
        return 0;
    }
}

} // namespace orvand
