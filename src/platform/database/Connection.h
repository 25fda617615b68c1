#pragma once
// One connection to PostgreSQL, used from the thread that opened it. Statements take named
// parameters (`:name`), and a failing one throws DatabaseError and leaves earlier work intact.
// The object holds all of its state itself, so the host can lend its connection to the module.

#include "platform/database/ConnectionSettings.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Row.h"
#include "platform/database/SqlText.h"

#include <QScopeGuard>
#include <QSqlDatabase>

#include <functional>

class QSqlQuery;

namespace orvand {

class Connection {
public:
    enum class Mode {
        /// Each statement is committed at once, unless a Transaction is running.
        AutoCommit,
        /// The first write begins a transaction, which stands until commit() or rollback().
        Standing,
    };

    /// Does not connect yet.
    explicit Connection(ConnectionSettings settings = {}, Mode mode = Mode::AutoCommit);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const ConnectionSettings& settings() const { return settings_; }
    /// Closes the connection.
    void setSettings(ConnectionSettings settings);

    /// Does nothing when open. Gives up within seconds on a server that does not answer.
    void open();
    /// Uncommitted work is lost.
    void close();
    /// False also after a statement has found that the server is gone.
    bool isOpen() const;
    /// Asks the server.
    bool isAlive();

    /// Called by a statement that finds the server gone, to connect anew. A read is then sent again,
    /// unless it belonged to a guarded piece of work; anything else still fails, since it may or may
    /// not have been done.
    std::function<void(Connection&)> whenLost;

    /// Called before data is changed: before a change outside a transaction, before the first change
    /// in one, and before a standing transaction with changes is committed. It is told whether the
    /// change belongs to a transaction, which a single row of a log or a counter does not. What it
    /// throws stops the change and leaves the work as it was.
    std::function<void(bool inTransaction)> beforeWriting;

    /// Runs `work` as the site's bookkeeping (counters, switches, stored settings), which no user's
    /// rights govern: beforeWriting is told that its changes belong to no transaction, so that a user
    /// who may not write still gets numbers and leaves rows in the audit log.
    template <typename Work>
    decltype(auto) asBookkeeping(Work&& work)
    {
        ++bookkeeping_;
        const auto restore = qScopeGuard([this] { --bookkeeping_; });
        return work();
    }

    /// From now on, also after reconnecting, a statement that writes throws DatabaseError with this
    /// message before it is sent, and the server refuses whatever slips past that test.
    void refuseWrites(const QString& message);

    /// Gives the number of rows affected.
    int execute(const QString& sql, const Params& params = {});
    Rows rows(const QString& sql, const Params& params = {});
    /// The first row.
    std::optional<Row> row(const QString& sql, const Params& params = {});
    bool exists(const QString& sql, const Params& params = {}) { return row(sql, params).has_value(); }
    /// The first column of the first row; null, 0 or "" when there is none.
    QVariant scalar(const QString& sql, const Params& params = {});
    int integer(const QString& sql, const Params& params = {}) { return scalar(sql, params).toInt(); }
    QString text(const QString& sql, const Params& params = {}) { return scalar(sql, params).toString(); }
    /// The first column of every row.
    QList<int> integers(const QString& sql, const Params& params = {});
    QStringList texts(const QString& sql, const Params& params = {});

    /// In these four the parameters' names are column names.
    void insert(const QString& table, const Params& values);
    int update(const QString& table, const Params& values, const Params& key);
    /// `key` must be the table's primary key.
    void upsert(const QString& table, const Params& values, const Params& key);
    int remove(const QString& table, const Params& key);

    /// True while there is uncommitted work.
    bool inTransaction() const { return inTransaction_; }
    /// Throws unless the work is safely stored, also when it went with a lost connection.
    void commit();
    /// Never throws: a connection that cannot roll back has lost the work already.
    void rollback();

private:
    friend class Transaction;
    struct Result {
        Rows rows;
        int rowsAffected = 0;
    };

    /// `again`: a read that met a lost server may be sent once more after reconnecting.
    Result run(const QString& sql, const Params& params, bool again = true);
    Result runOpen(const QString& sql, const BoundStatement& statement);
    static bool send(QSqlQuery& query, const BoundStatement& statement);
    void command(const QString& sql);
    /// Throws `error` unless it tells of a lost server; else closes, and lets whenLost connect anew.
    void meetLostServer(const DatabaseError& error);
    /// For a statement of a transaction under way: a lost server is told as work lost.
    void commandInWork(const QString& sql);
    void begin();
    void discard();
    void endTransaction();

    void applyRefusal();
    void allowChange(const QString& sql);

    ConnectionSettings settings_;
    Mode mode_;
    /// Empty while writes are allowed.
    QString refusal_;
    QSqlDatabase database_;
    bool inTransaction_ = false;
    bool workLost_ = false;
    /// The server went away under a statement, rather than the connection being closed.
    bool lost_ = false;
    /// The running transaction has changed data, and beforeWriting has let it.
    bool changed_ = false;
    /// The running transaction holds changes, whether or not a later check refused them.
    bool holdsChanges_ = false;
    int guards_ = 0;
    int bookkeeping_ = 0;
    /// Counts ended transactions, so that a guard can tell that its own is over.
    int generation_ = 0;
};

} // namespace orvand
