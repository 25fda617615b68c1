// A name search among 200,000 patients, from the key press until the hits are painted.

#include "admin/patients/TFLocatePat.h"
#include "bench/BenchDatabase.h"
#include "bench/Benchmark.h"
#include "bench/LibpqPeer.h"
#include "core/context/ModuleContext.h"
#include "core/site/SiteSettings.h"
#include "host/site/Site.h"
#include "platform/files/Files.h"

#include <QLineEdit>
#include <QTableView>

namespace orvand {
namespace {

void addPatients(Connection& db)
{
    // PostgreSQL arrays count from 1, hence the + 1 after each remainder. The remainders run
    // independently, which mixes the names: every thirteenth patient, about 15,400 in all, has a
    // surname that begins with Lind. Patient 1 is born on 2 January 1940 and gets the number
    // 400102-0001.
    db.execute(
        "INSERT INTO KUNDER (PATIENTNR, EFTERNAMN, F_RNAMN, PERSONNR, TEL1) SELECT N, "
        "(ARRAY['Å','Lind','Berg','Sand','Ek','Öst','Holm','Sjö','Ny','Dahl','Wall','Hed','Nord'])[N % 13 + "
        "1] || "
        "(ARRAY['berg','gren','ström','qvist','lund','man','blad','din','by','fors','mark'])[N % 11 + 1], "
        "(ARRAY['Karin','Erik','Anna','Lars','Maria','Åke','Kim'])[N % 7 + 1], "
        "to_char(DATE '1940-01-01' + N % 30000, 'YYMMDD-') || to_char(N % 10000, 'FM0000'), '090-' || N "
        "FROM generate_series(1, 200000) AS N");
    // Gives the planner statistics on the rows just loaded, for both sides alike.
    db.execute("VACUUM ANALYZE KUNDER");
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

    // Supplies both the text for the field and the peer's statement, so the two sides look for the
    // same name.
    const PatientSearch typed{SearchField::Name, "lind"};
    // The name must match the one set in the window, as findChild returns null otherwise.
    auto* field = window.findChild<QLineEdit*>("nameField");
    auto* list = window.findChild<QTableView*>();
    return compareTimes(
        [&] {
            // Without this the second round would add to the first and search for lindlind.
            field->setText({});
            field->insert(typed.text);
            // repaint paints at once instead of posting an event, so the painting falls within the
            // measured time.
            list->viewport()->repaint();
            if (list->model()->rowCount() == 0)
                throw Error("The window found nobody.");
        },
        libpqQuery(db.settings(), typed.sql(), typed.params()));
});

} // namespace
} // namespace orvand
