/*
 * Turns patients active or inactive, either the one passed in or a group picked by date, and
 * deletes the one passed in. activate_ is fixed at construction and decides the direction, the
 * texts of the switch buttons and the questions asked. Each action can return early, and it
 * reaches finishedWithPatient() only when its call on register_ has come back without throwing.
 * That method sets the flag behind changedAny(), which tells the caller whether anything was done.
 * An action leaves the dialog open, so several can follow one another.
 */
#include "admin/patients/Taktivera.h"

#include "admin/patients/DialogParts.h"
#include "core/context/ModuleContext.h"
#include "core/db/QueryHelpers.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>

namespace orvand {
namespace {

// Two prompts that guard one action. The second repeats the matter briefly, so that one hasty
// click is not enough.
struct Questions {
    const char* first;
    const char* second;

    // The && stops at the first answer that is not Yes, so a No to the first question means the
    // second is never shown.
    bool confirmed() const { return AskYesNo(first) == Answer::Yes && AskYesNo(second) == Answer::Yes; }
};

constexpr Questions kActivateOne{
    "Detta kommer att aktivera markerad patient!\rAlla patientens uppgifter kommer att "
    "bli synliga för användarna\r\rVill du aktivera markerad patient?",
    "OBS! Detta aktiverar markerad patient, fortsätta?"};
constexpr Questions kDeactivateOne{
    "Detta kommer att inaktivera markerad patient!\rAlla patientens uppgifter kommer att bli osynliga för "
    "användarna\rUppgifterna finns dock kvar i systemet och kan aktiveras vid ett senare tillfälle\r\rVill "
    "du "
    "inaktivera markerad patient?",
    "OBS! Detta inaktiverar markerad patient, fortsätta?"};
constexpr Questions kActivateMany{
    "Detta kommer att aktivera ett antal patienter!\rAlla patienternas uppgifter "
    "kommer att bli synliga för användarna\r\rVill du aktivera patienterna?",
    "OBS! Detta aktiverar patienterna, fortsätta?"};
constexpr Questions kDeactivateMany{"Detta kommer att inaktivera ett antal patienter!\rAlla patienternas "
                                    "uppgifter kommer att bli osynliga för "
                                    "användarna\rUppgifterna finns dock kvar i systemet och kan aktiveras "
                                    "vid ett senare tillfälle\r\rVill du "
                                    "inaktivera patienterna?",
                                    "OBS! Detta inaktiverar patienterna, fortsätta?"};

} // namespace

Taktivera::Taktivera(const ModuleContext& context, bool activate, std::optional<Patient> patient,
                     QWidget* parent)
    : QDialog(parent), context_(context), register_(context), activate_(activate),
      patient_(std::move(patient)), onePatient_(named<QGroupBox>("onePatient", "En patient"))
{
    setWindowTitle("Aktivera / Inaktivera");
    auto* one = new QHBoxLayout(onePatient_);
    addButton(one, "switchOne", activate ? "Aktivera patient" : "Inaktivera patient",
              [this] { switchOne(); });
    addButton(one, "removeOne", "Radera patient", [this] { removeOne(); });
    // Keeps switchOne() and removeOne() out of reach without a patient, since both dereference
    // patient_ without a check of their own.
    onePatient_->setEnabled(patient_.has_value());

    auto* manyPatients = new QGroupBox("Många patienter");
    auto* many = new QVBoxLayout(manyPatients);
    auto* day = named<QDateEdit>("sinceDate", QDate(1999, 1, 18));
    many->addWidget(new QLabel("Inaktivera patienter ej ändrade sedan"));
    many->addWidget(day);
    // The lambda holds the date box rather than its date, so it is the day shown at the time of
    // the click that counts.
    addButton(many, "switchMany", activate ? "Aktivera patient" : "Inaktivera patienter",
              [this, day] { switchMany(day->date()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(onePatient_);
    layout->addWidget(manyPatients);
    addButton(layout, "closeButton", "&Återgå", [this] { accept(); });
    InitializeForm(this);
}

// The group is turned off because patient_ still holds the record as it was before the action.
// This applies after a bulk switch too, since the highlighted patient may have been among those
// switched.
void Taktivera::finishedWithPatient()
{
    changedAny_ = true;
    onePatient_->setEnabled(false);
}

void Taktivera::switchOne()
{
    if (!(activate_ ? kActivateOne : kDeactivateOne).confirmed())
        return;
    register_.setActive(patient_->number, activate_);
    finishedWithPatient();
}

void Taktivera::switchMany(QDate day)
{
    // Without the journal, patients under treatment would look like old ones.
    for (const char* table : {"PATDAGANT", "KONSULTDAGANT"}) {
        // Only whether the query throws matters here. The result is dropped, so an empty table
        // passes, while a failure on either table ends the action before any question is asked.
        try {
            context_.ownConnection.rows(QString("SELECT PATIENTNR, DATUM FROM %1 LIMIT 1").arg(table));
        } catch (const Error& error) {
            return showOpenFailure(table, error);
        }
    }
    if (!(activate_ ? kActivateMany : kDeactivateMany).confirmed())
        return;
    register_.setActiveWithoutEntriesAfter(day, activate_);
    finishedWithPatient();
}

void Taktivera::removeOne()
{
    if (AskYesNoRaw(TranslateText("Detta kommer att radera markerad patient!") + '\r' +
                    TranslateText("Detta går INTE att ångra!") + "\r\r" + TranslateText("Vill du radera ") +
                    patient_->name() + ", " + patient_->personalNumber + '?') != Answer::Yes)
        return;
    // -1 stands for a count that failed. A count of 0 goes on to the deletion, 3 shows the message
    // and stops, and -1 stops without that message, so a patient is not deleted while the number
    // of pictures is unknown.
    const int pictures = guardedValue("Det gick inte att kontrollera bilder!", -1,
                                      [this] { return register_.countPictures(patient_->number); });
    if (pictures > 0)
        ShowMessageText(TranslateText("Det går inte att radera patienten!\rPatienten har ") +
                        QString::number(pictures) + TranslateText(" sparade bilder!"));
    if (pictures != 0)
        return;
    register_.remove(patient_->number);
    finishedWithPatient();
}

} // namespace orvand
