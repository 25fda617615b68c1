/*
 * Turns the user's changes in the fields into small functions that a receiver applies to its own
 * GroupPanel, and fills the fields from a panel in the other direction. The constructor builds the
 * pages and connects the fields. fillLists has to run before showPanel, since showPanel can only
 * tick or select entries that are already there. Both run with this widget's signals blocked, so
 * edited stays silent about what the program sets. No panel is kept here: an edit either reads its
 * field when it is run or carries the values that takeTicks gathered.
 */
#include "archive/groupings/editor/PanelProperties.h"

#include "archive/groupings/editor/PostProcessingList.h"
#include "archive/tabs/TabCatalog.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/translation/Translation.h"
#include "core/widgets/CategoryList.h"
#include "core/widgets/RadioGroup.h"
#include "imaging/codecs/PictureFormats.h"
#include "platform/database/Connection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>

namespace orvand {
namespace {

// A type's position here is also the index of its radio button. The constructor adds "original"
// after these, at index kFileTypes.size(), and connectFields and showPanel both rely on that.
const QStringList kFileTypes = [] {
    QStringList types = editorPictureTypes();
    types.removeIf(
        [](const QString& type) { return !pictureFormatOf(type)->uses.testFlag(PictureUse::PanelType); });
    return types;
}();
// The number stored as DicomServer for the entry "Standard", which does not come from the
// database.
constexpr int kStandardTarget = -1;
constexpr int kDescriptionLength = 30;

CategoryList* tickList(const char* name)
{
    auto* list = new CategoryList;
    list->setObjectName(name);
    list->setToolTip("Välj den/de kategorier bilder som skall samlas det markerade gruppobjektet");
    return list;
}

QComboBox* choice(const char* name)
{
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    // Without this policy the combo box would ask for room for its longest entry and widen the
    // whole column.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    keepUntranslated(combo);
    // The column is narrow, and long names lose their ends.
    QObject::connect(combo, &QComboBox::currentTextChanged, combo, &QWidget::setToolTip);
    return combo;
}

// The code is expected under Qt::UserRole. An item without one gives 0, as toInt() does for an
// empty QVariant.
int codeOf(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole).toInt();
}

} // namespace

// Every field exists before a page is built, because the pages only arrange them and connectFields
// uses fields from several pages. They are made without a parent and get one when a layout or the
// stack takes them in.
PanelProperties::PanelProperties()
    : categories_(tickList("categories")), modalities_(tickList("cbxModalities")),
      sopClasses_(tickList("cbxSOPKlass")), groupNumber_(new QSpinBox),
      fullSize_(new QCheckBox("Visa ej förminskad bild")), tab_(choice("archiveTab")),
      fileType_(new RadioGroup("Bildtyp", kFileTypes + QStringList{"original"}, 3)),
      target_(choice("cbImageHandlers")), modality_(choice("modality")), sopClass_(choice("sopClass")),
      studyDescription_(new QLineEdit), processing_(new PostProcessingList)
{
    setObjectName("panelProperties");
    addTab(buildDisplayPage(), "Visning");
    addTab(buildStoragePage(), "Spara bilder");
    addTab(buildProcessingPage(), "Efterbeh.");
    connectFields();
}

QWidget* PanelProperties::buildDisplayPage()
{
    auto* lists = new QStackedWidget;
    for (CategoryList* list : {categories_, modalities_, sopClasses_})
        lists->addWidget(list);
    // The button ids serve as page numbers of the stack, so the captions must stand in the order
    // in which the lists were added. Choosing another kind only changes which list is seen; ticks
    // in the two hidden lists still count in takeTicks.
    auto* kind =
        new RadioGroup("Bilder som visas i denna grupp", {"Kategorier", "Modaliteter", "SOPKlasser"}, 3);
    kind->setIndex(0);
    connect(kind->buttons(), &QButtonGroup::idClicked, lists, &QStackedWidget::setCurrentIndex);

    groupNumber_->setObjectName("groupNumber");
    // A spin box goes from 0 to 99 unless told otherwise, and setValue in showPanel would then
    // show a number outside that range as the nearest limit.
    groupNumber_->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    fullSize_->setObjectName("fullSize");
    fullSize_->setToolTip("Visar originalbilden direkt, istället för thumbnailen");
    auto* fields = new QFormLayout;
    fields->addRow("Gruppnummer:", groupNumber_);
    fields->addRow(fullSize_);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(kind);
    layout->addWidget(lists, 1);
    layout->addLayout(fields);
    return page;
}

