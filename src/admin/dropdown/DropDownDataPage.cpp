/*
 * Shows two linked lists: the groups on the left and the values of the current group on the right,
 * which are fetched again whenever the current group changes. A value that is added, edited,
 * activated or deleted is committed on the spot. Editing or deleting a group, or choosing its
 * default value, makes no commit here. Both lists use one connection, and the values are found
 * through the key of the group that is current at that moment.
 */
#include "admin/dropdown/DropDownDataPage.h"

#include "admin/dropdown/TfrmAddEditDropDownData.h"
#include "admin/patients/DialogParts.h"
#include "core/db/ChangedRow.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"
#include "platform/database/Transaction.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace orvand {

namespace {

// A value is identified by its group and its own number together, so an update or deletion that
// uses this key stays within one group.
Params keyOf(const Row& value)
{
    return {{"GROUPLOPNR", value.value("GROUPLOPNR")}, {"LOPNR", value.value("LOPNR")}};
}

} // namespace

DropDownDataPage::DropDownDataPage(RegisterSession& session)
    : RegisterPage(session),
      groups_(new ListPage("groups", {{"Gruppnamn", "GRUPPNAMN", 28}, {"Datamask", "DATAMASK", 12}})),
      values_(
          new ListPage("values", {{"Värde", "DROPDOWNTEXT", 30}, ListPage::Column::tick("Aktiv", "AKTIV")})),
      showInactive_(named<QCheckBox>("values/showInactive", "Visa inaktiva"))
{
    // LOPNR is the key that the values refer to as GROUPLOPNR.
    groups_->setSource("DROPDOWNDATA", "LOPNR",
                       [this] { return db().rows("SELECT * FROM DROPDOWNDATA ORDER BY GRUPPNAMN"); });
    editRowsWith<TfrmAddEditDropDownData>(*groups_, session);
    groups_->onDelete([this](const Row& group) { removeGroup(group); });
    setUpValues();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(groups_->inGroup("Flervalsdatagrupper"), 5);
    layout->addWidget(values_->inGroup("Ingående värden"), 6);
}

// The callbacks ask for the group number each time they run instead of storing it, so they follow
// the selection in the group list.
void DropDownDataPage::setUpValues()
{
    values_->setSource("DROPDOWNVALUES", "LOPNR", [this] {
        // The list holds either the active or the inactive values, not both: a ticked box asks for
        // AKTIV = false. Without a group the query asks for group -1.
        return db().rows("SELECT * FROM DROPDOWNVALUES WHERE GROUPLOPNR = :group AND AKTIV = :active ORDER "
                         "BY DROPDOWNTEXT",
                         {{"group", groupNumber()}, {"active", !showInactive_->isChecked()}});
    });
    QPushButton* add = values_->onAdd([this] { addValue(); });
    values_->onEdit([this](const Row& value) {
        retypeUntilStored(
            value,
            {.ask =
                 [this](const Row& shown, const std::optional<QString>& typed) {
                     return askForValue("Redigera värde", "Ändra värde", shown.text("DROPDOWNTEXT"), typed);
                 },
             .store =
                 [this](const Row& shown, const QString& typed) {
                     changeValue(shown, {{"DROPDOWNTEXT", typed}});
                 },
             .reread =
                 [this, key = keyOf(value)] {
                     // The query has no AKTIV condition, so the row is found even if the value has
                     // changed between active and inactive since it was listed.
                     return db().row(
                         "SELECT * FROM DROPDOWNVALUES WHERE GROUPLOPNR = :GROUPLOPNR AND LOPNR = :LOPNR",
                         key);
                 },
             .column = "DROPDOWNTEXT"});
    });
    values_->onDelete([this](const Row& value) {
        if (confirm("Radera värdet ", value.text("DROPDOWNTEXT"))) {
            db().remove("DROPDOWNVALUES", keyOf(value));
            db().commit();
        }
    });
    setUpActivation();
    values_->addRowButton("standard", "Välj som standardvärde", [this](const Row& value) {
        // Unlike the other value buttons this changes the group's row and does not commit, so it
        // waits together with other changes to groups.
        db().update("DROPDOWNDATA", {{"DEFVALUELOPNR", value.value("LOPNR")}}, {{"LOPNR", groupNumber()}});
        // The mark for the default value is read from the current group's row in the list, so that
        // row must be fetched again before the new default can show.
        groups_->reload();
    });
    values_->markStandard(" = Standardvärde", [this] { return groupNumber("DEFVALUELOPNR"); });
    connect(groups_, &ListPage::currentChanged, this, [this, add] {
        // A new value needs a group to belong to, so adding is possible only while one is current.
        add->setEnabled(groups_->current().has_value());
        values_->reload();
    });
}

