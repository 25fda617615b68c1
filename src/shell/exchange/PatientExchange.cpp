/*
 * Moves patient details between the KUNDER table, the exchange file and register replies, and
 * looks a patient up by personal number. An import turns the file's items into typed columns, a
 * register reply brings its own, and both end in writePatient, which checks the user's rights
 * before it updates or inserts. An export goes the other way, from a loaded row through text to
 * the file. The two file functions show their failures and report them in the return value, while
 * the lookup and the register path let errors reach the caller.
 */
#include "shell/exchange/PatientExchange.h"

#include "core/context/ModuleContext.h"
#include "core/db/Catalogue.h"
#include "core/patients/Patient.h"
#include "core/patients/RegisterReply.h"
#include "core/prompts/Prompts.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "platform/Error.h"
#include "platform/database/Connection.h"
#include "platform/database/SqlText.h"
#include "platform/files/Files.h"
#include "shell/exchange/PatientXml.h"

#include <QFileInfo>

namespace orvand {

namespace {

int newPatientNumber(Connection& db)
{
    // A sender may have added patients under numbers of its own, which the counter knows nothing of.
    int number = 0;
    // Draws again for as long as the number belongs to somebody: with 41 and 42 taken, 43 is
    // returned.
    do
        number = drawNumber("Kunder", "patientnr");
    while (loadPatient(db, number));
    return number;
}

// Takes the columns by value because an insert adds PATIENTNR to them. A patientNr of 0 means a
// new patient; any other number that matches no row is kept, and the patient is inserted under it.
int writePatient(const ModuleContext& context, int patientNr, Params columns)
{
    requireWriter(context);
    Connection& db = context.ownConnection;
    if (patientNr != 0 && db.update("KUNDER", columns, {{"PATIENTNR", patientNr}}) > 0)
        return patientNr;
    // Comes after the update, so that existing patients can still be changed where adding new ones
    // is forbidden.
    if (context.startup.noAddPatients)
        throw Error(TranslateText("Nya patienter får inte läggas till."));
    const int number = patientNr != 0 ? patientNr : newPatientNumber(db);
    columns.append({"PATIENTNR", number});
    db.insert("KUNDER", columns);
    return number;
}

// The type names are PostgreSQL's own, so a varchar arrives as "character varying" and is caught
// by the prefix "char". Text keeps its spaces. For the other types blank text gives an empty
// QVariant, and text that cannot be parsed throws with the column's name.
QVariant valueFromText(const QString& column, const QString& sqlType, const QString& text)
{
    if (sqlType.startsWith("char") || sqlType == "text")
        return text;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (sqlType == "date" || sqlType.startsWith("timestamp")) {
        // A date column drops the time of day: 2024-03-05T14:30:00 is stored as 2024-03-05.
        if (const auto moment = QDateTime::fromString(trimmed, Qt::ISODate); moment.isValid())
            return sqlType == "date" ? QVariant(moment.date()) : QVariant(moment);
    } else if (sqlType.contains("int")) {
        if (const auto number = parseInt(trimmed))
            return *number;
    } else if (const auto number = parseDecimal(trimmed)) {
        return *number;
    }
    throw Error(column + ": " + TranslateText("Ogiltigt värde") + " '" + text + "'");
}

Params columnsFromItems(Connection& db, const QMap<QString, QString>& items, bool isNewPatient)
{
    Params columns;
    // System columns have negative numbers, and dropped columns keep their entry in pg_attribute,
    // so both must be filtered out. The loop goes through the table's columns and not the file's
    // items, so an item that names no column is ignored instead of breaking the statement.
    const Rows known =
        db.rows("SELECT attname::text AS NAME, atttypid::regtype::text AS TYPE FROM pg_attribute "
                "WHERE attrelid = 'KUNDER'::regclass AND attnum > 0 AND NOT attisdropped");
    for (const Row& column : known) {
        const QString name = column.text("NAME").toUpper();
        // Only the lock dialogs, with a signature code, change a patient's lock.
        const bool isProtected = name == "PATIENTNR" || (name == "PATLOCKED" && !isNewPatient);
        if (items.contains(name) && !isProtected)
            columns.append({name, valueFromText(name, column.text("TYPE"), items[name])});
    }
    return columns;
}

QString textOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return formatDate(value.toDate());
    if (value.typeId() == QMetaType::QDateTime)
        return formatDateTime(value.toDateTime());
    return value.typeId() == QMetaType::Double ? formatDecimal(value.toDouble()) : value.toString();
}

void showExchangeFailure(const QString& sentence, const QString& personalNumber, const std::exception& error)
{
    ShowError(TranslateText(sentence) + ' ' + personalNumber + "!\r\r" + errorText(error));
}

} // namespace

