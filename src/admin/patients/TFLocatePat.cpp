/*
 * Lets the user find a patient by name, personal number or telephone number and ends with a
 * choice: a patient, logging out or quitting. Typing in a field or moving to another one goes
 * through prepareSearch(), which empties the list and, unless searches wait for Enter, calls
 * runSearch(). searched_ tells whether the list answers the present text, and so whether Enter
 * searches or chooses. A patient from the list, the recent ones or the card passes through
 * choose(), which checks that it can still be loaded before finish() closes the window.
 */
#include "admin/patients/TFLocatePat.h"

#include "admin/patients/DialogParts.h"
#include "admin/patients/TFKund.h"
#include "admin/patients/Taktivera.h"
#include "admin/patients/TfrmEditSeekSettings.h"
#include "core/context/ModuleContext.h"
#include "core/db/QueryHelpers.h"
#include "core/forms/Forms.h"
#include "core/patients/RecentPatients.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/widgets/PictureMask.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace orvand {
namespace {

using Outcome = PatientChoice::Outcome;
// The step of Page Up and Page Down, whatever number of rows the list has room for.
constexpr int kPageRows = 14;

} // namespace

TFLocatePat::TFLocatePat(ModuleContext& context, Options options, QWidget* parent)
    : QDialog(parent), context_(context), openPatient_(options.openPatient)
{
    setObjectName("FLocatePat");
    setWindowTitle("Välj patient");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(createFields());
    layout->addWidget(createList(), 1);
    hitCount_ = named<QLabel>("hitCount");
    layout->addWidget(hitCount_);
    if (context.isSystemUser())
        layout->addWidget(createAdministration());
    layout->addLayout(createButtons(options));
    InitializeForm(this);
    resize(sizeHint().expandedTo({fontMetrics().averageCharWidth() * 115, fontMetrics().height() * 34}));

    // Needs list_, which carries the actions, so it comes after createList().
    addRecentPatients();
    const SeekSettings settings = SeekSettings::load();
    field(settings.startField)->setText(settings.automaticText);
    field(settings.startField)->setFocus();
    // setText() does not emit textEdited, so the search for the automatic text is started here. It
    // also sets search_.field, so the focus arriving at that field later does not search a second
    // time.
    prepareSearch(settings.startField);
}

QLayout* TFLocatePat::createFields()
{
    // The order must follow SearchField, since the index is cast to it below and picks the field's
    // edit.
    static constexpr struct {
        const char* name;
        const char* label;
        const char* hint;
    } kFields[] = {{"nameField", "Namn:", "Sök på namn här"},
                   {"personalNumberField", "Personnr:", "Sök på personnr här"},
                   {"telephoneField", "Telefon:", "Sök på telnr här"}};

    auto* layout = new QHBoxLayout;
    for (size_t index = 0; index < fields_.size(); ++index) {
        auto* edit = fields_[index] = named<QLineEdit>(kFields[index].name);
        edit->setPlaceholderText(kFields[index].hint);
        edit->installEventFilter(this);
        // textEdited comes only from the user's typing, so clearing a field in restartSearch()
        // does not set off a search of its own.
        connect(edit, &QLineEdit::textEdited, this,
                [this, index] { prepareSearch(static_cast<SearchField>(index)); });
        layout->addWidget(new QLabel(kFields[index].label));
        layout->addWidget(edit, 1);
    }
    setPictureMask(field(SearchField::PersonalNumber), context_.startup.personalNumberMask);
    addButton(layout, "settingsButton", "Inställningar...",
              [this] { TfrmEditSeekSettings(context_, this).exec(); });
    return layout;
}

QWidget* TFLocatePat::createList()
{
    list_ = named<QTableView>("patientList");
    list_->setModel(&model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setTabKeyNavigation(false);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 4 / 3);
    QHeaderView* header = list_->horizontalHeader();
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    int column = 0;
    for (int characters : {30, 20, 16})
        header->resizeSection(column++, fontMetrics().horizontalAdvance('0') * characters);
    connect(list_, &QTableView::doubleClicked, this, &TFLocatePat::chooseHighlighted);
    return list_;
}

