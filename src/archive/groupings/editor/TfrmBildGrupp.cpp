/*
 * Edits a working copy of a grouping and stores it on "Spara". The canvas holds a reference to
 * grouping_.panels, and list_ has one row for each panel in the same order, so the current row is
 * the index of the selected panel. A selection in the list or on the canvas ends in showSelected,
 * which hands the panel to the property pages, and their edits come back through applyEdit. Code
 * that adds or removes a panel must change both the list and the panels and then call
 * panelsChanged on the canvas.
 */
#include "archive/groupings/editor/TfrmBildGrupp.h"

#include "archive/groupings/GroupingFile.h"
#include "archive/groupings/GroupingRows.h"
#include "archive/groupings/editor/PanelCanvas.h"
#include "archive/groupings/editor/PanelProperties.h"
#include "core/context/ModuleContext.h"
#include "core/context/WriteRight.h"
#include "core/db/ChangedElsewhere.h"
#include "core/db/QueryHelpers.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/site/ClinicPlace.h"
#include "core/translation/Translation.h"
#include "core/widgets/RadioGroup.h"
#include "platform/Error.h"
#include "platform/files/Files.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>

namespace orvand {
namespace {

constexpr int kNameLength = 30;
// Matched by position with the captions of the grid choice in buildTopBar, where step 1 is
// "Inget".
constexpr int kGridSteps[] = {1, 10, 20, 50};
constexpr int kFirstGrid = 1;
const QString kFileFilter = "Bildgrupperingsobjekt (*.bgo)";

// An id of 0 or less starts an empty grouping that has only its caregiver set. An id that is no
// longer stored throws, which edit() reports instead of showing the window.
Grouping groupingToEdit(Connection& db, const GroupingEditorOptions& options)
{
    if (options.groupingId <= 0)
        return {.caregiver = options.caregiver};
    if (auto stored = loadGrouping(db, options.groupingId))
        return *stored;
    throw Error(TranslateText("Bildgrupperingen finns inte längre."));
}

QPushButton* button(const char* name, const QString& text, const std::function<void()>& run)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // Push buttons in a dialog are auto-default, so without this Enter could press this one
    // instead of "Spara".
    button->setAutoDefault(false);
    // An exception must not pass out through Qt's signal delivery, so the work runs inside
    // guarded.
    QObject::connect(button, &QPushButton::clicked, button,
                     [run] { guarded("Följande fel har uppstått: ", run); });
    return button;
}

// Both entry 0 and no selection count as no choice, which leaves the owner unset.
std::optional<int> chosenNumber(const QComboBox& combo)
{
    return combo.currentIndex() > 0 ? std::optional(combo.currentData().toInt()) : std::nullopt;
}

} // namespace

std::optional<int> TfrmBildGrupp::edit(ModuleContext& context, Connection& db,
                                       const GroupingEditorOptions& options, QWidget* parent)
{
    // The constructor reads the database and can throw, so it stands inside the try along with the
    // modal run. Cancelling and failing both end in nullopt.
    try {
        TfrmBildGrupp window(context, db, options, parent);
        if (window.exec() == Accepted)
            return window.groupingId();
    } catch (const std::exception& error) {
        showOpenFailure("PATBILDGRUPPOBJEKT", error);
    }
    return std::nullopt;
}

// The initialisers depend on the order in which the class declares its members: grouping_ is
// copied from loaded_, and the fields and the canvas are then made from grouping_.
TfrmBildGrupp::TfrmBildGrupp(ModuleContext& context, Connection& db, const GroupingEditorOptions& options,
                             QWidget* parent)
    : QDialog(parent), context_(context), db_(db), loaded_(groupingToEdit(db, options)), grouping_(loaded_),
      name_(new QLineEdit(grouping_.name)), caregiver_(new QComboBox), clinic_(new QComboBox),
      list_(new QListWidget), canvas_(new PanelCanvas(grouping_.panels, options.visibleArea)),
      properties_(new PanelProperties)
{
    setObjectName("frmBildGrupp");
    setWindowTitle("Ny / Redigera bildgrupp");
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildTopBar());
    auto* middle = new QHBoxLayout;
    layout->addLayout(middle, 1);
    middle->addWidget(buildCanvas(), 1);
    middle->addWidget(buildSideColumn());
    QDialogButtonBox* buttons = okCancelButtons(this);
    buttons->findChild<QPushButton*>("okButton")->setText("Spara");
    layout->addWidget(buttons);
    InitializeForm(this);

    // The combo boxes and lists are filled before showSelected runs, as it can only show entries
    // that exist.
    fillOwners();
    caregiver_->setDisabled(options.lockCaregiver);
    properties_->fillLists(db, context.startup.dicomAvailable);
    // Adding the rows in the order of the panels sets up the match between row and index that the
    // other methods count on.
    for (const GroupPanel& panel : std::as_const(grouping_.panels))
        list_->addItem(panel.Caption);
    connect(list_, &QListWidget::currentRowChanged, this, &TfrmBildGrupp::showSelected);
    // A press on the canvas only moves the current row; the row change then does the rest through
    // showSelected, just as a click in the list does.
    connect(canvas_, &PanelCanvas::panelPressed, list_, qOverload<int>(&QListWidget::setCurrentRow));
    connect(properties_, &PanelProperties::edited, this, &TfrmBildGrupp::applyEdit);
    // No row is current yet, so this puts the window in its unselected state, with the property
    // pages disabled.
    showSelected();
    resize(screen()->availableSize() * 0.92);
    name_->setFocus();
}

