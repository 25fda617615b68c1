#pragma once
// What all adjustment dialogs share: the picture, a preview, and the buttons that hand a result
// back. A dialog supplies one transform, which serves both the preview and "Verkställ".

#include "imaging/dialogs/TPreviewPanel.h"
#include "imaging/pixels/PixelTypes.h"

#include <QDialog>
#include <QTransform>

class QBoxLayout;
class QPushButton;

namespace orvand {

class AdjustmentDialog : public QDialog {
    Q_OBJECT

public:
    const QImage& SourceBitmap() const { return source_; }
    /// Where the source's points are in a committed picture of the size `result`.
    virtual QTransform movement(QSize /*result*/) const { return {}; }

Q_SIGNALS:
    /// A 24-bit picture, never a null one. `changed` is false when it is the source, handed back.
    void CommitChange(const QImage& picture, bool changed);

protected:
    AdjustmentDialog(const QString& title, const QImage& source, QWidget* parent);

    /// `picture` is the source or the part of it that is previewed.
    virtual QImage transform(const QImage& picture, const TEffectProgress& progress) const = 0;

    /// Throws when what the user has entered cannot be applied; the dialog then stays open.
    virtual void checkInput() const {}

    /// Shows the transformed cut-out; may throw.
    virtual void drawPreview();

    /// drawPreview(), with a failure shown to the user.
    void updatePreview();

    /// Runs `work` and shows what it throws; true when it did not.
    static bool attempt(const std::function<void()>& work);

    /// `work` is attempted, and the button never takes the Enter key from a text box.
    QPushButton* newButton(const QString& text, const QString& name, const std::function<void()>& work);

    /// "Återställ bild", which hands the source back and keeps the dialog open.
    QPushButton* newRestoreButton();

    TPreviewPanel* newPreviewPanel(TOrientation orientation);
    TPreviewPanel* previewPanel() const { return panel_; }

    /// Ends a constructor: puts the closing buttons below `content`, after `footer`, and translates.
    void finishLayout(QLayout* content, const QList<QWidget*>& footer = {});

    void showEvent(QShowEvent* event) override;

private:
    void apply();

    QImage source_;
    TPreviewPanel* panel_ = nullptr;
};

} // namespace orvand
