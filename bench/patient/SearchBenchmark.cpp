// A name search among 200,000 patients, from the key press until the hits are painted.

#include "admin/patients/TFLocatePat.h"
#include "bench/BenchDatabase.h"
#include "bench/Benchmark.h"
#include "core/context/ModuleContext.h"
#include "core/site/SiteSettings.h"
#include "host/site/Site.h"
#include "platform/files/Files.h"

#include <QLineEdit>
#include <QTableView>

#include <libpq-fe.h>

namespace orvand {
namespace {

void addPatients(Connection& db)
{
    db.execute(
        "INSERT INTO KUNDER (PATIENTNR, EFTERNAMN, F_RNAMN, PERSONNR, TEL1) SELECT N, "
        "(ARRAY['Å','Lind','Berg','Sand','Ek','Öst','Holm','Sjö','Ny','Dahl','Wall','Hed','Nord'])[N % 13 + "
        "1] || "
        "(ARRAY['berg','gren','ström','qvist','lund','man','blad','din','by','fors','mark'])[N % 11 + 1], "
        "(ARRAY['Karin','Erik','Anna','Lars','Maria','Åke','Kim'])[N % 7 + 1], "
        "to_char(DATE '1940-01-01' + N % 30000, 'YYMMDD-') || to_char(N % 10000, 'FM0000'), '090-' || N "
        "FROM generate_series(1, 200000) AS N");
    db.execute("VACUUM ANALYZE KUNDER");
}

/// The window's own statement, with libpq's numbered parameters.
std::function<void()> libpqSearch(PGconn* peer, const PatientSearch& search)
{
    BoundStatement statement = bindParameters(search.sql(), search.params());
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
            PQexecParams(peer, sql, texts.size(), nullptr, texts.data(), nullptr, nullptr, 0), PQclear);
        if (PQntuples(result.get()) == 0)
            throw Error(QString("libpq found nobody. ") + PQerrorMessage(peer));
    };
}

const Benchmark search("patient.search", [] {
    Connection db(newDatabase());
    db.open();
    seedNewSite(db, {.userName = "bench", .password = "bench", .dataFolder = temporaryFolder()});
    addPatients(db);
    setSiteConnection(&db);
    ModuleContext context(db, db);
    TFLocatePat window(context, {});
    setSiteConnection(nullptr);
    window.show();
    QCoreApplication::processEvents();

    const PatientSearch typed{SearchField::Name, "lind"};
    auto* field = window.findChild<QLineEdit*>("nameField");
    auto* list = window.findChild<QTableView*>();
    const std::unique_ptr<PGconn, decltype(&PQfinish)> peer(PQconnectdb(db.settings().toString().toUtf8()),
                                                            PQfinish);
    return compareTimes(
        [&] {
            field->setText({});
            field->insert(typed.text);
            list->viewport()->repaint();
            if (list->model()->rowCount() == 0)
                throw Error("The window found nobody.");
        },
        libpqSearch(peer.get(), typed));
});

} // namespace
} // namespace orvand
