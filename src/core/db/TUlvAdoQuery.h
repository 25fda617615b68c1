#pragma once
// A statement that is kept and run again: its text, its parameters, its last rows and, for a detail
// query, the master whose current row supplies parameters. For a statement that runs once, the
// connection's own one-line calls are enough.

#include "platform/database/Connection.h"

namespace orvand {

class TUlvAdoQuery {
public:
    /// `master` must outlive this query.
    explicit TUlvAdoQuery(Connection& connection, QString sql = {}, const TUlvAdoQuery* master = nullptr);

    const QString& SQL() const { return sql_; }
    /// Closes the query.
    void setSQL(QString sql);
    /// A column of the same name in the master's current row takes precedence.
    TUlvAdoQuery& bind(const QString& name, const QVariant& value);

    /// Reads the rows anew and makes the first one current. There are none while the master has none.
    const Rows& Open();
    void Close();
    int ExecSQL();
    int RowsAffected() const { return rowsAffected_; }

    bool isOpen() const { return open_; }
    const Rows& rows() const { return rows_; }
    /// Null when there is no row.
    const Row* current() const;
    void setCurrent(qsizetype index) { current_ = index; }

private:
    Params SetParamsFromMaster() const;

    Connection& connection_;
    QString sql_;
    const TUlvAdoQuery* master_;
    Params params_;
    Rows rows_;
    qsizetype current_ = 0;
    int rowsAffected_ = 0;
    bool open_ = false;
};

} // namespace orvand
