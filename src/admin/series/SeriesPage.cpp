/*
 * Lets the user maintain picture series in one list and the steps of the chosen series in a second
 * one. Selecting a series fires currentChanged, which reloads the steps for that series' LOPNR, so
 * load() only has to refresh the first list. Adding and editing go through the two row dialogs,
 * while deletions run here inside a Transaction that has to reach keep().
 */
#include "admin/series/SeriesPage.h"

#include "admin/series/TfrmBildserieKat.h"
#include "admin/series/TfrmBildserier.h"
#include "core/db/ChangedRow.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/site/SiteSettings.h"
#include "platform/database/Transaction.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace orvand {

SeriesPage::SeriesPage(RegisterSession& session)
    : RegisterPage(session), series_(new ListPage("series", {{"Namn", "NAMN"}})),
      steps_(new ListPage("steps", {{"Bildkategori", "KATEGORI"}}))
{
    series_->setSource("Bildserier", "LOPNR",
                       [this] { return db().rows("SELECT * FROM BILDSERIER ORDER BY NAMN"); });
    editRowsWith<TfrmBildserier>(*series_, session);
    series_->onDelete([this](const Row& series) { removeSeries(series); });
    series_->addRowButton("standard", "Välj som standardserie", [](const Row& series) {
        settings::standardSeries.write(QString::number(series.integer("LOPNR")));
    });
    series_->markStandard(" = Standardserie", [] { return settings::standardSeries.number(); });
    setUpSteps();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(series_->inGroup("Bildserier"));
    layout->addWidget(steps_->inGroup("Ingående bildkategorier"));
}

void SeriesPage::setUpSteps()
{
    // Serves both adding, with an empty optional, and editing. current().value() throws when no
    // series is chosen, so the add button has to stay disabled until there is one.
    const auto edit = [this](const std::optional<Row>& step) {
        editListRow(*steps_, TfrmBildserieKat(session(), series_->current().value(), step, this));
    };
    steps_->setSource("Bildserier", "LOPNR", [this] { return steps(); });
    QPushButton* add = steps_->onAdd([edit] { edit({}); });
    steps_->onEdit(edit);
    steps_->onDelete([this](const Row& step) { removeStep(step); });
    // The column must be the one that steps() sorts by, or a new order would not show after a
    // reload.
    steps_->orderBy(db(), "BILDSERIEHUVUDKAT", "INDEXNR");
    connect(series_, &ListPage::currentChanged, this, [this, add] {
        add->setEnabled(series_->current().has_value());
        steps_->reload();
    });
}

void SeriesPage::load()
{
    series_->reload();
}

Rows SeriesPage::steps() const
{
    const std::optional<Row> series = series_->current();
    if (!series)
        return {};
    // The left join keeps a step whose category has no row in PATBILDKATEGORI; its KATEGORI is
    // then null instead of the step vanishing from the list.
    return db().rows(
        "SELECT S.*, K.KATEGORI FROM BILDSERIEHUVUDKAT S LEFT JOIN PATBILDKATEGORI K ON K.KATNR = S.BILDKAT "
        "WHERE S.BILDSERIE = :series ORDER BY S.INDEXNR",
        {{"series", series->value("LOPNR")}});
}

void SeriesPage::removeSeries(const Row& series)
{
    const Params key{{"LOPNR", series.value("LOPNR")}};
    const auto refuseWithSteps = [this](const QVariant& number) {
        if (!db().exists("SELECT 1 FROM BILDSERIEHUVUDKAT WHERE BILDSERIE = :series", {{"series", number}}))
            return false;
        ShowInformation("Alla Ingående bildkategorier måste raderas först!");
        return true;
    };
    // This first look runs before the lock and spares the user a question that could only end in a
    // refusal.
    if (refuseWithSteps(key.first().value) || !confirm("Radera markerad Bildserie?"))
        return;
    // The lock waits for a step that another workstation is saving in the series, which the second look
    // then sees, and a step saved later finds the series gone. It stays until "Spara".
    Transaction work(db());
    ChangedRow("BILDSERIER", key, Params()).lock(db());
    if (refuseWithSteps(key.first().value))
        return;
    db().remove("BILDSERIER", key);
    work.keep();
}

void SeriesPage::removeStep(const Row& step)
{
    if (!confirm("Radera markerad Bildseriekategori?"))
        return;
    Transaction work(db());
    // The links carry the step's LOPNR in BILDHUVUDKAT, so they go before the step itself and in
    // the same transaction; otherwise links could be left pointing at no step.
    db().remove("BILDSERIEUNDERKAT", {{"BILDHUVUDKAT", step.value("LOPNR")}});
    db().remove("BILDSERIEHUVUDKAT", {{"LOPNR", step.value("LOPNR")}});
    work.keep();
}

} // namespace orvand