QWidget* TFLocatePat::createAdministration()
{
    auto* group = named<QGroupBox>("administration", "Administratörsfunktioner:");
    auto* layout = new QHBoxLayout(group);
    auto* inactive = named<QCheckBox>("showInactive", "Visa inaktiva patienter");
    layout->addWidget(inactive, 1);
    QPushButton* button =
        addButton(layout, "activationButton", "Inaktivera patient...", [this] { openActivation(); });
    button->setEnabled(!context_.isReadOnly());
    connect(inactive, &QCheckBox::toggled, this, [this, button](bool ticked) {
        // Active and inactive patients are never listed together; openActivation() reads the same
        // flag to know which way to change a patient.
        search_.active = !ticked;
        button->setText(TranslateText(ticked ? "Aktivera patient..." : "Inaktivera patient..."));
        restartSearch();
    });
    return group;
}

QLayout* TFLocatePat::createButtons(const Options& options)
{
    auto* layout = new QHBoxLayout;
    addButton(layout, "logOutButton", "Logga ut", [this] {
        finish({Outcome::LogOut});
    })->setEnabled(options.mayLogOut);
    layout->addStretch();
    addButton(layout, "cardButton", "Ny / Ändra patientuppgifter... (F1)", [this] { openCard(); });
    chooseButton_ = addButton(layout, "chooseButton", "Välj patient", [this] { chooseHighlighted(); });
    chooseButton_->setDefault(true);
    layout->addStretch();
    addButton(layout, "quitButton", "Stäng Orvand", [this] {
        finish({Outcome::Quit});
    })->setEnabled(options.mayQuit);
    cancelButton_ = addButton(layout, "cancelButton", "Ångra", [this] { reject(); });
    // Cancelling means staying with the open patient, so it needs one. Escape and the window's
    // close button follow this button's state.
    cancelButton_->setEnabled(openPatient_ > 0);

    auto* card = new QAction(this);
    card->setShortcut(Qt::Key_F1);
    connect(card, &QAction::triggered, this, [this] { findChild<QPushButton*>("cardButton")->click(); });
    addAction(card);
    return layout;
}

void TFLocatePat::addRecentPatients()
{
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    int slot = 0;
    for (RecentPatient recent : recentPatients()) {
        // A single '&' in a menu text would mark a shortcut letter and disappear; doubled, it is
        // shown as typed.
        auto* action = new QAction(recent.name.replace('&', "&&"), list_);
        action->setObjectName("pat" + QString::number(++slot));
        // A slot without a patient keeps its place in the menu but cannot be chosen.
        action->setEnabled(recent.number > 0);
        connect(action, &QAction::triggered, this, [this, number = recent.number] { choose(number); });
        list_->addAction(action);
    }
}

// Watches the three search fields, so that the list can be steered while the focus stays in the
// text. True stops the key before the field sees it.
bool TFLocatePat::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Coming back to the same field, or from another window, keeps the highlighted row.
        const auto which = static_cast<SearchField>(std::ranges::find(fields_, watched) - fields_.begin());
        if (which != search_.field)
            prepareSearch(which);
    } else if (event->type() == QEvent::KeyPress) {
        static const QHash<int, int> steps{
            {Qt::Key_Up, -1}, {Qt::Key_Down, 1}, {Qt::Key_PageUp, -kPageRows}, {Qt::Key_PageDown, kPageRows}};
        auto* key = static_cast<QKeyEvent*>(event);
        if (steps.contains(key->key()))
            moveHighlight(steps[key->key()]);
        // A field whose mask is half filled would swallow Enter.
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            keyPressEvent(key);
        else
            return false;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFLocatePat::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        cancelButton_->click();
    else if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        QDialog::keyPressEvent(event);
    else if (searched_)
        chooseHighlighted();
    else
        runSearch();
}