void requireWriter(const ModuleContext& context)
{
    if (context.isReadOnly() || context.isSecurityUser())
        throw Error(TranslateText("Användaren saknar skrivrättighet."));
}

std::optional<int> UpdatePatientFromXML(const ModuleContext& context, const QString& fileName)
{
    // Declared outside the try so that the message can name the patient; it is still empty when
    // the file could not be read.
    QString personalNumber;
    try {
        const auto items = readPatientXml(readFile(fileName));
        personalNumber = items.value("PERSONNR");
        if (personalNumber.trimmed().isEmpty())
            return {};
        Connection& db = context.ownConnection;
        // MIN settles on the lowest number when several rows share the personal number. A result
        // of 0 means a new patient, which also lets columnsFromItems accept PATLOCKED.
        const int patientNr = db.integer("SELECT MIN(PATIENTNR) FROM KUNDER WHERE PERSONNR = :personnr",
                                         {{"personnr", personalNumber}});
        return writePatient(context, patientNr, columnsFromItems(db, items, patientNr == 0));
    } catch (const std::exception& error) {
        showExchangeFailure("Det gick inte att uppdatera/lägga till", personalNumber, error);
        return {};
    }
}

bool ExportPatientToXML(const ModuleContext& context, int patientNr, const QString& fileName)
{
    QString personalNumber;
    try {
        const auto patient = loadPatient(context.hostConnection, patientNr);
        if (!patient)
            return false;
        personalNumber = patient->personalNumber;
        QList<std::pair<QString, QString>> items;
        for (const QString& column : patient->row.columns()) {
            // Null columns are left out, so importing the file later leaves those columns of the
            // patient untouched.
            if (!patient->row.isNull(column))
                items.append({column, textOf(patient->row.value(column))});
        }
        const QByteArray old = QFileInfo::exists(fileName) ? readFile(fileName) : QByteArray();
        replaceOwnFile(fileName, writePatientXml(items, old));
        return true;
    } catch (const std::exception& error) {
        showExchangeFailure("Det gick inte att exportera XML-data på", personalNumber, error);
        return false;
    }
}

int GetPatientNr(Connection& db, const QString& personalNumber)
{
    const QString number = hyphenatedNumber(personalNumber);
    if (!isWholePersonalNumber(number))
        return 0;
    const auto patientsLike = [&db](const QString& pattern) {
        return db.integers("SELECT PATIENTNR FROM KUNDER WHERE PERSONNR LIKE :pattern",
                           {{"pattern", pattern}});
    };
    // The leading % finds numbers stored with a century when the given one has none: 121212-1212
    // matches both 19121212-1212 and 20121212-1212, and the answer is then -2.
    QList<int> found = patientsLike('%' + escapeLike(number));
    // The site may store no centuries. One who is stored with another century is another person.
    constexpr qsizetype withCentury = 13;
    // Thirteen characters are eight digits, a hyphen and four digits; mid(2) drops the century.
    // This pattern has no leading %, so 19121212-1212 is tried as exactly 121212-1212 and does not
    // find 18121212-1212.
    if (found.isEmpty() && number.size() == withCentury)
        found = patientsLike(escapeLike(number.mid(2)));
    return found.size() == 1 ? found.first() : -int(found.size());
}

int storeRegisterReply(const ModuleContext& context, const RegisterReply& reply, int patientNr)
{
    reply.requireWholeNumber();
    const auto stored = loadPatient(context.ownConnection, patientNr);
    Params columns =
        reply.patientColumns(RegisterReply::Target::PatientRow, stored ? stored->firstName : QString(),
                             PersonalNumberRules::load());
    // PostgreSQL refuses a string longer than its column, which would fail the whole write. Text
    // is therefore cut in place: 34 characters for a column of 30 keep their first 30.
    const auto widths = columnWidths(context.ownConnection, "KUNDER");
    for (Param& column : columns) {
        if (column.value.typeId() == QMetaType::QString && widths.contains(column.name))
            column.value = column.value.toString().left(widths[column.name]);
    }
    return writePatient(context, patientNr, columns);
}

} // namespace orvand
