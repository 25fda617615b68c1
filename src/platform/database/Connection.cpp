#include "platform/database/Connection.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace orvand {
namespace {

// Two connections of one thread can wait for each other's row locks, which only a time-out ends.
constexpr auto kOptions = "connect_timeout=5;tcp_user_timeout=20000;application_name=orvand;"
                          "options='-c lock_timeout=5s -c client_min_messages=error -c jit=off "
                          "-c standard_conforming_strings=on'";

/// What libpq is told, beside the fixed options. A verified connection checks the certificate's chain
/// and the name that was connected to.
QString tlsOptions(const ConnectionSettings& settings)
{
    using enum ConnectionSettings::Tls;
    switch (settings.tls()) {
    case None:
        return {};
    case Offered:
        return ";sslmode=prefer";
    case Verified:
        break;
    }
    QString ca = settings.caFile;
    return ";sslmode=verify-full;sslrootcert='" + ca.replace('\\', "\\\\").replace('\'', "\\'") + '\'';
}

/// Why a verified connection was refused, in the user's words; empty when it was something else. libpq
/// words its reasons in the workstation's language, so both of the languages that a site may run
/// in are recognised; the certificate check's own reason comes from OpenSSL, in English.
QString tlsRefusal(const ConnectionSettings& settings, const QString& problem)
{
    if (settings.tls() != ConnectionSettings::Tls::Verified)
        return {};
    const struct {
        std::initializer_list<const char*> signs;
        const char* reason;
        const QString& detail;
    } reasons[] = {
        {{"does not support SSL", "SSL stöds inte av servern"},
         "Servern %1 erbjuder ingen krypterad anslutning (TLS), och inställningarna tillåter inte en "
         "okrypterad anslutning.",
         settings.host},
        {{"does not match host name", "matchar inte värdnamn"},
         "Serverns certifikat gäller inte för namnet %1. Ange serverns namn som det står i certifikatet.",
         settings.host},
        {{"root certificate", "root-certifikat"}, "CA-certifikatet %1 kan inte läsas.", settings.caFile},
        // Only the check of the server's certificate: a message about this workstation's own
        // certificate, which a server may ask for, is libpq's to tell.
        {{"certificate verify failed"},
         "Serverns certifikat kunde inte kontrolleras mot CA-certifikatet %1: det är inte utfärdat av den CA "
         "som inställningarna anger, eller inte längre giltigt.",
         settings.caFile},
    };
    for (const auto& [signs, reason, detail] : reasons) {
        for (const char* sign : signs) {
            if (problem.contains(QString::fromUtf8(sign)))
                return QString(reason).arg(detail);
        }
    }
    return {};
}

DatabaseError notConnected()
{
    return {"Anslutningen till databasen är stängd.", "08003"};
}

/// A read that could not be sent again: the connection is back, but the work around it is not.
DatabaseError readCut()
{
    return {"Anslutningen till databasen bröts och är öppen igen. Försök en gång till.", "08006"};
}

/// The server's words for a lost connection are English and say nothing of the change.
DatabaseError changeLost()
{
    return {"Anslutningen till databasen bröts innan ändringarna hade sparats.", "08007"};
}

/// The server's first line only: the later ones quote the statement and its values.
DatabaseError errorFrom(const QSqlError& error, bool connectionLost)
{
    const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    DatabaseError found(text.section('\n', 0, 0).trimmed(),
                        connectionLost ? "08006" : error.nativeErrorCode());
    return found.isLockTimeout() ? DatabaseError(lockedElsewhereText(), found.sqlState()) : found;
}

bool onlyReads(const QString& sql)
{
    static const QRegularExpression select(R"(\A[\s(]*(SELECT|WITH|SHOW|EXPLAIN)\b)",
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression writes(R"(\b(INSERT|UPDATE|DELETE|FOR\s+SHARE|pg_advisory_xact_lock)\b)",
                                           QRegularExpression::CaseInsensitiveOption);
    return select.match(sql).hasMatch() && !writes.match(sql).hasMatch();
}

bool changesData(const QString& sql)
{
    static const QRegularExpression changes(R"(\b(INSERT|UPDATE|DELETE|MERGE|TRUNCATE)\b)",
                                            QRegularExpression::CaseInsensitiveOption);
    return changes.match(sql).hasMatch();
}

Rows readRows(QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    const int count = record.count();
    auto columns = std::make_shared<QStringList>();
    for (int column = 0; column < count; ++column)
        *columns << record.fieldName(column).toUpper();

    Rows rows;
    rows.reserve(query.size());
    while (query.next()) {
        QVariantList values;
        values.reserve(count);
        for (int column = 0; column < count; ++column)
            values.append(query.value(column));
        rows.emplaceBack(columns, std::move(values));
    }
    return rows;
}

/// `pattern` once for each column, with the column's name for %1.
QString listOf(const Params& columns, const QString& pattern, const QString& separator = ", ")
{
    QStringList parts;
    for (const Param& column : columns)
        parts << pattern.arg(sqlIdentifier(column.name));
    parts.removeDuplicates();
    return parts.join(separator);
}

QString insertStatement(const QString& table, const Params& values)
{
    return "INSERT INTO " + sqlIdentifier(table) + " (" + listOf(values, "%1") + ") VALUES (" +
           listOf(values, ":%1") + ')';
}

} // namespace

QString lockedElsewhereText()
{
    return QStringLiteral("Uppgifterna ändras just nu på en annan arbetsstation och kan sparas först när de "
                          "har sparats där.");
}

Connection::Connection(ConnectionSettings settings, Mode mode) : settings_(std::move(settings)), mode_(mode)
{
}

Connection::~Connection()
{
    close();
}

void Connection::setSettings(ConnectionSettings settings)
{
    close();
    settings_ = std::move(settings);
}

void Connection::open()
{
    if (isOpen())
        return;
    close();
    if (settings_.tls() == ConnectionSettings::Tls::Verified && settings_.caFile.isEmpty())
        throw DatabaseError(
            QString("Inget CA-certifikat är angivet för servern %1. Utan det kan servern inte "
                    "kontrolleras, och anslutningen görs inte.")
                .arg(settings_.host),
            "08004");
    database_ = QSqlDatabase::addDatabase("QPSQL", QUuid::createUuid().toString());
    database_.setHostName(settings_.host);
    database_.setPort(settings_.port);
    database_.setDatabaseName(settings_.database);
    database_.setConnectOptions(kOptions + tlsOptions(settings_));
    if (!database_.open(settings_.user, settings_.password)) {
        DatabaseError error = errorFrom(database_.lastError(), true);
        if (const QString refusal = tlsRefusal(settings_, error.what()); !refusal.isEmpty())
            error = DatabaseError(refusal, "08004");
        close();
        throw error;
    }
    lost_ = false;
    applyRefusal();
}

void Connection::refuseWrites(const QString& message)
{
    refusal_ = message;
    if (isOpen())
        applyRefusal();
}

void Connection::applyRefusal()
{
    if (!refusal_.isEmpty())
        command("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
}

void Connection::close()
{
    workLost_ = workLost_ || inTransaction_;
    endTransaction();
    const QString name = database_.connectionName();
    if (name.isEmpty())
        return;
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

bool Connection::isOpen() const
{
    return database_.isOpen();
}

bool Connection::isAlive()
{
    try {
        command("SELECT 1");
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

void Connection::command(const QString& sql)
{
    if (!isOpen())
        throw notConnected();
    QSqlQuery query(database_);
    if (!query.exec(sql)) {
        lost_ = lost_ || !isOpen();
        throw errorFrom(query.lastError(), !isOpen());
    }
}

void Connection::begin()
{
    if (!isOpen() && lost_ && whenLost)
        whenLost(*this);
    try {
        command("BEGIN");
    } catch (const DatabaseError& error) {
        meetLostServer(error);
        // Nothing has been done yet, so the work may as well begin on a new connection.
        if (!isOpen())
            throw notConnected();
        command("BEGIN");
    }
    inTransaction_ = true;
    // Only a standing transaction leaves work for a later commit to answer for.
    workLost_ = workLost_ && mode_ == Mode::Standing;
}

void Connection::allowChange(const QString& sql)
{
    if (!changesData(sql))
        return;
    // A standing connection begins its transaction with this statement.
    const bool inTransaction = bookkeeping_ == 0 && (inTransaction_ || mode_ == Mode::Standing);
    if (beforeWriting && !(inTransaction_ && changed_)) {
        beforeWriting(inTransaction);
        changed_ = inTransaction;
    }
    // Also where nobody is asked before writing: a lost server then takes these changes with it.
    holdsChanges_ = holdsChanges_ || inTransaction;
}

void Connection::endTransaction()
{
    inTransaction_ = false;
    changed_ = false;
    holdsChanges_ = false;
    guards_ = 0;
    ++generation_;
}

void Connection::meetLostServer(const DatabaseError& error)
{
    if (isOpen() && !error.isConnectionLost())
        throw error;
    // The server is gone, whatever the driver still believes.
    close();
    lost_ = true;
    if (whenLost)
        whenLost(*this);
}

void Connection::commandInWork(const QString& sql)
{
    try {
        command(sql);
    } catch (const DatabaseError& error) {
        meetLostServer(error);
        // The transaction went with the server, and the work done in it.
        throw changeLost();
    }
}

Connection::Result Connection::run(const QString& sql, const Params& params, bool again)
{
    const BoundStatement statement = bindParameters(sql, params);
    if (!isOpen() && lost_ && whenLost)
        whenLost(*this);
    if (!isOpen())
        throw notConnected();
    if (!refusal_.isEmpty() && !onlyReads(sql))
        throw DatabaseError(refusal_, "25006");
    allowChange(sql);
    // A standing transaction that is lost stays lost for its commit; a guarded piece of work would
    // go on without its guard.
    const bool mayRepeat =
        again && onlyReads(sql) && (!inTransaction_ || (mode_ == Mode::Standing && guards_ == 0));
    const bool changes = !onlyReads(sql) || (inTransaction_ && holdsChanges_);
    try {
        return runOpen(sql, statement);
    } catch (const DatabaseError& error) {
        meetLostServer(error);
        if (mayRepeat && isOpen())
            return run(sql, params, false);
        throw changes ? changeLost() : isOpen() ? readCut() : notConnected();
    }
}

Connection::Result Connection::runOpen(const QString& sql, const BoundStatement& statement)
{
    const bool begins = mode_ == Mode::Standing && !inTransaction_ && !onlyReads(sql);
    if (begins)
        begin();
    // Without a savepoint a failed statement would abort the transaction and all the work in it.
    if (inTransaction_)
        command("SAVEPOINT one_statement");

    QSqlQuery query(database_);
    if (!send(query, statement)) {
        const DatabaseError error = errorFrom(query.lastError(), !isOpen());
        if (begins)
            discard();
        else if (inTransaction_ && isOpen() && !error.isConnectionLost())
            command("ROLLBACK TO one_statement; RELEASE one_statement");
        throw error;
    }
    Result result{query.isSelect() ? readRows(query) : Rows(), query.numRowsAffected()};
    if (inTransaction_)
        command("RELEASE one_statement");
    return result;
}

bool Connection::send(QSqlQuery& query, const BoundStatement& statement)
{
    if (statement.values.isEmpty())
        return query.exec(statement.sql);
    if (!query.prepare(statement.sql))
        return false;
    for (const QVariant& value : statement.values)
        query.addBindValue(value);
    return query.exec();
}

int Connection::execute(const QString& sql, const Params& params)
{
    return run(sql, params).rowsAffected;
}

Rows Connection::rows(const QString& sql, const Params& params)
{
    return run(sql, params).rows;
}

std::optional<Row> Connection::row(const QString& sql, const Params& params)
{
    const Rows all = rows(sql, params);
    return all.isEmpty() ? std::nullopt : std::optional(all.first());
}

QVariant Connection::scalar(const QString& sql, const Params& params)
{
    const std::optional<Row> first = row(sql, params);
    return first ? first->at(0) : QVariant();
}

QList<int> Connection::integers(const QString& sql, const Params& params)
{
    QList<int> column;
    for (const Row& each : rows(sql, params))
        column << each.at(0).toInt();
    return column;
}

QStringList Connection::texts(const QString& sql, const Params& params)
{
    QStringList column;
    for (const Row& each : rows(sql, params))
        column << each.at(0).toString();
    return column;
}

void Connection::insert(const QString& table, const Params& values)
{
    execute(insertStatement(table, values), values);
}

int Connection::update(const QString& table, const Params& values, const Params& key)
{
    // A column may be both assigned and part of the key.
    Params all = values;
    for (const Param& column : key)
        all.append({"key_" + column.name, column.value});
    return execute("UPDATE " + sqlIdentifier(table) + " SET " + listOf(values, "%1 = :%1") + " WHERE " +
                       listOf(key, "%1 = :key_%1", " AND "),
                   all);
}

void Connection::upsert(const QString& table, const Params& values, const Params& key)
{
    const QString action = values.isEmpty() ? "NOTHING" : "UPDATE SET " + listOf(values, "%1 = EXCLUDED.%1");
    execute(insertStatement(table, values + key) + " ON CONFLICT (" + listOf(key, "%1") + ") DO " + action,
            values + key);
}

int Connection::remove(const QString& table, const Params& key)
{
    return execute("DELETE FROM " + sqlIdentifier(table) + " WHERE " + listOf(key, "%1 = :%1", " AND "), key);
}

void Connection::commit()
{
    // A standing transaction may have stood for long since its first change was let through. Refused,
    // the next change asks again, and so does every later commit of what the transaction holds. The
    // check may also be what finds the server gone, and the work with it.
    if (beforeWriting && inTransaction_ && holdsChanges_ && mode_ == Mode::Standing && !workLost_) {
        changed_ = false;
        beforeWriting(true);
        changed_ = inTransaction_;
    }
    if (workLost_) {
        rollback();
        throw changeLost();
    }
    if (!inTransaction_)
        return;
    endTransaction();
    commandInWork("COMMIT");
}

void Connection::rollback()
{
    workLost_ = false;
    discard();
}

void Connection::discard()
{
    if (!inTransaction_)
        return;
    endTransaction();
    try {
        command("ROLLBACK");
    } catch (const DatabaseError&) {
        close();
    }
}

} // namespace orvand
