/*
 * Keeps a statement and its bound values between runs and adds the master's current row at each
 * Open() or ExecSQL(). A move in the master therefore shows only after the next Open().
 */
#include "core/db/TUlvAdoQuery.h"

namespace orvand {

TUlvAdoQuery::TUlvAdoQuery(Connection& connection, QString sql, const TUlvAdoQuery* master)
    : connection_(connection), sql_(std::move(sql)), master_(master)
{
}

void TUlvAdoQuery::setSQL(QString sql)
{
    Close();
    sql_ = std::move(sql);
}

TUlvAdoQuery& TUlvAdoQuery::bind(const QString& name, const QVariant& value)
{
    // Removing the old value first keeps one entry per name, whatever its case.
    params_.removeIf([&](const Param& param) { return param.name.compare(name, Qt::CaseInsensitive) == 0; });
    params_.append({name, value});
    return *this;
}

Params TUlvAdoQuery::SetParamsFromMaster() const
{
    const Row* masterRow = master_ ? master_->current() : nullptr;
    return masterRow ? params_ + masterRow->toParams() : params_;
}

const Rows& TUlvAdoQuery::Open()
{
    // Closing first means that a failed read leaves no old rows behind.
    Close();
    if (!master_ || master_->current())
        rows_ = connection_.rows(sql_, SetParamsFromMaster());
    open_ = true;
    return rows_;
}

void TUlvAdoQuery::Close()
{
    rows_.clear();
    current_ = 0;
    open_ = false;
}

int TUlvAdoQuery::ExecSQL()
{
    // Unlike Open(), this also runs when the master has no row, with the bound values alone.
    rowsAffected_ = connection_.execute(sql_, SetParamsFromMaster());
    return rowsAffected_;
}

const Row* TUlvAdoQuery::current() const
{
    // setCurrent() takes any index, so the range is checked here. Open() and Close() invalidate
    // the pointer.
    return current_ >= 0 && current_ < rows_.size() ? &rows_.at(current_) : nullptr;
}

} // namespace orvand
