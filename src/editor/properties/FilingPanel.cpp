/*
 * Shows where the document will be saved and passes the user's choices on to its properties
 * through changeProperties(). load() refills the widgets for the current document: a DICOM object
 * gets a list of servers, a picture file gets directories as well as file type, date and tab. The
 * signal handlers carry edits the other way. The target list thus has two meanings, and
 * takeTarget() must read an index in the same way as the loader that filled the list.
 */
#include "editor/properties/FilingPanel.h"

#include "core/context/ModuleContext.h"
#include "core/forms/Forms.h"
#include "core/translation/Translation.h"
#include "core/util/FileSearch.h"
#include "core/widgets/RadioGroup.h"
#include "editor/document/EditorDocument.h"
#include "editor/properties/PanelWidgets.h"
#include "editor/saving/SaveTarget.h"
#include "records/sources/DicomHandler.h"
#include "records/store/PictureCatalog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>

namespace orvand {

namespace {

QString targetText(const ImageHandler& target)
{
    const auto* server = dynamic_cast<const DicomHandler*>(&target);
    return target.servernamn + ": " + (server ? server->peer : target.address());
}

} // namespace

FilingPanel::FilingPanel(EditorDocument& document, TDicomImageManager& manager)
    : document_(document), manager_(manager), caption_(new QLabel), targets_(wholeCombo("cbImageHandlers")),
      filePart_(new QWidget), fileType_(new RadioGroup("Bildtyp", kFileTypes, 3)), date_(new QDateEdit),
      lockDate_(new QCheckBox("Lås datum")), tabs_(wholeCombo("cbBildFlik"))
{
    caption_->setObjectName("targetCaption");
    caption_->setTextFormat(Qt::PlainText);
    caption_->setWordWrap(true);
    keepUntranslated(caption_);
    layOutFilePart();
    QVBoxLayout* layout = compactColumn(this, 0);
    layout->addWidget(caption_);
    layout->addWidget(targets_);
    layout->addWidget(filePart_);

    // The index, text and date signals also fire when code changes a widget, so load() has to
    // block them. The lock and the file type are connected to click signals, which stay silent
    // when code sets the state.
    connect(targets_, &QComboBox::currentIndexChanged, this, &FilingPanel::takeTarget);
    connect(targets_, &QComboBox::currentTextChanged, targets_, &QWidget::setToolTip);
    connect(lockDate_, &QCheckBox::clicked, this, &FilingPanel::lockDate);
    connect(fileType_->buttons(), &QButtonGroup::idClicked, this, [this](int index) {
        document_.changeProperties([&](DocumentProperties& filing) { filing.fileType = kFileTypes[index]; });
    });
    connect(date_, &QDateEdit::dateChanged, this, [this](QDate date) {
        document_.changeProperties([&](DocumentProperties& filing) { filing.date = date.startOfDay(); });
    });
    connect(tabs_, &QComboBox::currentIndexChanged, this, [this] {
        document_.changeProperties([&](DocumentProperties& filing) {
            filing.tab = tabs_->currentData().toInt();
            filing.tabName = tabs_->currentText();
        });
    });
}

void FilingPanel::layOutFilePart()
{
    fileType_->setObjectName("fileType");
    fileType_->layout()->setContentsMargins(6, 2, 2, 2);
    fileType_->layout()->setSpacing(0);
    for (QAbstractButton* button : fileType_->buttons()->buttons())
        keepUntranslated(button);
    date_->setObjectName("date");
    date_->setCalendarPopup(true);
    lockDate_->setObjectName("cbLockDatum");

    auto* layout = new QGridLayout(filePart_);
    layout->setContentsMargins({});
    layout->setSpacing(3);
    layout->addWidget(fileType_, 0, 0, 1, 2);
    auto* dateCaption = new QHBoxLayout;
    dateCaption->addWidget(new QLabel("Datum:"));
    dateCaption->addWidget(lockDate_);
    layout->addLayout(dateCaption, 1, 0);
    layout->addWidget(date_, 2, 0);
    layout->addWidget(new QLabel("Bildflik:"), 1, 1);
    layout->addWidget(tabs_, 2, 1);
    layout->setColumnStretch(1, 1);
}

void FilingPanel::load()
{
    // Without the blockers, the first addItem() would make item 0 current, and takeTarget() would
    // overwrite the document's target before the right one is selected.
    const QSignalBlocker quietTargets(targets_), quietDate(date_), quietTabs(tabs_);
    targets_->clear();
    targets_->setEnabled(!document_.external());
    filePart_->setVisible(document_.file());
    if (document_.dicom())
        loadDicomTargets();
    else if (document_.file())
        loadFile();
    // The blocker also silences the currentTextChanged connection that keeps the tool tip current,
    // so the tip is set by hand.
    targets_->setToolTip(targets_->currentText());
}

void FilingPanel::loadDicomTargets()
{
    const DicomImageData& record = *document_.dicom();
    caption_->setText(record.isStored() && record.m_handler
                          ? TranslateText("Spara till: (Hämtad från") + ": " + record.m_handler->servernamn +
                                ')'
                          : TranslateText("Spara till följande DicomServer:"));
    // One item is added for each target, in the same order, so that a combo index is also an index
    // into dicomTargets_ for takeTarget().
    dicomTargets_ = saveTargets(manager_);
    for (const ImageHandler* target : dicomTargets_)
        targets_->addItem(targetText(*target));
    // A target that is not in the list gives -1 and leaves the combo without a selection; the
    // second of three targets gives 1.
    const auto chosen = std::ranges::find(dicomTargets_, saveTarget(document_, manager_));
    targets_->setCurrentIndex(chosen == dicomTargets_.end() ? -1 : int(chosen - dicomTargets_.begin()));
}

void FilingPanel::loadFile()
{
    const DocumentProperties& properties = document_.properties();
    const bool inArchive = !document_.external();
    caption_->setText(TranslateText("Spara till följande Katalog:"));
    fileType_->setIndex(int(kFileTypes.indexOf(properties.fileType)));
    fileType_->setEnabled(inArchive);
    date_->setDate(properties.date.date());
    lockDate_->setChecked(lockedDate().has_value());
    lockDate_->setVisible(inArchive);

    Connection& db = document_.context().ownConnection;
    tabs_->clear();
    for (const ArchiveTabChoice& tab : loadArchiveTabs(db))
        tabs_->addItem(tab.caption, tab.number);
    // A tab number that is not listed gives -1 from findData(), which max() turns into the first
    // entry.
    tabs_->setCurrentIndex(std::max(0, tabs_->findData(properties.tab)));
    tabs_->setEnabled(inArchive);

    // An external file has one fixed destination. Its item carries no directory number, and load()
    // has already disabled the combo.
    if (!inArchive)
        return targets_->addItem(GetTempDirectory());
    for (const Directory& directory : PictureCatalog(db).directories())
        targets_->addItem(directory.path, directory.number);
    // Unlike the tab, a directory that is not found leaves nothing selected, so that no
    // destination is shown that the document does not have.
    targets_->setCurrentIndex(targets_->findData(properties.directory.value_or(-1)));
}

void FilingPanel::takeTarget(int index)
{
    // An empty list or a cleared selection reports -1, for which dicomTargets_.at() would throw.
    if (index < 0)
        return;
    document_.changeProperties([&](DocumentProperties& properties) {
        if (document_.dicom()) {
            properties.target = dicomTargets_.at(index);
            properties.transferSyntax.reset();
        } else {
            properties.directory = targets_->itemData(index).toInt();
        }
    });
}

// The lock is held by lockedDate(), outside the panel's own fields, and loadFile() ticks the box
// from it. Unlocking returns to the file's own date: setDate() emits dateChanged when the date
// differs, and that handler stores it in the properties.
void FilingPanel::lockDate(bool locked)
{
    lockedDate() = locked ? std::optional(date_->date()) : std::nullopt;
    if (!locked)
        date_->setDate(document_.file()->FilDatum.date());
}

} // namespace orvand