QLayout* TfrmBildGrupp::buildTopBar()
{
    name_->setObjectName("groupName");
    name_->setMaxLength(kNameLength);
    caregiver_->setObjectName("DBComboVardgivare");
    clinic_->setObjectName("DBComboKlinik");
    auto* grid = new RadioGroup("Rutmönster", {"Inget", "10 * 10", "20 * 20", "50 * 50"}, 4);
    grid->setObjectName("gridChoice");
    grid->setIndex(kFirstGrid);
    // idClicked tells only of clicks, so the canvas is given the first step, 10, by hand.
    canvas_->setGridStep(kGridSteps[kFirstGrid]);
    connect(grid->buttons(), &QButtonGroup::idClicked, this,
            [this](int index) { canvas_->setGridStep(kGridSteps[index]); });

    auto* bar = new QGridLayout;
    const std::pair<const char*, QWidget*> fields[] = {{"Namn: (som visas på fliken)", name_},
                                                       {"Visa endast för vald vårdgivare:", caregiver_},
                                                       {"Visa endast för vald klinik:", clinic_}};
    int column = 0;
    for (const auto& [caption, field] : fields) {
        bar->addWidget(new QLabel(caption), 0, column, Qt::AlignBottom);
        bar->addWidget(field, 1, column);
        bar->setColumnStretch(column++, 1);
    }
    bar->addWidget(grid, 0, column++, 2, 1);
    bar->addWidget(button("exportButton", "Exportera", [this] { exportFile(); }), 0, column);
    bar->addWidget(button("importButton", "Importera", [this] { importFile(); }), 1, column);
    return bar;
}

QWidget* TfrmBildGrupp::buildCanvas()
{
    auto* scroller = new QScrollArea;
    // Lets the canvas grow to fill the scroll area instead of keeping its own preferred size.
    scroller->setWidgetResizable(true);
    scroller->setWidget(canvas_);

    auto* position = new QLabel;
    auto* size = new QLabel;
    position->setObjectName("panelPosition");
    size->setObjectName("panelSize");
    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    // The empty third label takes its share of the width, so that position and size get a third
    // each.
    for (QLabel* part : {position, size, new QLabel})
        status->addWidget(part, 1);
    connect(canvas_, &PanelCanvas::panelDragged, this, [position, size](const QRect& bounds) {
        position->setText(TranslateText("Pos: ") +
                          QString("%1, %2 (x/y)").arg(bounds.left()).arg(bounds.top()));
        size->setText(TranslateText("Storlek: ") +
                      QString("%1, %2 (b/h)").arg(bounds.width()).arg(bounds.height()));
    });

    auto* area = new QWidget;
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(scroller, 1);
    layout->addWidget(status);
    return area;
}

QWidget* TfrmBildGrupp::buildSideColumn()
{
    list_->setObjectName("panelList");
    // An ignored height lets the list be lower than it would like and leaves its height to the
    // stretch factors below.
    list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    auto* group = new QGroupBox("Grupperingsobjekt");
    auto* layout = new QGridLayout(group);
    layout->addWidget(new QLabel("Befintliga:"), 0, 0);
    layout->addWidget(list_, 1, 0, 3, 1);
    layout->addWidget(
        button("addPanel", "Lägg till", [this] { addPanel({.Caption = TranslateText("[Ingen vald]")}); }), 1,
        1);
    layout->addWidget(button("deletePanel", "Radera", [this] { deletePanel(); }), 2, 1);
    layout->addWidget(properties_, 4, 0, 1, 2);
    // Row 3 holds only the lower part of the list and takes its spare height, which keeps the two
    // buttons together at the top. The property pages get six parts of the spare height for each
    // part given to the list.
    layout->setRowStretch(3, 1);
    layout->setRowStretch(4, 6);
    return group;
}

void TfrmBildGrupp::fillOwners()
{
    // The test for NULL is needed because AKTIV <> 'F' is not true for a null, and those rows
    // would be left out.
    FillComboFromSql(db_,
                     "SELECT VARDGIVARE, VARDGIVARENR FROM VARDGIVARE "
                     "WHERE (AKTIV <> 'F' OR AKTIV IS NULL) ORDER BY VARDGIVARE",
                     *caregiver_, "VARDGIVARE", "VARDGIVARENR", grouping_.caregiver);
    FillComboFromSql(
        db_, "SELECT KLINIK, KLINIKNR FROM TRKLINIK WHERE (AKTIV <> 'F' OR AKTIV IS NULL) ORDER BY KLINIK",
        *clinic_, "KLINIK", "KLINIKNR", grouping_.clinic);
}

