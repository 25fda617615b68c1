/*
 * The constructor fills the fields from a starting choice, choice() reads them back into a new
 * one, and accept() checks that and hands it to the save callback. Nothing is stored here, and the
 * window closes as accepted only when the callback gives true. Whether the starting extension is
 * empty decides between the wording for pictures and for documents, and whether there are types to
 * choose from.
 */
#include "acquisition/quicksave/TFQuickSavePics.h"

#include "core/forms/Forms.h"
#include "core/prompts/Prompts.h"
#include "core/widgets/CategoryList.h"
#include "imaging/codecs/PictureFormats.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace orvand {

namespace {

// A type's position in this list is also the id of its radio button, which buildTypes sets and
// choice() reads back. Entries must be in upper case to be found by buildTypes.
const QStringList kTypes = editorPictureTypes();
constexpr int kNoteLength = 50;

// The widget has no parent at first; it gets one when the constructor puts it into the window's
// layout.
template <class Widget>
Widget* named(const char* name)
{
    auto* widget = new Widget;
    widget->setObjectName(name);
    return widget;
}

} // namespace

TFQuickSavePics::TFQuickSavePics(const QList<Directory>& directories, const QList<Category>& categories,
                                 const QuickSaveChoice& start, Save save, QWidget* parent)
    : QDialog(parent), save_(std::move(save)), directories_(named<QComboBox>("directories")),
      date_(named<QDateEdit>("date")), types_(new QButtonGroup(this)),
      categories_(named<CategoryList>("categories")), note_(named<QLineEdit>("note")),
      selectedOnly_(named<QCheckBox>("selectedOnly"))
{
    const bool pictures = !start.extension.isEmpty();
    setObjectName("FQuickSavePics");
    setWindowTitle("Snabbspara bilder");
    directories_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    date_->setCalendarPopup(true);
    note_->setMaxLength(kNoteLength);
    selectedOnly_->setText(pictures ? "Endast markerade bilder" : "Endast markerade filer");

    QDialogButtonBox* buttons = okCancelButtons(this);
    auto* saveButton = buttons->findChild<QPushButton*>("okButton");
    saveButton->setText("Spara");
    saveButton->setEnabled(bool(save_));

    auto* place = new QFormLayout;
    place->addRow(pictures ? "Spara bilderna i:" : "Spara filerna i:", directories_);
    place->addRow("Datum:", date_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(place);
    // For documents types_ stays without buttons, so its checkedId is -1 and choice() leaves the
    // extension empty.
    if (pictures)
        layout->addWidget(buildTypes(start.extension));
    layout->addWidget(new QLabel(pictures ? "Bildernas kategori(er):" : "Filernas kategori(er):"));
    layout->addWidget(categories_, 1);
    layout->addWidget(new QLabel(" Anteckning:"));
    layout->addWidget(note_);
    layout->addWidget(selectedOnly_);
    layout->addWidget(buttons);
    // Runs before directories, categories and the note are filled in, so it meets only the
    // window's own texts and the type names, which buildTypes exempts from translation.
    InitializeForm(this);

    for (const Directory& directory : directories)
        directories_->addItem(directory.path, directory.number);
    // A directory that is unset or not in the list gives -1 from findData, which becomes 0, the
    // first entry.
    directories_->setCurrentIndex(std::max(0, directories_->findData(start.filing.directory.value_or(-1))));
    for (const Category& category : categories) {
        auto* item = new QListWidgetItem(category.name, categories_);
        item->setData(Qt::UserRole, category.number);
        item->setCheckState(start.filing.categories.contains(category.number) ? Qt::Checked : Qt::Unchecked);
    }
    date_->setDate(start.filing.date.isValid() ? start.filing.date.date() : QDate::currentDate());
    note_->setText(start.filing.note);
    selectedOnly_->setChecked(start.selectedOnly);
    categories_->setFocus();
    resize(520, 540);
}

QWidget* TFQuickSavePics::buildTypes(const QString& extension)
{
    auto* group = new QGroupBox("Bildtyp");
    auto* row = new QHBoxLayout(group);
    for (const QString& type : kTypes) {
        auto* button = new QRadioButton(type);
        button->setObjectName("type" + type);
        keepUntranslated(button);
        types_->addButton(button, int(kTypes.indexOf(type)));
        row->addWidget(button);
    }
    // Skips the dot and takes three letters at most: ".jpg" gives JPG and ".tiff" gives TIF. A
    // type that is not in kTypes selects the first button, so the list must have at least one
    // entry.
    types_->button(std::max(0, int(kTypes.indexOf(extension.mid(1, 3).toUpper()))))->setChecked(true);
    return group;
}

// Leaves the filing's tab unset, for the callback to fill in. The date is the start of the chosen
// day, without any time of day the starting date had.
QuickSaveChoice TFQuickSavePics::choice() const
{
    QuickSaveChoice choice{.filing = {.directory = directories_->currentData().toInt(),
                                      .date = date_->date().startOfDay(),
                                      .note = note_->text()},
                           .selectedOnly = selectedOnly_->isChecked()};
    if (types_->checkedId() >= 0)
        choice.extension = '.' + kTypes[types_->checkedId()].toLower();
    // Categories are collected in the order of the rows, not in the order they were ticked.
    for (int row = 0; row < categories_->count(); ++row) {
        if (const QListWidgetItem* item = categories_->item(row); item->checkState() == Qt::Checked)
            choice.filing.categories.append(item->data(Qt::UserRole).toInt());
    }
    return choice;
}

void TFQuickSavePics::accept()
{
    const QuickSaveChoice chosen = choice();
    // Tested on each attempt, since a listed directory may be out of reach at that moment. An
    // empty list fails here too.
    if (!QFileInfo(directories_->currentText()).isDir()) {
        directories_->setFocus();
        ShowInformation("Felaktig katalog vald");
    } else if (chosen.filing.categories.isEmpty()) {
        categories_->setFocus();
        ShowInformation("Minst en kategori måste väljas!\rÄndra detta och försök igen");
    } else if (save_ && save_(chosen)) {
        QDialog::accept();
    }
}

} // namespace orvand