void TFLocatePat::closeEvent(QCloseEvent* event)
{
    // Only a close coming from the window system is held back; one made by the program passes.
    if (event->spontaneous() && !cancelButton_->isEnabled())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TFLocatePat::prepareSearch(SearchField which)
{
    search_.field = which;
    search_.text = field(which)->text();
    // Stays false until a search succeeds, so after a failure Enter tries again instead of
    // choosing.
    searched_ = false;
    showRows({});
    if (!context_.startup.searchWithEnter)
        runSearch();
}

void TFLocatePat::runSearch()
{
    try {
        showRows(search_.run(context_.hostConnection));
        searched_ = true;
    } catch (const Error& error) {
        showOpenFailure("KUNDER", error);
    }
}

void TFLocatePat::showRows(Rows rows)
{
    // A copy, so that the model's later request for all rows repeats the search that filled the
    // list, even if search_ has changed by then.
    PatientSearch unlimited = search_;
    unlimited.limit.reset();
    model_.setRows(std::move(rows), [this, unlimited] { return unlimited.run(context_.hostConnection); });
    list_->setCurrentIndex(model_.index(0, 0));
    hitCount_->setText(TranslateText("Antal träffar: ") + QString::number(model_.hitCount()));
    chooseButton_->setEnabled(model_.rowCount() > 0);
}

void TFLocatePat::restartSearch()
{
    field(SearchField::Name)->clear();
    prepareSearch(SearchField::Name);
    // prepareSearch() has already made this the current field, so the focus coming here does not
    // repeat the search.
    field(SearchField::Name)->setFocus();
}

void TFLocatePat::moveHighlight(int rows)
{
    // Stops at the ends: from row 2 of 5, Page Down asks for 16 and gets 4. The test for an empty
    // list is needed because std::clamp must not get an upper bound of -1.
    if (model_.rowCount() > 0)
        list_->setCurrentIndex(
            model_.index(std::clamp(list_->currentIndex().row() + rows, 0, model_.rowCount() - 1), 0));
}

// Null when no row is highlighted. The pointer leads into the model's rows, so it must not be used
// after showRows() has replaced them.
const Row* TFLocatePat::highlighted() const
{
    const QModelIndex index = list_->currentIndex();
    return index.isValid() ? &model_.rows().at(index.row()) : nullptr;
}

void TFLocatePat::chooseHighlighted()
{
    // A patient without a personal number cannot be chosen from the list; the card, opened with
    // F1, is the way to such a patient.
    if (const Row* row = highlighted(); row && !row->text("PERSONNR").trimmed().isEmpty())
        choose(row->integer("PATIENTNR"));
}

void TFLocatePat::choose(int patient)
{
    try {
        // The number may come from a list read a while ago or from the recent patients, so the
        // patient is looked up again before the window closes.
        if (loadPatient(context_.hostConnection, patient))
            finish({Outcome::Chosen, patient});
        else
            ShowMessageText(noSuchPatientText(patient));
    } catch (const Error& error) {
        showOpenFailure("KUNDER", error);
    }
}

void TFLocatePat::finish(PatientChoice choice)
{
    choice_ = choice;
    accept();
}

void TFLocatePat::openCard()
{
    // When searches wait for Enter, the typed text may not have been searched yet, and an existing
    // patient would then be taken for a new one.
    if (!searched_)
        runSearch();
    const Row* row = highlighted();
    TFKund card(context_, row ? row->integer("PATIENTNR") : 0, this);
    // Without a hit the card starts a new patient; the personal number is passed on, but the card
    // uses it only at full length.
    if (!row)
        card.startNewPatient(field(SearchField::PersonalNumber)->text());
    card.exec();
    // Asks the card and not the row, since a patient may have been added, or the card may have
    // changed to another who had the same number. Closing the card thus also chooses its patient;
    // without a stored one the search starts over.
    if (card.patientNr() > 0)
        choose(card.patientNr());
    else
        restartSearch();
}

void TFLocatePat::openActivation()
{
    Connection& db = context_.hostConnection;
    const Row* row = highlighted();
    Taktivera window(context_, !search_.active,
                     row ? loadPatient(db, row->integer("PATIENTNR")) : std::nullopt, this);
    window.exec();
    if (!window.changedAny())
        return;
    restartSearch();
    // The open patient may be among those changed, so cancelling is offered only if it can still
    // be loaded.
    cancelButton_->setEnabled(loadPatient(db, openPatient_).has_value());
}

} // namespace orvand
