/*
 * Lets the user pick an image type from a list narrowed by a search text and a description.
 * choose() loads the types, runs the dialog and turns the selected row back into an entry of the
 * list. Each row carries its index in types_, so the filter can hide rows without losing that
 * link. accept() demands a selected row, and reject() is ignored while the object has no SOP
 * class, so the dialog can then be left only with a choice.
 */
#include "editor/properties/TfrmChooseSOPClass.h"

#include "core/context/ModuleContext.h"
#include "core/db/QueryHelpers.h"
#include "core/forms/Forms.h"
#include "core/prompts/Prompts.h"
#include "core/settings/Settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

namespace orvand {

namespace {

constexpr auto kColumnSection = "GridColumns\\SelectSOPClassGrid1";
constexpr int kDescriptionWidth = 300;

} // namespace

std::optional<ImageTypeChoice> TfrmChooseSOPClass::choose(ModuleContext& context, const QString& oldSOPCLass,
                                                          QWidget* parent)
{
    QList<ImageTypeChoice> types;
    try {
        types = loadImageTypes(context.ownConnection);
    } catch (const Error& error) {
        showOpenFailure("BILDSERIER", error);
        return std::nullopt;
    }
    if (types.isEmpty()) {
        ShowInformation("Inga bildserier hittades!\rGå in i systemregistret och skapa en bildserie samt "
                        "markera den som standard");
        return std::nullopt;
    }

    // The list is copied into the dialog, so the indexes stored in its rows are valid for the
    // local list too.
    TfrmChooseSOPClass dialog(types, oldSOPCLass, parent);
    const bool chosen = dialog.exec() == Accepted;
    // The column width is kept after a cancel as well, hence before the result is looked at.
    WriteSetting(kColumnSection, "BESKRIVNING", dialog.grid_->columnWidth(0));
    if (!chosen)
        return std::nullopt;
    // The current item cannot be null here, since accept() does not close the dialog without one.
    return types.at(dialog.grid_->currentItem()->data(0, Qt::UserRole).toInt());
}

TfrmChooseSOPClass::TfrmChooseSOPClass(QList<ImageTypeChoice> types, const QString& oldSOPCLass,
                                       QWidget* parent)
    : QDialog(parent), types_(std::move(types)), oldSOPCLass_(oldSOPCLass.trimmed()), search_(new QLineEdit),
      descriptions_(new QComboBox), grid_(new QTreeWidget)
{
    layOut();
    InitializeForm(this);

    for (const ImageTypeChoice& type : types_)
        if (descriptions_->findText(type.description) < 0)
            descriptions_->addItem(type.description);
    filter();
    // Runs backwards so that the first match is set last and wins: with matches at 2 and 5, row 5
    // is selected and then row 2. It relies on the filter() call above, with nothing typed or
    // chosen yet, having given every type a row, so that row i is types_[i].
    for (int i = int(types_.size()) - 1; i >= 0; --i)
        if (types_[i].sopClassUid.compare(oldSOPCLass_, Qt::CaseInsensitive) == 0)
            grid_->setCurrentItem(grid_->topLevelItem(i));

    connect(search_, &QLineEdit::textChanged, this, &TfrmChooseSOPClass::filter);
    connect(descriptions_, &QComboBox::currentIndexChanged, this, &TfrmChooseSOPClass::filter);
    connect(grid_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    // Sends the arrow keys typed in the search field through eventFilter(), so the user can move
    // in the grid without leaving the field.
    search_->installEventFilter(this);
    search_->setFocus();
}

void TfrmChooseSOPClass::layOut()
{
    setObjectName("frmChooseSOPClass");
    setWindowTitle("Välj bildtyp");
    search_->setObjectName("search");
    descriptions_->setObjectName("descriptions");
    descriptions_->addItem("(Välj bildtyp)");
    grid_->setObjectName("imageTypes");
    grid_->setHeaderLabels({"Beskrivning", "Kategori"});
    grid_->setRootIsDecorated(false);
    grid_->setFocusPolicy(Qt::ClickFocus);
    // The lower limit of 40 keeps a stored width of 0 from hiding the column.
    grid_->setColumnWidth(0, std::max(40, readIntSetting(kColumnSection, "BESKRIVNING", kDescriptionWidth)));

    auto* group = new QGroupBox("Bildtyp (SOPClass)");
    auto* form = new QFormLayout(group);
    form->addRow("Sök:", search_);
    form->addRow("Urval:", descriptions_);
    form->addRow(grid_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(okCancelButtons(this));
    resize(520, 420);
}

void TfrmChooseSOPClass::filter()
{
    const QString text = search_->text().trimmed();
    // Index 0 is the prompt, not a description. It gives an empty string, which every description
    // contains, so nothing is filtered out.
    const QString description = descriptions_->currentIndex() > 0 ? descriptions_->currentText() : QString();
    grid_->clear();
    for (int i = 0; i < types_.size(); ++i) {
        const ImageTypeChoice& type = types_[i];
        // The description is matched as a part: choosing "CT" would also show "CT Thorax". The row
        // shows the first category, so a type must have at least one.
        if (type.matches(text) && type.description.contains(description, Qt::CaseInsensitive))
            (new QTreeWidgetItem(grid_, {type.description, type.categories.first()}))
                ->setData(0, Qt::UserRole, i);
    }
    // Clearing the grid lost the selection, so the top row is taken. With no rows this is null,
    // and accept() then does nothing.
    grid_->setCurrentItem(grid_->topLevelItem(0));
}

bool TfrmChooseSOPClass::eventFilter(QObject* watched, QEvent* event)
{
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    if (watched != search_ || (key != Qt::Key_Up && key != Qt::Key_Down))
        return QDialog::eventFilter(watched, event);
    // Stepping above the first row or below the last gives no item, and the selection stays where
    // it is. The key is swallowed in either case.
    const int row = grid_->indexOfTopLevelItem(grid_->currentItem()) + (key == Qt::Key_Up ? -1 : 1);
    if (QTreeWidgetItem* next = grid_->topLevelItem(row))
        grid_->setCurrentItem(next);
    return true;
}

void TfrmChooseSOPClass::accept()
{
    if (grid_->currentItem())
        QDialog::accept();
}

// Cancel, Esc and the window's close button all end here. With a blank old class the call returns
// and the dialog stays open.
void TfrmChooseSOPClass::reject()
{
    if (!oldSOPCLass_.isEmpty())
        QDialog::reject();
}

} // namespace orvand
