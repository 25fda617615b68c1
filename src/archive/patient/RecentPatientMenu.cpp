/*
 * Makes one action for each slot in the list of recent patients, once, and lets refresh() write
 * names and numbers into them as often as needed.
 */
#include "archive/patient/RecentPatientMenu.h"

#include "core/forms/Forms.h"
#include "core/patients/RecentPatients.h"

#include <QAction>

namespace orvand {

RecentPatientMenu::RecentPatientMenu(const std::function<void(int)>& open)
{
    for (std::size_t slot = 1; slot <= recentPatients().size(); ++slot) {
        auto* action = new QAction(this);
        action->setObjectName(QString("pat%1").arg(slot));
        keepUntranslated(action);
        // The number is read when the item is chosen, so refresh() can change it without a new
        // connection.
        connect(action, &QAction::triggered, this, [action, open] { open(action->data().toInt()); });
        actions_.push_back(action);
    }
    refresh();
}

void RecentPatientMenu::refresh()
{
    // Actions and patients are walked in step, which needs the list to be no longer than it was at
    // construction.
    auto action = actions_.begin();
    for (RecentPatient& patient : recentPatients()) {
        (*action)->setText(patient.name.replace('&', "&&"));
        (*action)->setData(patient.number);
        (*action++)->setEnabled(patient.number > 0);
    }
}

} // namespace orvand
