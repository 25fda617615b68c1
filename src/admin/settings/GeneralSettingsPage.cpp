/*
 * Lays out personal and site-wide settings and stores them through the settings binder as they
 * change, often passing the new value to context().startup so that the running session follows.
 * Three things are handled by hand: the mask is written by save(), the search text by leave(),
 * which save() calls first, and the logging switch by switchLogging(). load() refills the two text
 * fields and disables the personal search controls while global search is on. Choosing another
 * number form can lead on to filling in missing birthdays and sexes in KUNDER.
 */
#include "admin/settings/GeneralSettingsPage.h"

#include "admin/patients/Tpersonnrform.h"
#include "admin/settings/GlobalSearchPage.h"
#include "core/audit/AuditLog.h"
#include "core/forms/Visibility.h"
#include "core/patients/PersonalNumber.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "core/widgets/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace orvand {

GeneralSettingsPage::GeneralSettingsPage(RegisterSession& session)
    : RegisterPage(session), searchText_(new QLineEdit), mask_(new QLineEdit)
{
    auto* left = new QVBoxLayout;
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    left->addLayout(buildFolders());
    left->addLayout(buildSearch());
    left->addWidget(buildPersonalNumbers());
    left->addStretch();
    layout->addWidget(buildSwitches(), 0, Qt::AlignTop);
}

QLayout* GeneralSettingsPage::buildFolders()
{
    auto* layout = new QVBoxLayout;
    const auto add = [&](QWidget* group) { layout->addWidget(allowForRestrictedUsers(group)); };
    add(settings().folderGroup("Sökväg till rapporterna", settings::reportFolder, "Välj bildkatalog"));
    add(settings().folderGroup("Standardkatalog för fritext Etiketter", settings::labelFolder,
                               "Välj etikettkatalog"));
    if (isTranslationEnabled()) {
        add(settings().folderGroup("Sökväg till språkfilen", settings::languageFolder,
                                   "Välj språkfilskatalog", false));
    }
    return layout;
}

QLayout* GeneralSettingsPage::buildSearch()
{
    RadioGroup* field = searchFieldChoice();
    settings().bind(field, settings::searchField);
    searchText_->setObjectName("searchText");

    auto* layout = new QVBoxLayout;
    for (QWidget* control : QList<QWidget*>{field, searchTextGroup(searchText_)}) {
        layout->addWidget(allowForRestrictedUsers(control));
        personalSearchControls_ << control;
    }
    return layout;
}

