#pragma once
// The peer of the database figures: a window's own statement, run through libpq alone.

#include "platform/database/Connection.h"

#include <libpq-fe.h>

namespace orvand {

/// Connects now; each call of the result runs the statement, with libpq's numbered parameters.
inline std::function<void()> libpqQuery(const ConnectionSettings& settings, const QString& text,
                                        const Params& params)
{
    const std::shared_ptr<PGconn> peer(PQconnectdb(settings.toString().toUtf8()), PQfinish);
    BoundStatement statement = bindParameters(text, params);
    std::vector<QByteArray> values;
    for (const QVariant& value : std::as_const(statement.values)) {
        values.push_back(value.toString().toUtf8());
        statement.sql.replace(statement.sql.indexOf('?'), 1, '$' + QString::number(values.size()));
    }
    return [peer, sql = statement.sql.toUtf8(), values] {
        std::vector<const char*> texts;
        for (const QByteArray& value : values)
            texts.push_back(value.constData());
        const std::unique_ptr<PGresult, decltype(&PQclear)> result(
            PQexecParams(peer.get(), sql, texts.size(), nullptr, texts.data(), nullptr, nullptr, 0), PQclear);
        if (PQntuples(result.get()) == 0)
            throw Error(QString("libpq found nothing. ") + PQerrorMessage(peer.get()));
    };
}

} // namespace orvand
