/*
 * Builds the page for drawing on the picture: the tool buttons, calibration, style, the list of
 * objects and the slider for stamp sizes. Clicks go to AnnotationTools or to the document's
 * annotation layer, and their signals bring the buttons and the list up to date again. Since the
 * controls are changed from both sides, the list and the slider are silenced while code sets them.
 */
#include "editor/properties/DrawingPage.h"

#include "annotations/kinds/TKCImage32ObjOnImg.h"
#include "core/context/ModuleContext.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "editor/document/EditorDocument.h"
#include "editor/properties/CalibrationFields.h"
#include "editor/properties/PanelWidgets.h"
#include "editor/properties/StyleControls.h"
#include "editor/tools/AnnotationTools.h"

#include <QGroupBox>
#include <QListWidget>
#include <QSlider>
#include <QToolButton>
#include <QToolTip>

namespace orvand {

namespace {

constexpr int kStampSliderEnd = 300;

struct ToolButton {
    DrawingTool tool;
    const char* name;
    const char* icon;
    const char* hint;
};

// A tool that toolChanged can report needs an entry here, apart from Stamp, because its button is
// looked up by the tool's number.
constexpr ToolButton kToolButtons[] = {
    {DrawingTool::Pointer, "pointerTool", "edit-select", "Markerar och flyttar objekt"},
    {DrawingTool::Arrow, "arrowTool", "draw-arrow", "Skapar ett pilobjekt"},
    {DrawingTool::ArrowText, "arrowTextTool", "edit-comment", "Skapar ett textobjekt med tillhörande pil"},
    {DrawingTool::Text, "textTool", "draw-text", "Skapar ett textobjekt"},
    {DrawingTool::Measurement, "measureTool", "measure", "Skapar ett mätobjekt"},
    {DrawingTool::FreeHand, "freeHandTool", "draw-freehand", "Skapar/redigerar en frihandsritning"},
    {DrawingTool::Line, "lineTool", "draw-polyline", "Skapar ett linjeobjekt av punkter"}};

} // namespace

DrawingPage::DrawingPage(EditorDocument& document, AnnotationTools& tools)
    : document_(document), tools_(tools), objects_(new QListWidget), stampSize_(new QSlider(Qt::Horizontal))
{
    // What is used most comes first, since a small screen shows only the top of the page.
    QVBoxLayout* layout = compactColumn(this);
    layout->addWidget(makeToolGroup());
    layout->addWidget(new CalibrationFields(document, tools));
    layout->addWidget(new StyleControls(tools));
    layout->addWidget(makeObjectsGroup(), 1);
    layout->addWidget(makeStampSizeGroup());

    connect(&document, &EditorDocument::loaded, this, &DrawingPage::showObjects);
    connect(&document, &EditorDocument::loaded, this, &DrawingPage::loadStampSize);
    // The list is rebuilt when objects come, go or change order, while a mere change of selection
    // just moves the current row.
    connect(&document.layer(), &AnnotationLayer::listChanged, this, &DrawingPage::showObjects);
    connect(&document.layer(), &AnnotationLayer::selectionChanged, this, &DrawingPage::showSelection);
}

QWidget* DrawingPage::makeToolGroup()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    for (const ToolButton& entry : kToolButtons) {
        QToolButton* button = iconButton(entry.name, entry.icon, entry.hint);
        button->setCheckable(true);
        button->setChecked(entry.tool == DrawingTool::Pointer);
        toolButtons_.addButton(button, int(entry.tool));
        row->addWidget(button);
    }
    row->addWidget(makeStampButton());
    // idClicked comes from the user's clicks and not from setChecked, so showing the current tool
    // below does not choose it again.
    connect(&toolButtons_, &QButtonGroup::idClicked, this,
            [this](int id) { tools_.useTool(DrawingTool(id)); });
    connect(&tools_, &AnnotationTools::toolChanged, this, [this](DrawingTool tool) {
        // The stamp button opens a menu and cannot stay pressed, so the pointer button is shown as
        // chosen while a stamp is placed.
        toolButtons_.button(int(tool == DrawingTool::Stamp ? DrawingTool::Pointer : tool))->setChecked(true);
    });

    auto* group = new QGroupBox("Nytt/redigera objekt");
    compactColumn(group)->addLayout(row);
    return group;
}

