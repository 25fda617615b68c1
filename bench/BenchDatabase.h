#pragma once
// An empty database on the server that scripts/bench starts.

#include "platform/database/Connection.h"

#include <QUuid>

namespace orvand {

inline ConnectionSettings newDatabase()
{
    ConnectionSettings settings{
        .host = qEnvironmentVariable("ORVAND_TEST_PGHOST"), .database = "postgres", .user = "postgres"};
    Connection server(settings);
    server.open();
    settings.database = "bench_" + QUuid::createUuid().toString(QUuid::Id128);
    server.execute("CREATE DATABASE " + settings.database);
    return settings;
}

} // namespace orvand