QWidget* GeneralSettingsPage::buildSwitches()
{
    auto* group = new QGroupBox("Diverse inställningar (Inställningar i fetstil gäller för ALLA i systemet)");
    auto* layout = new QVBoxLayout(group);
    // A setting stored per workstation stays open to restricted users; one with any other store
    // gets the plain box. Returning the box lets callers add a tooltip or remember it.
    const auto place = [&](QCheckBox* box, const Setting& setting) {
        layout->addWidget(setting.store == Setting::Store::Workstation ? allowForRestrictedUsers(box) : box);
        return box;
    };
    const auto own = [&](const QString& caption, const Setting& setting,
                         SettingsBinder::Changed<bool> changed = {}) {
        return place(settings().checkBox(caption, setting, std::move(changed)), setting);
    };
    StartupValues& now = context().startup;

    own("Fyll automatiskt i återstående text", settings::textCompletion, copyTo(now.textCompletion));
    personalSearchControls_ << own("Sökning av patient aktiveras med Enter", settings::searchWithEnter,
                                   copyTo(now.searchWithEnter));
    own("Stäng förhandsvisning efter utskrift", settings::closePreview);
    own("Starta Orvand maximerat", settings::startMaximized);

    // Only shown by the binder: switching also writes to the log, before or after the setting.
    QCheckBox* logging = own("Starta aktivitets loggning", settings::activityLog);
    // Cuts the connections from the box to the binder, which would otherwise store the setting as
    // well. clicked, unlike toggled, is not emitted by setChecked(), so putting the box back in
    // code does not call switchLogging() again.
    logging->disconnect(&settings());
    connect(logging, &QCheckBox::clicked, this, &GeneralSettingsPage::switchLogging);

    own("Spara kopia av originalfil när bilden sparas", settings::keepOriginalPicture,
        copyTo(now.keepOriginalPicture));
    own("Om ej domän anges vid inlogg, hämta DNS-namnet", settings::dnsDomainAtLogIn);
    own("Tillåt Orvandfloatrar läsa bilder anonymt", settings::linksReadAnonymously)
        ->setToolTip("Kryssa för om Orvandfloatrar (kopplingsprogram till andra journaler) skall få läsa "
                     "bilder anonymt");
    own("Byt till Temp-fliken vid byte av patient", settings::toTempTabOnNewPatient,
        copyTo(now.BytTillTempFlikVidByteAvPatient));
    own("Spara markerade bilder som standard (snabbspara)", settings::quickSaveSelectedOnly,
        copyTo(now.snabbsparabilderbaramarkerade));
    own("Tillåt enkelklick för urval i Bildeditorn", settings::acceptSingleClickSelection,
        copyTo(now.acceptSingleClickSelection));
    own("Tillåt dubbelklick för urval i Bildeditorn", settings::acceptDoubleClickSelection,
        copyTo(now.acceptDoubleClickSelection));
    own("Varna då urval gjorts i Bildeditorn", settings::warnIfSelection, copyTo(now.warnIfSelection));
    own("Visa \"Grattis-rutan\" då en patient fyller år", settings::showBirthdays,
        copyTo(now.ShowGrattisRuta));
    return group;
}

QWidget* GeneralSettingsPage::buildPersonalNumbers()
{
    StartupValues& now = context().startup;
    auto* century = new RadioGroup(
        {}, {"Personnummer utan århundrade (11 tecken)", "Personnummer med århundrade (13 tecken)"});
    // The first choice is 0 and the second 1, so only the form of 13 characters, with the century,
    // sets the flag.
    settings().bind(century, settings::fullYearPersonalNumbers,
                    [&now](int choice) { now.fullYearPersonalNumbers = choice == 1; });
    auto* form = new QComboBox;
    form->addItems({"Svensk", "Dansk", "Brittisk"});
    // The position counts: Swedish is 0, Danish 1 and British 2, and numberFormChosen() treats
    // numbers above 1 as a form from which no birthday or sex can be worked out.
    settings().bind(form, settings::personalNumberForm, [this](int choice) { numberFormChosen(choice); });
    mask_->setObjectName(settings::personalNumberMask.key);

    auto* group = new QGroupBox("Personnummer");
    auto* layout = new QFormLayout(group);
    layout->addRow(century);
    layout->addRow(settings().checkBox("Utför personnummer-kontroll", settings::checkPersonalNumbers,
                                       copyTo(now.checkPersonalNumbers)));
    layout->addRow("Personnummer mask:", form);
    layout->addRow(mask_);
    auto* extend = new QPushButton("Lägg till århundrade till patienters personnummer...");
    extend->setObjectName("addCenturyButton");
    connect(extend, &QPushButton::clicked, this, [this] { Tpersonnrform(context(), this).exec(); });
    layout->addRow(extend);
    return group;
}

void GeneralSettingsPage::load()
{
    // The choice shows 0 for a value that is not a number anyway; only a user who may write repairs it.
    if (const std::optional<QString> stored = settings::searchField.read();
        stored && !parseInt(*stored) && !context().isReadOnly())
        settings().write(settings::searchField, "0");
    searchText_->setText(settings::searchText.read().value_or(QString()));
    // setText() clears the modified flag, so after load() isChanged() is false and a mask typed
    // but not saved is gone.
    mask_->setText(PersonalNumberRules::load().mask);
    const bool overruled = settings::globalSearch.isOn();
    for (QWidget* control : personalSearchControls_)
        control->setEnabled(!overruled);
}

