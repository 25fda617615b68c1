/*
 * Collects the choices for an audit-log report and turns them into a query and a finished report
 * window. The date range drives the lists of users and actions, which are read again whenever it
 * changes. When a report is made, criteria() takes the choices from the widgets, the rows are
 * fetched with them, and summary() describes them at the top of the text. Database errors end in a
 * message and leave the form open for another try.
 */
#include "output/reports/TrptfrmLoggRPT.h"

#include "core/forms/Forms.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "core/widgets/PictureMask.h"
#include "core/widgets/TUppfoljning.h"
#include "output/reports/AuditQuery.h"
#include "output/reports/DateRangeEdit.h"
#include "output/reports/TfrmPrintLoggRPT.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvand {
namespace {

// An empty choice is printed as the translated "Alla"; otherwise the values are separated by
// commas.
QString listed(const QStringList& chosen)
{
    return chosen.isEmpty() ? TranslateText("Alla") : chosen.join(", ");
}

} // namespace

TrptfrmLoggRPT::TrptfrmLoggRPT(ModuleContext& context, int activePatient, QWidget* parent)
    : Trapportfrm("rptfrmLoggRPT", parent, MarginUnit::Millimetres), context_(context),
      activePatient_(activePatient), users_(new TUppfoljning("Vårdgivare")),
      actions_(new TUppfoljning("Aktiviteter")), byDate_(new TCheckedGroupBox("Datum")),
      days_(new DateRangeEdit("logged", "Fr.o.m. datum", "T.o.m. datum")),
      byPatient_(new TCheckedGroupBox("Personnummer")), number_(new QLineEdit), order_(new QComboBox)
{
    setWindowTitle("Rapport över loggning");
    buildSelection();
    actions_->setChecked(false);
    byPatient_->setChecked(false);
    InitializeForm(this);
    days_->setFocus();

    // Eight digits stand before the hyphen when the century is written out, six when it is not,
    // and four always follow it.
    setPictureMask(number_, QString("[#]").repeated(context.startup.fullYearPersonalNumbers ? 8 : 6) +
                                "-[#][#][#][#]");
    if (activePatient > 0)
        guarded(
            TranslateText("Det gick inte att öppna tabellen ") + "Kunder!",
            [&] {
                const QStringList numbers = context.ownConnection.texts(
                    "SELECT PERSONNR FROM KUNDER WHERE PATIENTNR = :patient", {{"patient", activePatient}});
                // A number is proposed only when exactly one is found; with none or several the
                // field is left as it was.
                if (numbers.size() == 1)
                    number_->setText(numbers.first());
            },
            ShowMessageText);
    // The proposed range is the whole current month: on 15 February 2024 it runs from 1 February
    // to 1 March less one day, which is 29 February.
    const QDate first = FirstDayOfMonth(QDate::currentDate());
    days_->setRange({first, first.addMonths(1).addDays(-1)});
    // The handler is attached after the first range is set, so setting that range cannot run it;
    // the call below fills the lists for the first time.
    days_->onChange([this] { refreshLists(); });
    refreshLists();
}

void TrptfrmLoggRPT::buildSelection()
{
    const std::pair<QWidget*, const char*> names[] = {{users_, "users"},           {actions_, "actions"},
                                                      {byDate_, "byDate"},         {byPatient_, "byPatient"},
                                                      {number_, "personalNumber"}, {order_, "order"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(name);
    users_->setAndOrVisible(false);
    actions_->setAndOrVisible(false);
    (new QVBoxLayout(byDate_))->addWidget(days_);
    (new QVBoxLayout(byPatient_))->addWidget(number_);
    // criteria() casts the index of the chosen entry straight to AuditCriteria::Order, so these
    // entries must keep the same sequence as that enumeration.
    order_->addItems({"Loggdatum stigande", "Loggdatum fallande", "Användare", "Aktivitet"});

    auto* grid = new QGridLayout(&selectionBox());
    grid->addWidget(byDate_, 0, 0, 1, 2);
    grid->addWidget(users_, 1, 0);
    grid->addWidget(actions_, 1, 1);
    grid->addWidget(byPatient_, 2, 0);
    auto* sorting = new QVBoxLayout;
    grid->addLayout(sorting, 2, 1, Qt::AlignVCenter);
    sorting->addWidget(new QLabel("Sorteringsordning:"));
    sorting->addWidget(order_);
    grid->setRowStretch(1, 1);
}

void TrptfrmLoggRPT::refreshLists()
{
    // Both queries share one guard. If the first fails, the second is not run and the actions keep
    // their former values.
    const auto fill = [this] {
        users_->setValues(loggedUsers(context_.ownConnection, days_->range()));
        actions_->setValues(loggedActions(context_.ownConnection, days_->range()));
    };
    guarded("Följande fel har uppstått ", fill, ShowMessageText);
}

AuditCriteria TrptfrmLoggRPT::criteria() const
{
    AuditCriteria criteria{.users = users_->chosenValues(),
                           .actions = actions_->chosenValues(),
                           .order = AuditCriteria::Order(order_->currentIndex())};
    // The days and the personal number are set only while their group box is checked; otherwise
    // the fields keep the defaults of AuditCriteria.
    if (byDate_->isChecked())
        criteria.days = days_->range();
    if (byPatient_->isChecked())
        criteria.personalNumber = number_->text();
    return criteria;
}

QStringList TrptfrmLoggRPT::summary(const AuditCriteria& criteria, qsizetype rowCount) const
{
    // The bounds are printed as exclusive ones, hence a day is taken off and a day added: 1 May to
    // 31 May is shown as after 30 April and before 1 June.
    const DateRange days = days_->range();
    return {TranslateText("Antal poster = ") + QString::number(rowCount),
            TranslateText("Vårdgivare = ") + listed(criteria.users),
            TranslateText("Aktiviteter = ") + listed(criteria.actions),
            TranslateText("Dateparams = FD > ") + formatDate(days.from.addDays(-1)) + " TD < " +
                formatDate(days.to.addDays(1))};
}

void TrptfrmLoggRPT::createReport()
{
    // Taken once, so that the query and the printed summary describe the same selection.
    const AuditCriteria chosen = criteria();
    // Held in an optional so that it can be ended before the report opens. On the early returns
    // below it ends when the function is left.
    std::optional<ProgressScope> progress(std::in_place, windowTitle(),
                                          TranslateText("Skapar rapport, vänta..."));
    Rows rows;
    try {
        rows = loggedRows(context_.ownConnection, lockPolicyOf(context_), chosen);
    } catch (const Error& error) {
        return ShowMessageText(error.message());
    }
    if (rows.isEmpty())
        return ShowInformation("Inga loggade poster med de gjorda urvalen!");

    TfrmPrintLoggRPT report(context_, activePatient_, summary(chosen, rows.size()), rows, this);
    // The report calls hideMargins() for itself, so the margins chosen in this form are passed on
    // to it.
    report.setPrintMargins(margins());
    progress.reset();
    // In the preview the user starts the print from the report window; without it the report is
    // printed directly and never shown.
    if (wantsPreview())
        report.exec();
    else
        report.printReport(wantsPrintDialog());
}

} // namespace orvand