// Builds both buttons from one handler factory. Since the list shows one kind of value at a time,
// only the button that fits that kind is visible, and the check box swaps them.
void DropDownDataPage::setUpActivation()
{
    const auto setActive = [this](const QString& question, bool active) {
        return [=, this](const Row& value) {
            if (confirm(question, value.text("DROPDOWNTEXT")))
                changeValue(value, {{"AKTIV", active}});
        };
    };
    QPushButton* activate =
        values_->addRowButton("activate", "Aktivera", setActive("Aktivera värdet ", true));
    QPushButton* inactivate =
        values_->addRowButton("inactivate", "Inaktivera", setActive("Inaktivera värdet ", false));
    // Matches the unticked check box; the handler below runs only when the box changes.
    activate->hide();
    values_->addBesideGrid(showInactive_);
    connect(showInactive_, &QCheckBox::toggled, this, [=, this](bool inactive) {
        activate->setVisible(inactive);
        inactivate->setVisible(!inactive);
        values_->reload();
    });
}

void DropDownDataPage::load()
{
    // Only the groups are fetched here. The values follow through the currentChanged handler.
    groups_->reload();
}

int DropDownDataPage::groupNumber(const QString& column) const
{
    const std::optional<Row> group = groups_->current();
    // A group whose column holds no number also gives -1, for example DEFVALUELOPNR in a group
    // without a default value.
    return group ? group->optionalInteger(column).value_or(-1) : -1;
}

void DropDownDataPage::removeGroup(const Row& group)
{
    if (!confirm("Radera vald flervalsdatagrupp?"))
        return;
    // The values and their group are removed as one unit, which counts only once keep() is
    // reached. There is no commit, so the deletion still waits for the page to be saved.
    Transaction work(db());
    db().remove("DROPDOWNVALUES", {{"GROUPLOPNR", group.value("LOPNR")}});
    db().remove("DROPDOWNDATA", {{"LOPNR", group.value("LOPNR")}});
    work.keep();
}

// Returns nothing when the user cancels. The check returns the message to show, and an empty
// string accepts the text.
std::optional<QString> DropDownDataPage::askForValue(const QString& caption, const QString& prompt,
                                                     const QString& current, std::optional<QString> typed)
{
    constexpr int longestValue = 50;
    return askForText(TranslateText(caption), TranslateText(prompt), typed.value_or(current), longestValue,
                      [&](const QString& text) {
                          // Case is ignored, but the value being edited is left out of the
                          // comparison. With "Ja" and "Nej" listed, "Ja" can be changed to "JA",
                          // while "nej" is refused.
                          const bool taken = std::ranges::any_of(values_->rows(), [&](const Row& value) {
                              const QString listed = value.text("DROPDOWNTEXT");
                              return listed != current && listed.compare(text, Qt::CaseInsensitive) == 0;
                          });
                          return taken && text != current
                                     ? TranslateText("Värdet ") + text + TranslateText(" finns redan!")
                                     : QString();
                      });
}

void DropDownDataPage::addValue()
{
    if (const std::optional<QString> text = askForValue("Nytt värde", "Ange värde", {})) {
        const int key = drawNumber("DROPDOWNVALUES", "LOPNR");
        // AKTIV is not given, so the table's own default decides whether the new value is active.
        db().insert("DROPDOWNVALUES",
                    {{"GROUPLOPNR", groupNumber()}, {"LOPNR", key}, {"DROPDOWNTEXT", *text}});
        db().commit();
        values_->select(key);
    }
}

// Used for a new text as well as for AKTIV. The row must be the one that was read from the list,
// since ChangedRow gets it along with the key and the changes.
void DropDownDataPage::changeValue(const Row& value, const Params& changes)
{
    ChangedRow("DROPDOWNVALUES", keyOf(value), value).store(db(), changes);
    db().commit();
}

} // namespace orvand
