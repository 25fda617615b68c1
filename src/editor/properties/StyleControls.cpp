/*
 * Keeps the font, line and colour widgets in step with the style held by AnnotationTools, which is
 * the one place where the style is stored. User edits go to the tools through takeFont(),
 * takeLineWidth() and the colour grid; styleChanged comes back to UpdateEditControls(), which
 * rewrites the widgets with their signals blocked so that the update does not return as an edit.
 * The font list is filled when the controls are shown.
 */
#include "editor/properties/StyleControls.h"

#include "core/util/Formats.h"
#include "editor/properties/ColorGrid.h"
#include "editor/properties/PanelWidgets.h"
#include "editor/tools/AnnotationTools.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

namespace orvand {

namespace {

// Ids in the button group are line widths, so the free width takes 0, which none of the fixed
// buttons uses.
constexpr int kFreeWidthId = 0;
constexpr int kFallbackFontSize = 10;
constexpr int kLargestFontSize = 999;

} // namespace

StyleControls::StyleControls(AnnotationTools& tools)
    : tools_(tools), fonts_(wholeCombo("FontCombo")), sizes_(wholeCombo("SizeCombo")),
      freeWidth_(new QSpinBox), colors_(new ColorGrid)
{
    auto* colorGroup = new QGroupBox("Färgval");
    compactColumn(colorGroup)->addWidget(colors_);
    QVBoxLayout* layout = compactColumn(this, 0);
    layout->addWidget(makeFontGroup());
    layout->addWidget(makeLineGroup());
    layout->addWidget(colorGroup);
    // Runs before the connections are made, so that the first filling does not restyle anything.
    UpdateEditControls();

    connect(fonts_, &QComboBox::currentTextChanged, this, &StyleControls::takeFont);
    connect(sizes_, &QComboBox::currentTextChanged, this, &StyleControls::takeFont);
    connect(&widths_, &QButtonGroup::idClicked, this, &StyleControls::takeLineWidth);
    connect(freeWidth_, &QSpinBox::valueChanged, this, &StyleControls::takeLineWidth);
    connect(colors_, &ColorGrid::picked, &tools, &AnnotationTools::setColors);
    connect(&tools, &AnnotationTools::styleChanged, this, &StyleControls::UpdateEditControls);
}

QWidget* StyleControls::makeFontGroup()
{
    sizes_->setEditable(true);
    sizes_->setInsertPolicy(QComboBox::NoInsert);
    // The default completer would extend a typed 1 to 10 from the list, which hinders typing a
    // size that is not listed.
    sizes_->setCompleter(nullptr);
    for (const int size : {5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 60, 72})
        sizes_->addItem(QString::number(size));

    auto* group = new QGroupBox("Textegenskaper");
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Teckensnitt:"), 0, 0);
    grid->addWidget(new QLabel("Storlek:"), 0, 1);
    grid->addWidget(fonts_, 1, 0);
    grid->addWidget(sizes_, 1, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    compactColumn(group)->addLayout(grid);
    return group;
}

QWidget* StyleControls::makeLineGroup()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    for (const int width : {1, 3, 4, 6, 10, kFreeWidthId}) {
        auto* button = new QToolButton;
        button->setObjectName(QString("lineWidth%1").arg(width));
        button->setText(width == kFreeWidthId ? "..." : QString::number(width));
        button->setToolTip(width == kFreeWidthId ? "Valfri strecktjocklek" : "Strecktjocklek");
        button->setCheckable(true);
        // Wide enough for two digits, so that the buttons for 1 and 10 are equally wide.
        button->setFixedWidth(fontMetrics().horizontalAdvance("00") + 10);
        widths_.addButton(button, width);
        row->addWidget(button);
    }
    freeWidth_->setObjectName("freeLineWidth");
    freeWidth_->setRange(10, 200);
    freeWidth_->setValue(15);
    ignoreWheel(freeWidth_);
    row->addWidget(freeWidth_);

    auto* group = new QGroupBox("Streckegenskaper");
    compactColumn(group)->addLayout(row);
    return group;
}

/// Listing the fonts takes long enough to be noticed when the editor opens.
void StyleControls::showEvent(QShowEvent*)
{
    // The constructor puts in just the font of the current style; a list with more than one entry
    // is kept as it is.
    if (fonts_->count() > 1)
        return;
    {
        // Clearing and refilling changes the current text, which would send a wrong font to the
        // tools through takeFont(). The selection lost here is restored by UpdateEditControls()
        // below.
        const QSignalBlocker quiet(fonts_);
        fonts_->clear();
        fonts_->addItems(QFontDatabase::families());
    }
    UpdateEditControls();
}

void StyleControls::UpdateEditControls()
{
    const QSignalBlocker quietFonts(fonts_), quietSizes(sizes_), quietWidth(freeWidth_);
    const DrawingStyle& style = tools_.style();
    // An annotation keeps the name of a font that this workstation lacks.
    if (fonts_->findText(style.fontName) < 0)
        fonts_->insertItem(0, style.fontName);
    // The combo cannot be edited, so this selects an existing item and works only after the
    // missing font has been inserted.
    fonts_->setCurrentText(style.fontName);
    sizes_->setEditText(QString::number(style.fontSize));
    colors_->setColors(style.foreground, style.background);

    // A fixed button wins over the free width: 10 checks its own button although the spin box also
    // accepts 10, while 15 checks the free one and fills the spin box.
    if (QAbstractButton* button = widths_.button(style.lineWidth)) {
        button->setChecked(true);
    } else if (style.lineWidth >= freeWidth_->minimum()) {
        widths_.button(kFreeWidthId)->setChecked(true);
        freeWidth_->setValue(style.lineWidth);
    }
    freeWidth_->setEnabled(widths_.checkedId() == kFreeWidthId);
}

void StyleControls::takeFont()
{
    // The text can be typed freely and each change arrives here. What cannot be read as a number
    // becomes 10, 0 becomes 1 and 1500 becomes 999.
    const int size = parseInt(sizes_->currentText()).value_or(kFallbackFontSize);
    tools_.setFont(fonts_->currentText(), std::clamp(size, 1, kLargestFontSize));
}

// Serves both the buttons and the spin box, so the width is read from the widgets and not from the
// signal. Choosing the free width applies the number already in the spin box.
void StyleControls::takeLineWidth()
{
    const bool free = widths_.checkedId() == kFreeWidthId;
    freeWidth_->setEnabled(free);
    tools_.setLineWidth(free ? freeWidth_->value() : widths_.checkedId());
}

} // namespace orvand
