/*
 * Shows up to eight pictures in a grid, where each pane has its own view and tools but all lenses
 * share effect_. A click on a button goes to effect_, whose signal in turn marks the right button.
 * Adding a picture or resizing the black area runs arrange, which lays out every pane anew.
 * Closing by any route passes through done, where the window's state is stored.
 */
#include "output/compare/TfrmFotoPreview2.h"

#include "core/forms/Forms.h"
#include "core/settings/SettingDeclarations.h"
#include "editor/mouse/LensTool.h"
#include "editor/tools/PanTool.h"
#include "editor/tools/WheelZoomTool.h"
#include "editor/view/TMagnifierImage.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace orvand {
namespace {

constexpr int kGap = 3;
/// Columns and rows, by the number of pictures less one.
constexpr QSize kGrids[] = {{1, 1}, {2, 1}, {3, 1}, {2, 2}, {3, 2}, {3, 2}, {4, 2}, {4, 2}};

struct EffectButton {
    const char* name;
    const char* caption;
    TUlvEftType type;
};

// The object name, the label and the effect of each button, from left to right.
constexpr EffectButton kEffects[] = {
    {"noEffect", "Ingen effekt", TUlvEftType::ulveftNone},
    {"magnifier", "Förstoringsglas", TUlvEftType::ulveftZoom},
    {"lightness", "Ljusstyrka", TUlvEftType::ulveftLightness},
    {"maxContrast", "Maximera kontrast", TUlvEftType::ulveftMaxContrast},
    {"invert", "Invertera", TUlvEftType::ulveftInvert},
    {"gamma", "Gamma korrektion", TUlvEftType::ulveftGamma},
};

} // namespace

// The tools hold references to the view, so it is declared first: it is then built before them and
// destroyed after them. The view is also a child widget of pnlBilder_ and must be gone before that
// parent, which would otherwise try to delete it. It is, because panes_ is destroyed before the
// base class deletes its child widgets.
struct TfrmFotoPreview2::Pane {
    Pane(QWidget* parent, MouseEffect& effect) : view(parent), lens(view, effect)
    {
        lens.setSize(settings::lensSize.number());
        view.setTools({&pan, &lens, &zoom});
    }

    TMagnifierImage view;
    LensTool lens;
    PanTool pan{view, PanTool::Active::Always};
    WheelZoomTool zoom{view, WheelZoomTool::Smallest::Tenth};
};

TfrmFotoPreview2::TfrmFotoPreview2(QWidget* parent) : QDialog(parent), pnlBilder_(new QWidget)
{
    setObjectName("frmFotoPreview2");
    setWindowTitle("Jämför bilder");
    // As a plain window it can be maximised, and its parent keeps it on top of the archive.
    setWindowFlags(Qt::Window);
    pnlBilder_->setPalette(QPalette(Qt::black));
    pnlBilder_->setAutoFillBackground(true);
    // The area is a plain QWidget, so its resizing is noticed through a filter instead of a
    // subclass.
    pnlBilder_->installEventFilter(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(makeButtonBar());
    column->addWidget(pnlBilder_, 1);
    resize(screen()->availableSize() * 0.8);
    InitializeForm(this);
}

TfrmFotoPreview2::~TfrmFotoPreview2()
{
    pnlBilder_->removeEventFilter(this);
}

QWidget* TfrmFotoPreview2::makeButtonBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    for (const EffectButton& effect : kEffects) {
        auto* button = new QToolButton;
        button->setObjectName(effect.name);
        button->setText(effect.caption);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setChecked(effect_.is(effect.type));
        connect(button, &QToolButton::clicked, this, [this, type = effect.type] { effect_.choose(type); });
        // setChecked does not emit clicked, so marking the button here does not choose the effect
        // again. The exclusive group unchecks the previous button, which is why the others need do
        // nothing.
        connect(&effect_, &MouseEffect::shown, button, [button, type = effect.type](TUlvEftType shown) {
            if (shown == type)
                button->setChecked(true);
        });
        row->addWidget(button);
    }
    row->addStretch();
    auto* close = new QPushButton("Återgå");
    close->setObjectName("btnClose");
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(close);
    return bar;
}

void TfrmFotoPreview2::addPicture(const QImage& picture, const QString& date)
{
    // Panes live on the heap, so the references between a view and its tools hold when the vector
    // grows.
    TMagnifierImage& view = panes_.emplace_back(std::make_unique<Pane>(pnlBilder_, effect_))->view;
    view.setSmooth(true);
    view.SetSourceBitmap(picture);
    view.SetFileDate(date);
    arrange();
}

// Five pictures in an area of 1200 by 800 get the grid of 3 by 2 and cells of 400 by 400. Index 4
// is then in column 1 of row 1, at (400, 400), and measures 397 by 397; the gap shows the black
// behind. With no panes the index into kGrids would wrap around, hence the early return.
void TfrmFotoPreview2::arrange()
{
    if (panes_.empty())
        return;
    const QSize grid = kGrids[std::min(panes_.size(), std::size(kGrids)) - 1];
    const QSize cell(pnlBilder_->width() / grid.width(), pnlBilder_->height() / grid.height());
    for (int index = 0; index < int(panes_.size()); ++index) {
        TMagnifierImage& view = panes_[index]->view;
        view.setGeometry(index % grid.width() * cell.width(), index / grid.width() * cell.height(),
                         cell.width() - kGap, cell.height() - kGap);
        view.fit();
    }
}

void TfrmFotoPreview2::showAsRemembered()
{
    if (settings::comparisonStartsMaximized.isOn())
        showMaximized();
    else
        show();
}

// The state is read before the base class closes the window.
void TfrmFotoPreview2::done(int result)
{
    settings::comparisonStartsMaximized.write(isMaximized() ? "1" : "0");
    QDialog::done(result);
}

// Escape puts the lenses away instead of closing the window, as QDialog would have it.
void TfrmFotoPreview2::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    for (const auto& pane : panes_)
        pane->lens.hide();
}

bool TfrmFotoPreview2::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed, so the area still handles its own resizing.
    if (watched == pnlBilder_ && event->type() == QEvent::Resize)
        arrange();
    return QDialog::eventFilter(watched, event);
}

} // namespace orvand
