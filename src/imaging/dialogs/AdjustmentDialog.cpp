/*
 * Carries an adjustment from the source picture to the caller, around the transform that a
 * subclass supplies. Showing the window loads the source into the preview panel, and a moved
 * cut-out is transformed again. Applying transforms the whole source and sends it out through
 * CommitChange. A subclass constructor makes its controls first and calls finishLayout last.
 */
#include "imaging/dialogs/AdjustmentDialog.h"

#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "imaging/dialogs/ProgressPanel.h"

#include <QBoxLayout>
#include <QPushButton>

namespace orvand {

AdjustmentDialog::AdjustmentDialog(const QString& title, const QImage& source, QWidget* parent)
    : QDialog(parent), source_(to24Bit(source))
{
    setWindowTitle(title);
}

void AdjustmentDialog::drawPreview()
{
    if (panel_ && !panel_->OriginalImage().isNull())
        panel_->setPreviewImage(transform(panel_->OriginalImage(), {}));
}

void AdjustmentDialog::updatePreview()
{
    attempt([this] { drawPreview(); });
}

bool AdjustmentDialog::attempt(const std::function<void()>& work)
{
    return guarded("Det gick inte att manipulera bilden!", work);
}

QPushButton* AdjustmentDialog::newButton(const QString& text, const QString& name,
                                         const std::function<void()>& work)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [work] { attempt(work); });
    return button;
}

// The click uses the panel, so a dialog with this button must also call newPreviewPanel.
QPushButton* AdjustmentDialog::newRestoreButton()
{
    return newButton("Återställ bild", "restoreButton", [this] {
        panel_->setPreviewImage(panel_->OriginalImage());
        if (!source_.isNull())
            Q_EMIT CommitChange(source_, false);
    });
}

TPreviewPanel* AdjustmentDialog::newPreviewPanel(TOrientation orientation)
{
    panel_ = new TPreviewPanel(orientation);
    connect(panel_, &TPreviewPanel::OrgPosChanged, this, &AdjustmentDialog::updatePreview);
    return panel_;
}

void AdjustmentDialog::finishLayout(QLayout* content, const QList<QWidget*>& footer)
{
    auto* buttons = new QHBoxLayout;
    for (QWidget* widget : footer)
        buttons->addWidget(widget);
    buttons->addStretch();
    buttons->addWidget(newButton("Verkställ", "applyButton", [this] { apply(); }));
    buttons->addWidget(newButton("Stäng", "closeButton", [this] { reject(); }));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(content, 1);
    layout->addLayout(buttons);
    InitializeForm(this);
}

void AdjustmentDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance after minimising, when the
    // picture is loaded already.
    if (event->spontaneous())
        return;
    if (panel_) {
        panel_->SetSourceBitmap(source_);
        panel_->MaxiMizePicture();
    } else {
        updatePreview();
    }
}

void AdjustmentDialog::apply()
{
    if (!source_.isNull()) {
        // Stands outside the inner attempt, so that a throw skips accept() and is shown by the
        // button's own attempt. A failing transform is shown by the inner one, and the dialog
        // closes.
        checkInput();
        attempt([this] {
            // The panel is a temporary that lives until transform has returned, so it is gone
            // before CommitChange is emitted.
            const QImage result = transform(source_, ProgressPanel(this).callback());
            Q_EMIT CommitChange(result, true);
        });
    }
    accept();
}

} // namespace orvand
