/*
 * Builds one grid of three groups: settings, zoom buttons and browsing. The settings are read from
 * the editor once, during construction, and from then on the controls only write to it. The icons
 * of the neighbouring pictures come in through Neighbour::show, which also decides whether the
 * button beside them can be used.
 */
#include "editor/toolwindows/TfrmImageTools.h"

#include "core/translation/Translation.h"
#include "editor/mouse/EditorViews.h"
#include "records/manager/TBildEditorForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace orvand {
namespace {

// In logical pixels; it is both the fixed size of the label and the limit for the scaled icon, so
// the two cannot drift apart.
constexpr QSize kIconBox{76, 64};

QCheckBox* newCheckBox(const QString& name, const QString& text, bool checked)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    box->setChecked(checked);
    box->setFocusPolicy(Qt::TabFocus);
    return box;
}

QLabel* newIconBox(const QString& name)
{
    auto* box = new QLabel("(ingen)");
    box->setObjectName(name);
    box->setFixedSize(kIconBox);
    box->setAlignment(Qt::AlignCenter);
    setBackgroundColor(*box, kPictureSurround);
    QPalette colors = box->palette();
    // The text colour matters only while the box shows a text instead of an icon.
    colors.setColor(QPalette::WindowText, Qt::gray);
    box->setPalette(colors);
    return box;
}

} // namespace

TfrmImageTools::TfrmImageTools(TBildEditorForm& editor, QWidget* parent)
    : ToolWindow({"TfrmImageTools", "ImageTools", "Bildverktyg", "Snabb-bildverktyg", {0, 300}}, parent),
      editor_(editor)
{
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(6, 3, 6, 3);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // The settings take columns 0 and 1, the zoom buttons 2, a gap 3 and the browsing 4 to 7; the
    // empty column 8 and row 3 absorb the spare space.
    addSettings(*grid);
    grid->addWidget(newButton("fitPicture", "Maximera", [this] { editor_.UpdateBitmapUsers(); }), 0, 2);
    grid->addWidget(newButton("actualSize", "Skala 1:1", [this] { editor_.ResetFactor(); }), 1, 2);
    grid->addWidget(newButton("showSelection", "Urval", [this] { editor_.ShowUrval(); }), 2, 2);
    grid->setColumnMinimumWidth(3, 6);
    addBrowsing(*grid);
    grid->setColumnStretch(8, 1);
    grid->setRowStretch(3, 1);
    setScrollingWidget(content);
}

QPushButton* TfrmImageTools::newButton(const QString& name, const QString& text,
                                       const std::function<void()>& run)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    // With this window as the context, the connection ends with it, and the captured pointer is
    // not used afterwards.
    connect(button, &QPushButton::clicked, this, run);
    return button;
}

void TfrmImageTools::addSettings(QGridLayout& grid)
{
    QCheckBox* smooth = newCheckBox("smooth", "Jämna ut kanter", editor_.GetSmooth());
    QCheckBox* circle = newCheckBox("circularLens", "Effekt som cirkel", editor_.GetEffectShape());
    auto* size = new QSpinBox;
    size->setObjectName("lensSize");
    size->setRange(50, 1000);
    size->setValue(editor_.GetEffextSize());
    // Otherwise typing 1000 would send the editor a size of 100 on the way; now it hears of the
    // finished number only.
    size->setKeyboardTracking(false);
    // The signals are connected after the starting values are set, so building the window sends
    // nothing back to the editor.
    connect(smooth, &QCheckBox::toggled, &editor_, &TBildEditorForm::SetSmooth);
    connect(circle, &QCheckBox::toggled, &editor_, &TBildEditorForm::SetEffectShape);
    connect(size, &QSpinBox::valueChanged, &editor_, &TBildEditorForm::SetEffextSize);
    grid.addWidget(smooth, 0, 0, 1, 2);
    grid.addWidget(circle, 1, 0, 1, 2);
    grid.addWidget(new QLabel("Effektstorlek:"), 2, 0);
    grid.addWidget(size, 2, 1);
}

void TfrmImageTools::addBrowsing(QGridLayout& grid)
{
    markedOnly_ = newCheckBox("markedOnly", "&Endast markerade bilder", true);
    // Unlike toggled, clicked stays silent when code changes the box through markedOnly(), so only
    // the user's click starts an update.
    connect(markedOnly_, &QCheckBox::clicked, &editor_, &TBildEditorForm::CheckAndUpdateNextPrevPictures);
    previous_ = {newButton("btnPrev", "Föregående &bild", [this] { editor_.NavigateToPreviousImage(); }),
                 newIconBox("PrevImage")};
    next_ = {newButton("btnNext", "&Nästa bild", [this] { editor_.NavigateToNextImage(); }),
             newIconBox("NextImage")};
    // The icons span all three rows at the outer ends, with the label, the check box and both
    // buttons between them.
    grid.addWidget(previous_.picture, 0, 4, 3, 1);
    grid.addWidget(new QLabel("Bild som visas:"), 0, 5, 1, 2);
    grid.addWidget(markedOnly_, 1, 5, 1, 2);
    grid.addWidget(previous_.button, 2, 5);
    grid.addWidget(next_.button, 2, 6);
    grid.addWidget(next_.picture, 0, 7, 3, 1);
}

void TfrmImageTools::Neighbour::show(const std::optional<QImage>& icon) const
{
    // There are three cases: no value means no neighbour, with a disabled button and "(ingen)"; a
    // null image means a neighbour without an icon, with an enabled button and an empty box; any
    // other image is shown.
    button->setEnabled(icon.has_value());
    if (!icon || icon->isNull())
        return picture->setText(icon ? QString() : TranslateText("(ingen)"));
    // Scaling to device pixels keeps the icon sharp: at a ratio of 1.5 the box is 114 by 96, and
    // the ratio set on the pixmap brings it back to 76 by 64. The proportions stay, so at a ratio
    // of 1 an icon of 200 by 100 becomes 76 by 38.
    const qreal ratio = picture->devicePixelRatioF();
    QPixmap shown =
        QPixmap::fromImage(icon->scaled(kIconBox * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    shown.setDevicePixelRatio(ratio);
    picture->setPixmap(shown);
}

} // namespace orvand