void TfrmBildGrupp::addPanel(const GroupPanel& panel)
{
    // The panel has to be in place before its row becomes current, because setCurrentRow runs
    // showSelected, which looks the panel up by row.
    grouping_.panels.append(panel);
    list_->addItem(panel.Caption);
    list_->setCurrentRow(list_->count() - 1);
    canvas_->panelsChanged();
}

void TfrmBildGrupp::deletePanel()
{
    const int index = list_->currentRow();
    if (index < 0)
        return;
    // The selection is cleared while list and panels still match. Taking out the current row would
    // make another row current, and showSelected would run with the list one entry shorter than
    // the panels and could show the wrong one.
    list_->setCurrentRow(-1);
    // takeItem gives up ownership of the item, so it is deleted here.
    delete list_->takeItem(index);
    grouping_.panels.removeAt(index);
    // Selects the first panel that remains. If none does, the row stays at -1 and the property
    // pages stay disabled.
    list_->setCurrentRow(0);
    canvas_->panelsChanged();
}

void TfrmBildGrupp::showSelected()
{
    const int index = list_->currentRow();
    canvas_->setSelected(index);
    properties_->setEnabled(index >= 0);
    // value() gives a default panel for index -1, so the fields are reset without reading outside
    // the list.
    properties_->showPanel(grouping_.panels.value(index));
}

void TfrmBildGrupp::applyEdit(const std::function<void(GroupPanel&)>& edit)
{
    const int index = list_->currentRow();
    if (index < 0)
        return;
    // The edit is run at once, since it may refer to values that live only as long as the signal.
    edit(grouping_.panels[index]);
    // An edit of the ticks also changes the caption, so the row's text is written again after each
    // edit.
    list_->item(index)->setText(grouping_.panels[index].Caption);
    canvas_->panelsChanged();
}

void TfrmBildGrupp::accept()
{
    // A name of nothing but blanks counts as empty. The window stays open, and nothing has been
    // copied to grouping_ yet.
    if (name_->text().trimmed().isEmpty()) {
        ShowInformation("Du måste skriva ett unikt namn!");
        return name_->setFocus();
    }
    grouping_.name = name_->text();
    grouping_.caregiver = chosenNumber(*caregiver_);
    grouping_.clinic = chosenNumber(*clinic_);
    // guarded turns an exception into a false result, so this flag carries the one distinction
    // needed afterwards: a conflict with another workstation leaves the window open, while any
    // other failure closes it as rejected.
    bool changedElsewhere = false;
    const auto save = [&] {
        // The editor opens on a connection that refuses nothing, so the right is checked here.
        requireWriteRight(context_);
        try {
            // loaded_ goes along as the state to compare with. The id is kept because edit()
            // returns it, which for a new grouping is the first time it is known.
            grouping_.id = saveGrouping(db_, grouping_, loaded_);
        } catch (const ChangedElsewhere&) {
            changedElsewhere = true;
            throw;
        }
    };
    const bool saved = guarded("Det gick inte att spara uppgifterna!", save, ShowMessageText);
    // Another workstation's change leaves the editor open, so that the user's work is not lost with it.
    if (saved || !changedElsewhere)
        done(saved ? Accepted : Rejected);
}

void TfrmBildGrupp::exportFile()
{
    // The place is ordinary data and becomes part of a file name, so it goes through
    // safePathComponent first.
    const QString name = safePathComponent("Bildgrupperingsobjekt från Orvand i " + GetClinicPlace(db_));
    const auto path = chooseFileToSave(
        {.filter = kFileFilter, .start = context_.paths.AppPath + name + ".bgo", .defaultSuffix = "bgo"});
    if (!path)
        return;
    // Writes what the window holds now, saved or not. Caregiver and clinic are numbers from this
    // database and stay out of the file.
    writeGroupingFile(*path, {.name = name_->text(), .panels = grouping_.panels});
    ShowMessageText(QString::number(grouping_.panels.size()) + ' ' +
                    TranslateText("bildgrupperingsobjekt exporterades!"));
}

void TfrmBildGrupp::importFile()
{
    const auto path = chooseFileToOpen({.filter = kFileFilter});
    if (!path)
        return;
    // The file is read in full before anything in the window changes, so a failure here leaves the
    // name and the panels as they were.
    const Grouping imported = readGroupingFile(*path);
    name_->setText(imported.name);
    // Imported panels are added after those already there. The loop works on copies, so that the
    // codes can be replaced before a panel is added.
    for (GroupPanel panel : imported.panels) {
        // Categories are matched by caption, and a match replaces all the panel's codes with this
        // site's number. Without a match the user decides: yes adds the panel with the codes it
        // was read with, and any other answer skips this panel and goes on to the next.
        if (const auto category = properties_->categoryNamed(panel.Caption))
            panel.setCodes({*category});
        else if (AskYesNoRaw(TranslateText("Vissa bildkategorier saknas:") + ' ' +
                             QString(panel.Caption).replace(';', ", ") + "\r\r" +
                             TranslateText("Vill du skapa bildgrupperingsobjektet ändå, och välja kategori "
                                           "själv?")) != Answer::Yes)
            continue;
        addPanel(panel);
    }
}

} // namespace orvand