QWidget* PanelProperties::buildStoragePage()
{
    fileType_->setObjectName("fileType");
    for (QAbstractButton* button : fileType_->buttons()->buttons())
        keepUntranslated(button);
    auto* files = new QGroupBox("Vanliga bilder");
    auto* fileFields = new QFormLayout(files);
    fileFields->addRow("Bildflik att spara bilderna i:", tab_);
    fileFields->addRow(fileType_);

    studyDescription_->setObjectName("edStudyDesc");
    // A longer stored description is shown cut to this length. Showing it writes nothing back, so
    // the panel keeps its own text until the field is edited.
    studyDescription_->setMaxLength(kDescriptionLength);
    auto* dicom = new QGroupBox("DICOM-bilder");
    auto* dicomFields = new QFormLayout(dicom);
    dicomFields->addRow(new QLabel("Spara till följande DicomServer:"));
    dicomFields->addRow(target_);
    dicomFields->addRow("Modality:", modality_);
    dicomFields->addRow("SOPKlass:", sopClass_);
    dicomFields->addRow("StudyDesc:", studyDescription_);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(files);
    layout->addWidget(dicom);
    layout->addStretch();
    return page;
}

QWidget* PanelProperties::buildProcessingPage()
{
    auto* group = new QGroupBox("Efterbehandling");
    (new QVBoxLayout(group))->addWidget(processing_);
    auto* page = new QWidget;
    (new QVBoxLayout(page))->addWidget(group);
    return page;
}

void PanelProperties::connectFields()
{
    // Ties one change signal to one edit. The signal's arguments are dropped because the edit
    // reads the field itself, so the receiver must run it while the field still holds the user's
    // change.
    const auto on = [this](auto* field, auto signal, const Edit& edit) {
        connect(field, signal, this, [this, edit] { Q_EMIT edited(edit); });
    };
    // Ticks take another way than the fields below, because a panel's codes and caption depend on
    // all three lists together.
    for (CategoryList* list : {categories_, modalities_, sopClasses_})
        connect(list, &QListWidget::itemChanged, this, &PanelProperties::takeTicks);
    on(groupNumber_, &QSpinBox::valueChanged,
       [this](GroupPanel& panel) { panel.groupNumber = groupNumber_->value(); });
    on(fullSize_, &QCheckBox::toggled,
       [this](GroupPanel& panel) { panel.fullSize = fullSize_->isChecked(); });
    // Entry 0 is the current tab and is stored as -1, so the first archive tab, entry 1, is stored
    // as 0.
    on(tab_, &QComboBox::currentIndexChanged,
       [this](GroupPanel& panel) { panel.BildFlik = tab_->currentIndex() - 1; });
    // "original" lies one past the end of kFileTypes, where value() gives an empty string instead
    // of failing. showPanel leads a type that it cannot find back to the same button.
    on(fileType_->buttons(), &QButtonGroup::idClicked,
       [this](GroupPanel& panel) { panel.Filtyp = kFileTypes.value(fileType_->index()); });
    on(target_, &QComboBox::currentIndexChanged,
       [this](GroupPanel& panel) { panel.DicomServer = target_->currentData().toInt(); });
    on(modality_, &QComboBox::currentIndexChanged,
       [this](GroupPanel& panel) { panel.Modality = modality_->currentText(); });
    on(sopClass_, &QComboBox::currentIndexChanged,
       [this](GroupPanel& panel) { panel.SopKlass = sopClass_->currentText(); });
    // A description reaches the panel only while a SOP class is chosen.
    on(studyDescription_, &QLineEdit::textChanged, [this](GroupPanel& panel) {
        if (sopClass_->currentIndex() >= 0)
            panel.StudyDesc = studyDescription_->text();
    });
    on(processing_, &QListWidget::itemChanged,
       [this](GroupPanel& panel) { panel.Efterbehandling = processing_->value(); });
}

// Meant to be called once, as entries are appended and nothing is cleared first; a second call
// would list everything twice.
void PanelProperties::fillLists(Connection& db, bool dicomAvailable)
{
    // The first entry added to an empty combo box becomes the current one, and without the blocker
    // that would be reported as an edit.
    const QSignalBlocker quiet(this);
    // IS DISTINCT FROM also keeps the rows where DELETED is null, which a plain <> would leave
    // out.
    for (const Row& row : db.rows("SELECT KATNR, KATEGORI FROM PATBILDKATEGORI "
                                  "WHERE DELETED IS DISTINCT FROM 'T' ORDER BY SORTNR NULLS FIRST, KATEGORI"))
        categories_->addEntry(row.text("KATEGORI"), row.integer("KATNR"));
    tab_->addItem(TranslateText("(Aktuell flik)"));
    // Only the tabs are guarded. If they cannot be read, the list keeps its first entry and the
    // filling goes on, while a failing category or DICOM query leaves this method as an exception.
    guarded("Det gick inte att fylla på listan med Arkivflikar!",
            [&] { tab_->addItems(TabCatalog(db).archiveTabNames()); });
    // Added even without DICOM, so that showPanel has an entry 0 to fall back on.
    target_->addItem(TranslateText("Standard"), kStandardTarget);
    if (dicomAvailable)
        fillDicomLists(db);
}

