/*
 * Lists, searches, edits and imports post codes with their towns in the table POS, which has no
 * key. A row is therefore found by its code and town together, with rowParams() and sameRow used
 * as a pair. add(), edit() and remove() commit at once instead of waiting for the page to be
 * saved. importFile() asks first, then reads the file in either encoding and hands its lines to
 * importPostCodes(), which inserts the unknown pairs in one transaction.
 */
#include "admin/settings/PostCodesPage.h"

#include "admin/register/ListPage.h"
#include "admin/register/ReadOnlyView.h"
#include "core/db/ChangedRow.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"
#include "core/util/Texts.h"
#include "core/widgets/PictureMask.h"
#include "output/service/TfrmHTTP.h"
#include "platform/database/Transaction.h"
#include "platform/files/Files.h"
#include "platform/text/Ansi.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSet>
#include <QStringDecoder>

namespace orvand {

namespace {

// Room for three digits, a space and two digits, the form that the import builds.
constexpr int longestCode = 6;
constexpr int longestTown = 20;
constexpr int linesPerStatement = 500;

/// The table has no key, and one code may have several towns.
const QString sameRow = QStringLiteral(" WHERE PONR = :code AND COALESCE(POAD, '') = :town");

// A null town is turned into text here just as COALESCE does it in sameRow, since a comparison
// with NULL would match no row.
Params rowParams(const Row& row)
{
    return {{"code", row.text("PONR")}, {"town", row.isNull("POAD") ? QString("") : row.text("POAD")}};
}

/// Lists come both in ANSI and in UTF-8, and Swedish ANSI text is never valid UTF-8.
QStringList readLines(const QString& path)
{
    const QByteArray bytes = readFile(path);
    // Stateless makes a character cut off at the end of the data count as an error instead of
    // being kept for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding runs on this conversion to QString, so it must come before hasError() is asked;
    // with auto it would still be pending.
    const QString text = decoder(bytes);
    return withLineFeeds(decoder.hasError() ? fromAnsi(bytes) : text).split('\n');
}

/// Each line is five digits and a town. Adds the pairs that are new, all of them or none.
void importPostCodes(Connection& db, const QStringList& lines, TfrmHTTP& progress)
{
    QSet<QString> known;
    // Tests and records in one step, so a second question about the same pair gives false. Case
    // and outer spaces are ignored in the town, and the line feed keeps code and town apart.
    const auto isNew = [&](const QString& code, const QString& town) {
        const qsizetype before = known.size();
        known.insert((code + '\n' + town.trimmed()).toCaseFolded());
        return known.size() > before;
    };
    // Fills the set with what the table already holds; the answers are not needed.
    for (const Row& row : db.rows("SELECT PONR, POAD FROM POS"))
        isNew(row.text("PONR"), row.text("POAD"));

    Transaction transaction(db);
    const int total = int(lines.size());
    for (int done = 0; done < total; done += linesPerStatement) {
        progress.showPosition(done, total);
        QStringList codes;
        QStringList towns;
        for (const QString& line : lines.mid(done, linesPerStatement)) {
            const QString code = line.left(3) + ' ' + line.mid(3, 2);
            const QString town = line.mid(5).trimmed();
            if (!line.trimmed().isEmpty() && isNew(code, town)) {
                codes << code;
                towns << town;
            }
        }
        // UNNEST pairs the two arrays by position, so codes and towns must grow together. One
        // statement covers up to 500 lines.
        db.execute("INSERT INTO POS (PONR, POAD) "
                   "SELECT * FROM UNNEST(CAST(:codes AS TEXT[]), CAST(:towns AS TEXT[]))",
                   {{"codes", codes}, {"towns", towns}});
    }
    transaction.commit();
}

} // namespace

PostCodesPage::PostCodesPage(RegisterSession& session)
    : RegisterPage(session), list_(new ListPage("postCodes", {{"PostNr", "PONR", 14}, {"Ort", "POAD"}}))
{
    auto* search = new QLineEdit;
    search->setObjectName("searchEdit");
    search->setProperty(changesNothing, true);
    setPictureMask(search, "#[#][#][ ][#][#]");
    connect(search, &QLineEdit::textChanged, list_, &ListPage::reload);
    list_->setSource("POS", "PONR", [this, search] {
        // Typed wildcards are escaped to stand for themselves, and an empty search leaves only the
        // %, which matches all codes.
        return db().rows("SELECT * FROM POS WHERE PONR LIKE :start ORDER BY PONR, POAD",
                         {{"start", escapeLike(search->text()) + '%'}});
    });
    list_->onAdd([this] { add(); });
    list_->onEdit([this](const Row& row) { edit(row); });
    list_->addButton("import", "Uppdatera", [this] { importFile(); });
    list_->onDelete([this](const Row& row) { remove(row); });

    auto* mask = new QLineEdit;
    mask->setMaxLength(longestCode);
    settings().bind(mask, settings::postCodeMask);
    auto* maskGroup = new QGroupBox("Postnr utseende");
    (new QVBoxLayout(maskGroup))->addWidget(mask, 0, Qt::AlignLeft);

    auto* searchRow = new QFormLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    searchRow->addRow("Sök postnr:", search);
    layout->addWidget(list_, 1);
    layout->addWidget(maskGroup);
}

void PostCodesPage::load()
{
    list_->reload();
}

std::optional<Params> PostCodesPage::askForCode(const QString& caption, const QString& prompt,
                                                const std::optional<Row>& row,
                                                const std::optional<Params>& typed)
{
    const QString current = row ? row->text("PONR") : QString();
    // Text from an earlier round wins over the stored row. The index relies on the order in the
    // Params returned below: code first, then town.
    const auto offered = [&](int field, const QString& stored) {
        return typed ? typed->at(field).value.toString() : stored;
    };
    // An unchanged code is accepted though it exists, so a town can be edited where several share
    // the code.
    const auto refusal = [&](const QString& code) {
        const bool taken =
            code != current && db().exists("SELECT 1 FROM POS WHERE PONR = :code", {{"code", code}});
        return taken ? TranslateText("Postnumret ") + code + TranslateText(" finns redan!") : QString();
    };
    const std::optional<QString> code =
        askForText(TranslateText(caption), TranslateText(prompt), offered(0, current), longestCode, refusal);
    if (!code)
        return {};
    // An imported town may be longer than what can be typed, and must not be cut by an edit.
    const QString town = offered(1, row ? row->text("POAD") : QString());
    const std::optional<QString> newTown =
        askForText(TranslateText(caption), TranslateText("Ange Ort för ") + *code, town,
                   std::max(longestTown, int(town.size())));
    if (!newTown)
        return {};
    return Params{{"PONR", *code}, {"POAD", *newTown}};
}

void PostCodesPage::add()
{
    if (const std::optional<Params> values = askForCode("Nytt Postnummer", "Ange Postnummer", {})) {
        db().insert("POS", *values);
        db().commit();
        list_->select(values->first().value);
    }
}

void PostCodesPage::edit(const Row& row)
{
    // A post code is known by what it holds, so one that another workstation changed is not found. The
    // user is then asked again with what was typed: for the code's one row as it is now, or, where the
    // code is gone or has several towns now, as a new post code.
    std::optional<Row> shown = row;
    std::optional<Params> typed;
    for (;;) {
        typed = shown ? askForCode("Redigera Postnummer", "Ändra Postnummer", shown, typed)
                      : askForCode("Nytt Postnummer", "Ange Postnummer", {}, typed);
        if (!typed)
            return;
        // present() may replace shown, so the row and the kind of save are fixed here for this
        // round.
        const Row asked = shown.value_or(Row());
        const bool isNew = !shown;
        const auto present = [&]() -> std::optional<QString> {
            const Rows now =
                db().rows("SELECT * FROM POS WHERE PONR = :code", {{"code", asked.text("PONR")}});
            shown = now.size() == 1 ? std::optional(now.first()) : std::nullopt;
            return shown ? std::optional(shown->text("PONR") + ' ' + shown->text("POAD")) : std::nullopt;
        };
        const auto store = [&] {
            // An update that hits 0 rows means the old code and town are no longer there. The new
            // values and the old ones use different parameter names, so both fit in one statement.
            if (isNew)
                db().insert("POS", *typed);
            else if (db().execute("UPDATE POS SET PONR = :PONR, POAD = :POAD" + sameRow,
                                  *typed + rowParams(asked)) == 0)
                refuseChangedElsewhere();
            db().commit();
        };
        if (storedUnlessChangedElsewhere(store, present))
            break;
    }
    if (typed->first().value != row.value("PONR"))
        list_->select(typed->first().value);
}

void PostCodesPage::remove(const Row& row)
{
    if (AskYesNoRaw(TranslateText("Radera postnumret ") + row.text("PONR")) == Answer::Yes) {
        // Only the chosen town goes; other towns with the same code stay.
        db().execute("DELETE FROM POS" + sameRow, rowParams(row));
        db().commit();
    }
}

void PostCodesPage::importFile()
{
    if (AskYesNo("Uppdatera postadresserna?") != Answer::Yes)
        return;
    if (const std::optional<QString> path = chooseFileToOpen({})) {
        TfrmHTTP progress;
        progress.setWindowModality(Qt::ApplicationModal);
        progress.showStatus("Uppdaterar postadresser", "Uppdaterar, vänta...");
        importPostCodes(db(), readLines(*path), progress);
    }
}

} // namespace orvand