QWidget* DrawingPage::makeStampButton()
{
    QToolButton* button = iconButton("stampTool", "insert-image", "Skapar en fördefinierad bitmap");
    auto* menu = new QMenu(button);
    menu->setObjectName("stampMenu");
    connect(button, &QToolButton::clicked, this, [this, button, menu] {
        loadStamps(*menu);
        // The menu is still empty if loading failed or there are no stamps, and then nothing pops
        // up.
        if (!menu->isEmpty())
            menu->popup(button->mapToGlobal(button->rect().bottomLeft()));
    });
    return button;
}

void DrawingPage::loadStamps(QMenu& menu)
{
    const auto load = [&] {
        tools_.fillStampMenu(menu, loadBitmapObjects(document_.context().ownConnection));
    };
    // The database is read on the first click and the filled menu is kept. After a failed or empty
    // load the next click tries again.
    if (menu.isEmpty())
        guarded("Det gick inte att ladda Bitmapobjekten från databasen!", load, ShowMessageText);
}

QWidget* DrawingPage::makeObjectsGroup()
{
    objects_->setObjectName("ObjectsList");
    objects_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    objects_->setMinimumHeight(4 * fontMetrics().height());
    objects_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Choosing a row brings that object to the front. This signal also fires when code changes the
    // row, hence the blockers in showObjects and showSelection.
    connect(objects_, &QListWidget::currentRowChanged, &document_.layer(), &AnnotationLayer::bringToFront);
    // A scroll area gives the position relative to its viewport, not to the widget, so the
    // viewport has to map it to the screen.
    connect(objects_, &QWidget::customContextMenuRequested, this,
            [this](QPoint point) { tools_.objectsMenu()->popup(objects_->viewport()->mapToGlobal(point)); });

    auto* group = new QGroupBox("Befintliga objekt");
    compactColumn(group)->addWidget(objects_);
    return group;
}

void DrawingPage::showObjects()
{
    // Clearing and refilling move the current row, which unblocked would reorder the very objects
    // being listed. showSelection blocks again inside this; each blocker restores the state it
    // found.
    const QSignalBlocker quiet(objects_);
    const AnnotationList& annotations = document_.layer().objects();
    objects_->clear();
    for (int i = 0; i < annotations.size(); ++i)
        objects_->addItem(annotations.at(i).Caption);
    showSelection();
}

void DrawingPage::showSelection()
{
    const QSignalBlocker quiet(objects_);
    objects_->setCurrentRow(document_.layer().selected());
}

QWidget* DrawingPage::makeStampSizeGroup()
{
    stampSize_->setObjectName("stampSize");
    ignoreWheel(stampSize_);
    stampSize_->setRange(-kStampSliderEnd, kStampSliderEnd);
    connect(stampSize_, &QSlider::valueChanged, this, [this](int position) {
        // Comes first because it also renews the tooltip, which is shown below with the new
        // percentage during a drag.
        applyStampSize(position);
        // The slider position is stored, not the size factor; loadStampSize expects the same.
        document_.changeProperties(
            [&](DocumentProperties& edited) { edited.exposure.bitmapSizes = position; });
        if (stampSize_->isSliderDown())
            QToolTip::showText(QCursor::pos(), stampSize_->toolTip(), stampSize_);
    });

    auto* group = new QGroupBox("Storlek på bitmapparna");
    compactColumn(group)->addWidget(stampSize_);
    return group;
}

void DrawingPage::loadStampSize()
{
    // Loading must not run the valueChanged handler, which would record a change in the properties
    // of a picture just opened. The size is therefore applied by hand at the end.
    const QSignalBlocker quiet(stampSize_);
    // The stamps on the picture know their size; the stored position is for a picture that has none.
    const int ofStamps = document_.layer().stampSizeFactor();
    stampSize_->setValue(ofStamps != 0 ? TKCImage32ObjOnImg::sliderOfSizeFactor(ofStamps)
                                       : document_.properties().exposure.bitmapSizes.value_or(0));
    // The value is read back from the slider because setValue limits it to the range: a stored 400
    // is applied as 300.
    applyStampSize(stampSize_->value());
}

void DrawingPage::applyStampSize(int position)
{
    const int sizeFactor = TKCImage32ObjOnImg::sizeFactorOfSlider(position);
    document_.layer().setStampSizeFactor(sizeFactor);
    // The factor is a difference from full size in percent: 0 is shown as 100% and -50 as 50%.
    stampSize_->setToolTip(QString("%1%").arg(sizeFactor + 100));
}

} // namespace orvand
