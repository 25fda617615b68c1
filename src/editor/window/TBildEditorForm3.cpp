/*
 * Builds the editor window around one document and runs it from the first showing to closing. The
 * constructor assembles bars, views, features and tool windows; the picture itself is loaded when
 * setVisible(true) is first called. The document's loaded signal renews the caption, while the
 * neighbour buttons are renewed by the methods that open, step or react to a save as new. Stepping
 * and closing both go through askToLeave, whose answer decides whether the current picture may be
 * left.
 */
#include "editor/window/TBildEditorForm3.h"

#include "core/audit/AuditLog.h"
#include "core/forms/Forms.h"
#include "core/progress/Hourglass.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "editor/commands/ColorSchemes.h"
#include "editor/mouse/EditorViews.h"
#include "editor/toolwindows/TfrmEffectControls.h"
#include "editor/toolwindows/TfrmImageTools.h"
#include "editor/toolwindows/TfrmViewPort.h"
#include "editor/toolwindows/ToolLayout.h"
#include "editor/window/Commands.h"
#include "editor/window/WindowPlacement.h"
#include "records/manager/TDicomImageManager.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

namespace orvand {

using Direction = PictureBrowser::Direction;

TBildEditorForm3::TBildEditorForm3(TDicomImageManager& manager, DicomNumbering numbering)
    : TBildEditorForm(nullptr, Qt::Window), manager_(manager), document_(manager.context()), bars_(this),
      dockSite_(new QMainWindow), views_(new EditorViews(document_))
{
    // Read before this window is shown, while the active window is still the one to return to on
    // destruction.
    PrevWindowHwnd = QApplication::activeWindow();
    setObjectName("BildEditorForm3");
    setWindowTitle("Redigera bild");
    dockSite_->setWindowFlags(Qt::Widget);
    dockSite_->setCentralWidget(views_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->setMenuBar(bars_.menuBar());
    layout->addWidget(dockSite_, 1);
    layout->addWidget(bars_.buttonBar());
    layout->addWidget(newStatusBar());

    loadViewSettings();
    addFeatures(std::move(numbering));
    // ToolLayout receives attributes_ as it stands at this point, so a feature that calls
    // setAttributePanel must be added earlier.
    addToolWindows();
    // Last, so that the stored scheme reaches the tool windows and their buttons too.
    add<ColorSchemes>(*this, *views_);
    connect(&document_, &EditorDocument::loaded, this, &TBildEditorForm3::showCaption);
    InitializeForm(this);
}

TBildEditorForm3::~TBildEditorForm3()
{
    // Everything here refers to the document, and would otherwise outlive it.
    document_.disconnect();
    delete attributes_;
    // Popping from the back ends the features in reverse order of creation, which the vector's own
    // destructor does not promise. The views still exist here, since they go with dockSite_ below.
    while (!features_.empty())
        features_.pop_back();
    delete dockSite_;
    if (PrevWindowHwnd)
        PrevWindowHwnd->activateWindow();
}

QWidget* TBildEditorForm3::newStatusBar()
{
    auto* bar = new QStatusBar;
    bar->setSizeGripEnabled(false);
    const std::array labels{new QLabel, new QLabel, new QLabel};
    for (QLabel* label : labels) {
        label->setIndent(6);
        label->setMinimumWidth(fontMetrics().horizontalAdvance("-00000x-00000"));
        bar->addWidget(label, label == labels.back() ? 1 : 0);
    }
    // The lambda copies the label pointers, and having bar as context ends the connection when the
    // bar is destroyed. statusTexts may return at most three texts, one per label; with fewer, the
    // remaining labels keep their old text.
    connect(&views_->linked, &LinkedViews::statusChanged, bar, [this, labels] {
        const QStringList texts = views_->linked.statusTexts();
        for (int i = 0; i < texts.size(); ++i)
            labels[i]->setText(texts[i]);
    });
    return bar;
}

void TBildEditorForm3::addToolWindows()
{
    auto* magnifier = new TMagnifierForm(dockSite_);
    auto* overview = new TfrmViewPort(*this, dockSite_);
    auto* effects = new TfrmEffectControls(*this, document_, dockSite_);
    imageTools_ = new TfrmImageTools(*this, dockSite_);
    views_->linked.setMagnifier(&magnifier->Image());
    views_->linked.setOverview(&overview->Image());
    connect(&views_->effect, &MouseEffect::shown, effects, &TfrmEffectControls::setEffectButton);
    toolLayout_ = &add<ToolLayout>(
        *this, *dockSite_, ToolLayout::Windows{magnifier, effects, attributes_, overview, imageTools_});
}

// The first call creates the tool window; later calls put another panel into the same one.
void TBildEditorForm3::setAttributePanel(QWidget* panel)
{
    constexpr QSize kFloatingSize{285, 600};
    if (!attributes_)
        attributes_ = new ToolWindow(
            {"TDicomProperties", "PropEditor", "Attribut", "Bildinformation", {540, 150}, kFloatingSize},
            dockSite_);
    attributes_->setScrollingWidget(panel);
}

AnnotationTools& TBildEditorForm3::annotationTools()
{
    return views_->annotations;
}

QAction* TBildEditorForm3::addCommand(EditorPlace where, const QString& name, const QString& text,
                                      std::function<void()> run)
{
    QAction* action = newCommand(this, name, text, std::move(run));
    place(where, action);
    return action;
}

// Needs toolLayout_, which is null until addToolWindows has run, and a frm that is not null.
void TBildEditorForm3::CheckAndReposition(QWidget* frm)
{
    toolLayout_->CheckAndReposition(*frm);
}

void TBildEditorForm3::setVisible(bool visible)
{
    // A call that hides returns before the exchange, so hiding a window that was not yet shown
    // does not use up the first opening.
    if (!visible || std::exchange(opened_, true))
        return TBildEditorForm::setVisible(visible);
    guarded(
        "Det uppstod ett fel när formuläret skapades!", [this] { loadFirstPicture(); }, ShowMessageText);
    restorePlacement(*this);
    TBildEditorForm::setVisible(true);
    views_->view.setFocus();
    guarded(
        "Det gick inte att ladda inställningarna för formuläret!", [this] { toolLayout_->restore(); },
        ShowMessageText);
}

void TBildEditorForm3::loadFirstPicture()
{
    const ProgressScope progress(TranslateText("Laddar bilden"), TranslateText("Laddar övriga uppgifter"));
    // opening_ is emptied as it is handed over, so the window itself does not hold on to the
    // record.
    document_.load(std::exchange(opening_, {}));
    if (document_.item().isNew)
        imageTools_->markedOnly().setText(TranslateText("Endast rödmarkerade bilder"));
    CheckAndUpdateNextPrevPictures();

    const FileImageData* file = document_.file();
    WriteLog(TranslateText("Öppnar"),
             file ? QFileInfo(file->loadedfilename).fileName()
                  : document_.attribute(tags::SOPInstanceUID).right(30),
             document_.auditedPatient());
}

void TBildEditorForm3::showCaption()
{
    // The former picture's patient must not stay in the caption if the look-up fails.
    const QString caption = TranslateText("Redigera bild");
    setWindowTitle(caption);
    guarded(
        "Det gick inte att ladda bilden!",
        [&] {
            if (const std::optional<Patient> patient = document_.patient())
                setWindowTitle(caption + ' ' + patient->personalNumber + " - " + patient->name());
            else if (document_.dicom())
                setWindowTitle(caption + ' ' + document_.attribute(tags::PatientID) + " - " +
                               TranslateText("finns inte i databasen!"));
        },
        ShowMessageText);
}

// Must be called before the first showing, which consumes opening_.
void TBildEditorForm3::setBrowser(PictureBrowser& browser)
{
    browser_ = &browser;
    opening_ = browser.current();
    connect(&document_, &EditorDocument::saved, this, [this] { browser_->currentSaved(); });
    connect(&document_, &EditorDocument::savedAsNew, this, [this] {
        browser_->savedAsNew();
        CheckAndUpdateNextPrevPictures();
    });
}

void TBildEditorForm3::CheckAndUpdateNextPrevPictures()
{
    QCheckBox& markedOnly = imageTools_->markedOnly();
    const auto neighbour = [&](Direction direction) {
        return browser_ ? browser_->neighbour(direction, markedOnly.isChecked()) : std::nullopt;
    };
    // The lambda reads the check box at each call, so clearing it here changes what the icons
    // below find. If the current picture is the sole marked one among ten, both filtered look-ups
    // are empty; the filter is then dropped and the unmarked neighbours appear. Without a browser
    // both stay empty and the buttons get no icon.
    if (!neighbour(Direction::Previous) && !neighbour(Direction::Next))
        markedOnly.setChecked(false);

    const auto icon = [&](Direction direction) {
        const auto id = neighbour(direction);
        return id ? std::optional(browser_->icon(*id)) : std::nullopt;
    };
    imageTools_->UpdatePrevPicture(icon(Direction::Previous));
    imageTools_->UpdateNextPicture(icon(Direction::Next));
}

// Without a neighbour the result is Refused and no question is asked, so *id is read only when it
// holds a value. If the changes were saved but the browser cannot move, the document's own item is
// loaded again, and the method still returns false.
bool TBildEditorForm3::navigate(Direction direction)
{
    const auto id =
        browser_ ? browser_->neighbour(direction, imageTools_->markedOnly().isChecked()) : std::nullopt;
    const Leaving leaving = id ? askToLeave() : Leaving::Refused;
    const Hourglass hourglass(*this);
    const bool moved = leaving != Leaving::Refused && browser_->moveTo(*id);
    if (moved)
        document_.load(browser_->current());
    else if (leaving == Leaving::AfterSaving)
        document_.load(document_.item());
    CheckAndUpdateNextPrevPictures();
    return moved;
}

TBildEditorForm3::Leaving TBildEditorForm3::askToLeave()
{
    // The tool is switched before isModified is read, so a change that the switch makes to the
    // document is still counted.
    annotationTools().useTool(DrawingTool::Pointer);
    if (!document_.isModified() || !document_.maySave())
        return Leaving::Unsaved;
    const Answer answer = AskYesNoCancel("Spara ändringar?");
    if (answer == Answer::No)
        return Leaving::Unsaved;
    // Cancel and a failed save both end as Refused, which keeps the picture open with its changes.
    // The answer No gave Unsaved above, and the changes are dropped.
    const bool saved = answer == Answer::Yes &&
                       guardedValue("Det gick inte att spara bilden!", false, SaveImage, ShowMessageText);
    return saved ? Leaving::AfterSaving : Leaving::Refused;
}

void TBildEditorForm3::reject()
{
    if (const Leaving leaving = askToLeave(); leaving != Leaving::Refused)
        done(leaving == Leaving::AfterSaving ? Saved : Closed);
}

void TBildEditorForm3::done(int result)
{
    // Must come before the base call, which hides the window. A window that is not visible is
    // skipped, so closing one that was never shown does not overwrite the stored layout with one
    // that was not restored.
    if (isVisible()) {
        toolLayout_->store();
        storePlacement(*this);
    }
    TBildEditorForm::done(result);
}

// Escape has two stages: with a modified picture it reloads the document and the window stays
// open; otherwise it reaches the base class, where QDialog turns it into reject and thus the
// question about changes.
void TBildEditorForm3::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete)
        annotationTools().deleteSelected();
    else if (event->key() == Qt::Key_Escape && document_.pictureModified())
        document_.reload();
    else
        TBildEditorForm::keyPressEvent(event);
}

void TBildEditorForm3::keyReleaseEvent(QKeyEvent* event)
{
    views_->endPassingEffect();
    TBildEditorForm::keyReleaseEvent(event);
}

} // namespace orvand
