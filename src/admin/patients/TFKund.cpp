/*
 * Shows one patient's card and takes it through three modes: Viewing, Editing and Inserting.
 * setMode() is the one place that turns the mode, the loaded patient and the user's rights into
 * enabled buttons, so a change to any of them must be followed by a call to it. Every way back to
 * Viewing goes through load(), which reads the patient anew, also after saving and undoing. A
 * personal number is examined once when its field is left and again before saving; examinedNumber_
 * keeps the second time from overwriting birth date and sex.
 */
#include "admin/patients/TFKund.h"

#include "admin/cards/FocusExit.h"
#include "admin/patients/DialogParts.h"
#include "admin/patients/PatientForm.h"
#include "admin/patients/TfrmLockPatient.h"
#include "core/context/ModuleContext.h"
#include "core/forms/Forms.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"
#include "core/util/AddressSearch.h"
#include "core/widgets/FittingScrollArea.h"
#include "core/widgets/PictureMask.h"
#include "platform/bus/MessageBus.h"
#include "platform/process/Programs.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvand {
namespace {

constexpr auto kRegisterSection = "Befolkningsregister";

/// Always false, for a step that stops at the field.
bool refuse(const QString& message, QWidget* field)
{
    ShowInformation(message);
    field->setFocus();
    return false;
}

} // namespace

