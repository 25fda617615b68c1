// The picture report over 1,000,000 picture rows, from the click until its first page is painted and it
// has asked whether to go on.

#include "archive/Archive.h"
#include "bench/BenchDatabase.h"
#include "bench/Benchmark.h"
#include "bench/LibpqPeer.h"
#include "core/prompts/DialogPrompts.h"
#include "core/site/SiteSettings.h"
#include "host/site/Site.h"
#include "imaging/codecs/PictureFiles.h"
#include "output/reports/ReportWindow.h"
#include "output/reports/TRapbild.h"
#include "platform/files/Files.h"
#include "records/store/PictureCatalog.h"

#include <QEventLoop>
#include <QPushButton>

namespace orvand {
namespace {

class Declining : public DialogPrompts {
    Answer message(const MessagePrompt&) override { return Answer::No; }
};

/// 50,000 patients with 20 pictures each. Only the first few pages have their files.
void addPictures(Connection& db)
{
    db.execute("INSERT INTO KUNDER (PATIENTNR, EFTERNAMN, F_RNAMN, FODELSEDAG) "
               "SELECT N, 'Berg', 'Kim', DATE '1940-01-01' + N % 30000 FROM generate_series(1, 50000) AS N");
    db.execute("INSERT INTO PATBILDER (PATIENTNR, LOPNR, KATEGORI, BILDNAMN, BILDKATALOG, DATUM) "
               "SELECT P, N, 1 + N % 6, P || '_' || N || '.jpg', 1, DATE '2010-01-01' + (P + N) % 5000 "
               "FROM generate_series(1, 50000) AS P, generate_series(1, 20) AS N");
    db.execute("VACUUM ANALYZE");

    QImage picture(680, 480, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    const QString folder = PictureCatalog(db).standardDirectory()->path;
    for (const QString& name : db.texts("SELECT BILDNAMN FROM PATBILDER WHERE PATIENTNR <= 15"))
        SaveGraphicFile(picture, folder + name);
}

const Benchmark pictures("report.pictures", [] {
    Connection db(newDatabase());
    db.open();
    seedNewSite(db, {.userName = "bench", .password = "bench", .dataFolder = temporaryFolder()});
    addPictures(db);
    setSiteConnection(&db);
    Declining prompts;
    PromptService* usual = setPromptService(&prompts);
    const auto restore = qScopeGuard([usual] {
        setPromptService(usual);
        setSiteConnection(nullptr);
    });

    ModuleContext context(db, db);
    Archive archive(context);
    ReportWindow window(archive, std::make_unique<TRapbild>(context));
    window.show();
    QCoreApplication::processEvents();

    auto* grid = window.findChild<ThumbnailGrid*>();
    // The least that any report over these pictures must ask the server: how many rows there are, and
    // the first page of them by their key.
    const auto page = libpqQuery(db.settings(),
                                 "SELECT * FROM PATBILDER ORDER BY PATIENTNR, LOPNR, KATEGORI LIMIT 100", {});
    const auto total = libpqQuery(db.settings(), "SELECT COUNT(*) FROM PATBILDER", {});
    return compareTimes(
        [&] {
            window.findChild<QPushButton*>("createReportButton")->click();
            if (grid->items().size() != 100)
                throw Error("The report has no first page.");
            while (!grid->isSettled())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            grid->viewport()->repaint();
        },
        [&] {
            page();
            total();
        });
});

} // namespace
} // namespace orvand