// The search text does not count, because leave() stores it without waiting for the save.
bool GeneralSettingsPage::isChanged() const
{
    return mask_->isModified();
}

bool GeneralSettingsPage::save()
{
    // Comes first, so the search text is stored even when writing the mask fails below.
    leave();
    if (mask_->isModified()) {
        if (!settings::personalNumberMask.write(mask_->text()))
            return false;
        // The mask is taken from the reloaded rules and not from the field, so the session uses
        // the same value that load() would show.
        context().startup.personalNumberMask = PersonalNumberRules::load().mask;
    }
    return true;
}

void GeneralSettingsPage::leave()
{
    // In a read-only session the typed text is simply not stored.
    if (searchText_->isModified() && !context().isReadOnly())
        settings::searchText.write(searchText_->text());
}

// The click has already turned the box, so on a refusal or a failed write settings().load() turns
// it back to the stored state. STOPPLOGG is written while logging is still on, and STARTLOGG only
// once the setting has been stored.
void GeneralSettingsPage::switchLogging(bool on)
{
    if (!allowsChange())
        return settings().load();
    // In this order both entries reach the visible log.
    if (!on)
        WriteLog("STOPPLOGG", "SYSTREG", 0);
    if (!settings::activityLog.write(on ? "1" : "0"))
        settings().load();
    else if (on)
        WriteLog("STARTLOGG", "SYSTREG", 0);
}

void GeneralSettingsPage::numberFormChosen(int form)
{
    context().startup.personalNumberMask = PersonalNumberRules::load().mask;
    // A mask the user is editing is left alone, though the startup value above already follows the
    // new form.
    if (!mask_->isModified())
        mask_->setText(context().startup.personalNumberMask);
    if (form > 1) {
        ShowInformation("Inställningen du valt medför att programmet inte kan räkna ut\r"
                        "könet på patienten eller sätta dess födelsedag automatiskt.");
        return;
    }
    guarded(
        "FEL", [this] { offerToCompletePatients(); }, ShowMessageText);
}

// Goes through the patients that lack a birthday or a sex and works both out from the personal
// number. Without such patients there is no question. A number that gives no birthday where one is
// missing stops the run with an error, and a failed update ends it too, so later patients are then
// not reached.
void GeneralSettingsPage::offerToCompletePatients()
{
    const Rows patients = db().rows("SELECT PATIENTNR, PERSONNR, FODELSEDAG FROM KUNDER "
                                    "WHERE FODELSEDAG IS NULL OR KON IS NULL ORDER BY PATIENTNR");
    if (patients.isEmpty() ||
        AskYesNoRaw(
            TranslateText("Det finns ") + QString::number(patients.size()) +
            TranslateText(" patienter som inte har någon markering om kön eller födelsedag.") + "\r\r" +
            TranslateText("Vill du gå igenom databasen och rätta till alla felaktiga patienter nu?")) !=
            Answer::Yes)
        return;

    const ProgressScope progress({}, {});
    const PersonalNumberRules rules = PersonalNumberRules::load();
    for (const Row& patient : patients) {
        const QString number = patient.text("PERSONNR");
        // Numbers of up to 10 characters are passed over; the shorter of the two forms on this
        // page has 11.
        if (number.size() <= 10)
            continue;
        const QDate born = birthDateOf(number, rules);
        // An invalid date matters only when the birthday is missing. A patient lacking just the
        // sex keeps the stored birthday through COALESCE below.
        if (!born.isValid() && patient.isNull("FODELSEDAG"))
            throw Error(TranslateText("Inget giltigt personnummer!") + ' ' + number);
        // COALESCE fills in only what is null, so a birthday or sex entered earlier is not
        // overwritten.
        if (!ExecuteSQL(
                "UPDATE KUNDER SET FODELSEDAG = COALESCE(FODELSEDAG, :born), KON = COALESCE(KON, :sex) "
                "WHERE PATIENTNR = :nr",
                {{"born", born}, {"sex", sexOf(number, rules)}, {"nr", patient.value("PATIENTNR")}}))
            return;
    }
}

} // namespace orvand