TFKund::TFKund(ModuleContext& context, int patient, QWidget* parent)
    : QDialog(parent), context_(context), register_(context), rules_(PersonalNumberRules::load()),
      form_(new PatientForm(context))
{
    setObjectName("TFKund");
    // Rights cut on another workstation: the buttons offer only what the user may still do.
    connect(
        &context.userNotices, &UserNotices::rightsCut, this, [this] { setMode(mode_); },
        Qt::QueuedConnection);
    setWindowTitle("Patientregister");
    // Read before createSwitches(), whose check box starts from this value.
    context.startup.textCompletion = settings::textCompletion.isOn();
    setPictureMask(form_->field("PERSONNR"), rules_.mask);
    onFocusExit(form_->field("PERSONNR"), [this] { leavePersonalNumber(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new FittingScrollArea(form_), 1);
    addFieldButtons();
    auto* options = new QHBoxLayout;
    layout->addLayout(options);
    options->addLayout(createSwitches());
    options->addWidget(createLockPanel(), 1);
    layout->addLayout(createButtons());
    InitializeForm(this);
    resize(sizeHint().expandedTo({fontMetrics().averageCharWidth() * 125, 0}));
    // Comes last, since setMode() uses the buttons and the lock panel created above.
    load(patient);
}

// Adds the buttons that stand beside their fields, and places each in the tab order right after
// what it belongs to.
void TFKund::addFieldButtons()
{
    createIdButton_ = addButton(form_->beside("PERSONNR"), "createId", "Skapa id", [this] {
        // Marked as examined before it is filled in, so that leaving the field neither checks it
        // nor derives a birth date from it. Patient number 4711 gets the personal number "4711",
        // which acceptPersonalNumber() recognises by that equality.
        examinedNumber_ = form_->value("PATIENTNR");
        form_->setValues({{"PERSONNR", examinedNumber_}, {"KONTROLLNR", QString()}});
    });
    // Keeps the focus in the field, whose unfinished text would be refused on leaving it.
    createIdButton_->setFocusPolicy(Qt::TabFocus);
    setTabOrder(form_->field("PERSONNR"), createIdButton_);
    if (settings::usePopulationRegister.isOn())
        setTabOrder(createIdButton_, addButton(form_->beside("PERSONNR"), "askRegister", "Sök...",
                                               [this] { askPopulationRegister(); }));
    setTabOrder(form_->field("TEL1"), addButton(form_->beside("TEL1"), "searchAddress", "Sök...", [this] {
                    OpenAddressSearch(value("EFTERNAMN"), value("ADRESS") + ", " + value("ORT"));
                }));
}

QLayout* TFKund::createSwitches()
{
    auto* layout = new QVBoxLayout;
    const auto add = [&](const Setting& setting, const QString& text, bool& value) {
        auto* box = named<QCheckBox>(setting.key, text);
        // Set before the connection is made, so that showing the present value does not write the
        // setting.
        box->setChecked(value);
        layout->addWidget(box);
        // The handler keeps references to the setting and to the value in the context, not to
        // locals of this method; both must outlive the box.
        connect(box, &QCheckBox::toggled, this, [&setting, &value](bool ticked) {
            value = ticked;
            setting.write(ticked ? "1" : "0");
        });
    };
    add(settings::textCompletion, "Fyll automatiskt i återstående text", context_.startup.textCompletion);
    add(settings::firstLetterCapital, "Stor bokstav i början av text", context_.startup.firstLetterCapital);
    return layout;
}

QWidget* TFKund::createLockPanel()
{
    lockPanel_ = named<QGroupBox>("lockPanel");
    auto* layout = new QHBoxLayout(lockPanel_);
    lockState_ = named<QLabel>("lockState");
    layout->addWidget(lockState_, 1);
    lockButton_ = addButton(layout, "changeLock", "Ändra status", [this] { changeLock(); });
    return lockPanel_;
}

QLayout* TFKund::createButtons()
{
    auto* layout = new QHBoxLayout;
    newButton_ = addButton(layout, "newButton", " Ny", [this] { startNewPatient(); });
    editButton_ = addButton(layout, "editbutton", "Ändra", [this] { edit(); });
    saveButton_ = addButton(layout, "Spara", "Spara", [this] { save(); });
    // While a new patient is entered, patientNr() is still the one shown before, so undoing
    // returns to that card, or to an empty one if there was none.
    undoButton_ = addButton(layout, "undoButton", "Ångra", [this] { load(patientNr()); });
    const std::tuple<QPushButton*, const char*, const char*> looks[] = {{newButton_, "list-add", "F1"},
                                                                        {editButton_, "document-edit", "F2"},
                                                                        {saveButton_, "document-save", "F4"},
                                                                        {undoButton_, "edit-undo", "Esc"}};
    for (const auto& [button, icon, key] : looks) {
        button->setIcon(themeIcon(icon));
        button->setToolTip(key);
        // A click leaves the focus in the field being edited. Saving can therefore not rely on
        // leavePersonalNumber() having run, and completeForSaving() examines the number itself.
        button->setFocusPolicy(Qt::TabFocus);
    }
    layout->addStretch();
    addButton(layout, "closeButton", "&Återgå", [this] { accept(); });
    return layout;
}

void TFKund::keyPressEvent(QKeyEvent* event)
{
    // click() does nothing on a disabled button, so the keys obey the same modes and rights as the
    // mouse. Escape undoes while editing; in Viewing it has no button and goes on to QDialog,
    // which closes the card.
    const QHash<int, QPushButton*> buttons{{Qt::Key_F1, newButton_},
                                           {Qt::Key_F2, editButton_},
                                           {Qt::Key_F4, saveButton_},
                                           {Qt::Key_Escape, mode_ == Mode::Viewing ? nullptr : undoButton_}};
    if (QPushButton* button = buttons.value(event->key()))
        button->click();
    else
        QDialog::keyPressEvent(event);
}

// Every way of closing the dialog ends here, so unsaved input cannot be lost by closing the card.
void TFKund::done(int result)
{
    if (mode_ == Mode::Viewing)
        QDialog::done(result);
    else
        ShowInformation("Du måste spara eller ångra uppgifterna först!");
}

void TFKund::load(int patient)
{
    // Emptied first: when reading fails, the card must neither stay locked in editing nor show stale data.
    loaded_.reset();
    form_->showValues({});
    setMode(Mode::Viewing);
    loaded_ = loadPatient(context_.ownConnection, patient);
    if (loaded_)
        form_->showValues(loaded_->row.toParams());
    // A stored number counts as examined, so opening and leaving the field does not replace the
    // stored birth date and sex.
    examinedNumber_ = value("PERSONNR");
    // The second call is needed because the first ran without a patient and left the edit and lock
    // buttons disabled.
    setMode(Mode::Viewing);
}

// Also called with the unchanged mode when rights are cut, so it must derive everything from the
// present state and not from the mode before.
void TFKund::setMode(Mode mode)
{
    mode_ = mode;
    const bool viewing = mode == Mode::Viewing;
    const bool mayStart = viewing && !context_.isReadOnly();
    form_->setEditable(!viewing);
    newButton_->setEnabled(mayStart && !context_.startup.noAddPatients);
    editButton_->setEnabled(mayStart && loaded_);
    lockButton_->setEnabled(mayStart && loaded_);
    saveButton_->setEnabled(!viewing);
    undoButton_->setEnabled(!viewing);
    createIdButton_->setVisible(mode == Mode::Inserting);

    // loaded_ still holds the earlier patient while a new one is entered, so Inserting has to be
    // ruled out or that patient's lock would be shown.
    const bool locked = mode != Mode::Inserting && loaded_ && loaded_->locked;
    lockState_->setText(TranslateText(locked ? "Patienten är låst" : "Patienten är olåst"));
    lockPanel_->setStyleSheet(locked ? "QGroupBox { background: red } QLabel { color: white }" : "");
    if (viewing)
        findChild<QPushButton*>("closeButton")->setFocus();
    else
        form_->field("EFTERNAMN")->setFocus();
}

void TFKund::startNewPatient(const QString& personalNumber)
{
    if (context_.startup.noAddPatients)
        return ShowInformation("Det är inte möjligt att lägga till patienter i Orvand!\r\rInställningen kan "
                               "stängas av i Systemregistret av Säkerhetsanvändaren.");
    if (mode_ != Mode::Viewing || context_.isReadOnly())
        return;
    // The patient number is drawn before anything is stored, because the created id and the search
    // for duplicates both need it. loaded_ is left as it is, so that undoing can return to it.
    form_->showValues({{"PATIENTNR", drawNumber("Kunder", "patientnr")}});
    examinedNumber_.clear();
    setMode(Mode::Inserting);
    // A shorter text, such as a half-typed number from the search window, is ignored and the field
    // stays empty.
    if (personalNumber.size() == rules_.length()) {
        form_->setValues({{"PERSONNR", personalNumber}});
        // The field was filled without the user leaving it, so the check is called directly. It
        // may end with the card showing another patient who already has the number.
        leavePersonalNumber();
    }
}

void TFKund::edit()
{
    if (mode_ == Mode::Viewing && loaded_ && !context_.isReadOnly())
        setMode(Mode::Editing);
}

// The number on the form, which for a new patient is the drawn one; patientNr() gives only a
// patient that is stored.
int TFKund::shownNumber() const
{
    return value("PATIENTNR").toInt();
}

QString TFKund::value(const QString& column) const
{
    return form_->value(column);
}

// An empty field may be left freely, since only saving demands a number. A number already examined
// is passed over, so the question about a duplicate does not return each time the field is left.
void TFKund::leavePersonalNumber()
{
    const QString number = value("PERSONNR");
    if (!number.isEmpty() && number != examinedNumber_ && acceptPersonalNumber())
        offerDuplicate();
}

/// Also takes birth date and sex from a number that has not been examined yet.
bool TFKund::acceptPersonalNumber()
{
    const QString number = value("PERSONNR");
    const bool createdId = number == value("PATIENTNR");
    if (!createdId && !isAcceptablePersonalNumber(number, rules_))
        return refuse("Inget giltigt personnummer!\r\rÄndra och försök igen", form_->field("PERSONNR"));
    // Columns are derived only the first time a number is seen. If the user corrects the birth
    // date after leaving the field, the same number comes here again on saving and the correction
    // stays.
    if (std::exchange(examinedNumber_, number) != number && !createdId)
        form_->setValues(columnsDerivedFrom(number, rules_));
    return true;
}

/// True when another patient has the number, whom the card then may have changed to.
bool TFKund::offerDuplicate()
{
    const QString number = value("PERSONNR");
    // The shown patient is left out of the search, or every stored patient would be a duplicate of
    // itself.
    const std::optional<int> other = register_.otherWithNumber(number, shownNumber());
    if (other && AskYesNoRaw(TranslateText("Det finns redan en patient med personnumret ") + number +
                             "!\r\r" + TranslateText("Vill du att denna patient visas?") + "\r\r" +
                             TranslateText("OBS! Om du väljer detta kommer eventuella inmatningar att "
                                           "förloras!")) == Answer::Yes)
        load(*other);
    // True also when the user answers no: the form keeps its input, but the number is still taken
    // and completeForSaving() stops.
    return other.has_value();
}

// The number is handled first, since accepting it may fill in the sex and birth date that are
// tested after it. False means that nothing may be saved.
bool TFKund::completeForSaving()
{
    const QString number = value("PERSONNR");
    // Editing starts only with a loaded patient, so loaded_ can be read here. An unchanged number
    // is not examined, which lets a patient with an old, unacceptable number be saved.
    const QString oldPersonNr = mode_ == Mode::Editing ? loaded_->row.text("PERSONNR").trimmed() : QString();
    if (number.isEmpty())
        return refuse("Personnummer får ej vara tomt!", form_->field("PERSONNR"));
    if (number != oldPersonNr) {
        if (!acceptPersonalNumber()) {
            // Puts back the stored number, or empties the field for a new patient.
            form_->setValues({{"PERSONNR", oldPersonNr}});
            return false;
        }
        if (offerDuplicate())
            return false;
    }
    // Any answer but yes stores "K".
    if (value("KON").isEmpty())
        form_->setValues(
            {{"KON", AskYesNo("Kön är ej ifyllt!\r\rÄr denna patient en man?") == Answer::Yes ? "M" : "K"}});
    if (!QDate::fromString(value("FODELSEDAG"), Qt::ISODate).isValid())
        return refuse("Födelsedag är ej ifyllt!", form_->field("FODELSEDAG"));
    return true;
}

void TFKund::save()
{
    if (mode_ == Mode::Viewing || !completeForSaving())
        return;
    if (mode_ == Mode::Inserting)
        register_.add(shownNumber(), form_->values());
    else
        register_.change(*loaded_, form_->values());
    // Reached only when writing has not thrown; otherwise the mode and the input stay for another
    // try. Reading anew shows what was really stored and returns to Viewing.
    load(shownNumber());
}

void TFKund::takeRegisterReply(const RegisterReply& reply)
{
    // Does nothing while a new patient is entered, so the reply then fills that one. If the mode
    // is still Viewing afterwards, there is no patient or no right to change one, and the reply is
    // dropped.
    edit();
    if (mode_ == Mode::Viewing)
        return;
    form_->setValues(reply.patientColumns(RegisterReply::Target::PatientCard, value("F_RNAMN"), rules_));
    // Goes through the same checks as a click by the user; when one of them refuses, the reply's
    // values stay on the form unsaved.
    saveButton_->click();
}

void TFKund::askPopulationRegister()
{
    const QString number = value("PERSONNR");
    // The number has to be acceptable only when no "TRavloForm" is found on the bus.
    if (MessageBus().find("TRavloForm").isEmpty() && !isAcceptablePersonalNumber(number, rules_))
        return ShowInformation("Inget giltigt personnummer!\r\rÄndra och försök igen");
    const QString program = settings::populationRegisterProgram.text();
    if (!QFileInfo(program).isFile() || !startProgram(program, {"PERSONNR:" + number}))
        ShowMessageText(TranslateText("Kunde inte hitta filen") + ' ' + program + "\r\r" +
                        TranslateText("Kontrollera befolkningsregisterinställningarna i systemregistret!"));
}

void TFKund::changeLock()
{
    TfrmLockPatient(context_, patientNr(), this).exec();
    // Read again however the lock window was closed, so that the panel shows the stored state.
    load(patientNr());
}

} // namespace orvand