void PanelProperties::fillDicomLists(Connection& db)
{
    for (const Row& row : db.rows("SELECT LOPNR, MODALITY FROM DICOMMODALITIES ORDER BY MODALITY")) {
        modality_->addItem(row.text("MODALITY"));
        // The base keeps a modality's code apart from category numbers and SOP class codes, since
        // a panel holds all three kinds in one list of codes.
        modalities_->addEntry(row.text("MODALITY"), kModalityCodeBase + row.integer("LOPNR"));
    }
    for (const Row& row : db.rows("SELECT LOPNR, SOPCLASSNAME FROM DICOMSOPCLASSES ORDER BY SOPCLASSNAME")) {
        sopClass_->addItem(row.text("SOPCLASSNAME"));
        sopClasses_->addEntry(row.text("SOPCLASSNAME"), kSopClassCodeBase + row.integer("LOPNR"));
    }
    // Servers and DICOMDIRs are offered in one list, and a panel stores only the LOPNR of the
    // chosen one.
    for (const Row& row : db.rows("SELECT LOPNR, SERVERNAMN FROM DICOMSERVERS UNION "
                                  "SELECT LOPNR, SERVERNAMN FROM DICOMDIRS ORDER BY SERVERNAMN"))
        target_->addItem(row.text("SERVERNAMN"), row.integer("LOPNR"));
    // Filling made the first entry current. These two lists have no entry for "none", so an empty
    // choice is index -1.
    modality_->setCurrentIndex(-1);
    sopClass_->setCurrentIndex(-1);
}

void PanelProperties::showPanel(const GroupPanel& panel)
{
    // Only this widget is silenced. The fields still signal, so takeTicks runs for each tick that
    // changes here, but what it emits goes nowhere. Otherwise a half-filled form would be written
    // back over the selected panel.
    const QSignalBlocker quiet(this);
    for (CategoryList* list : {categories_, modalities_, sopClasses_})
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setCheckState(panel.collects(codeOf(list->item(row))) ? Qt::Checked
                                                                                   : Qt::Unchecked);
    groupNumber_->setValue(panel.groupNumber);
    fullSize_->setChecked(panel.fullSize);
    // With three archive tabs count() is 4: BildFlik 0 to 2 select entries 1 to 3, while -1, or 3
    // and above, selects entry 0.
    tab_->setCurrentIndex(panel.BildFlik >= 0 && panel.BildFlik < tab_->count() - 1 ? panel.BildFlik + 1 : 0);
    // The stored type is compared in upper case, and one that is not listed shows as "original".
    const qsizetype fileType = kFileTypes.indexOf(panel.Filtyp.toUpper());
    fileType_->setIndex(int(fileType >= 0 ? fileType : kFileTypes.size()));
    // findData gives -1 for a server that is not listed, which max turns into entry 0, "Standard".
    // The panel's own number is left as it is.
    target_->setCurrentIndex(std::max(0, target_->findData(panel.DicomServer)));
    // A name that is not listed gives -1 and clears the choice, here and for the SOP class.
    modality_->setCurrentIndex(modality_->findText(panel.Modality));
    sopClass_->setCurrentIndex(sopClass_->findText(panel.SopKlass));
    studyDescription_->setText(panel.StudyDesc);
    processing_->setValue(panel.Efterbehandling);
}

std::optional<int> PanelProperties::categoryNamed(const QString& name) const
{
    // MatchFixedString compares the whole text without regard to case. If several categories
    // match, the first in the list is taken.
    const QList<QListWidgetItem*> found = categories_->findItems(name, Qt::MatchFixedString);
    return found.isEmpty() ? std::nullopt : std::optional(codeOf(found.first()));
}

// Rebuilds the panel's codes from every tick in the three lists, not only from the clicked one.
void PanelProperties::takeTicks(const QListWidgetItem* clicked)
{
    QList<int> codes;
    QString caption = TranslateText("[Ingen vald]");
    // The order decides the caption, because the last ticked entry met gives it: a category goes
    // before a SOP class, and a SOP class before a modality. With no ticks the caption stays
    // "[Ingen vald]".
    for (const CategoryList* list : {modalities_, sopClasses_, categories_}) {
        for (int row = 0; row < list->count(); ++row) {
            if (const QListWidgetItem* item = list->item(row); item->checkState() == Qt::Checked) {
                codes.append(codeOf(item));
                caption = item->text();
            }
        }
    }
    // Among several ticked categories the one just ticked gives the caption, wherever it stands in
    // the list. When a tick is taken away, the choice made by the loop stands.
    if (clicked->listWidget() == categories_ && clicked->checkState() == Qt::Checked)
        caption = clicked->text();
    // The edit refers to local variables, so a receiver must run it during the signal and may not
    // keep it or connect through a queue.
    Q_EMIT edited([&](GroupPanel& panel) {
        panel.setCodes(codes);
        panel.Caption = caption;
    });
}

} // namespace orvand
