#pragma once
// A panel with a progress bar, centred over a window for as long as the object lives. It paints
// itself at once, so it works while a pixel operation holds the window's thread.

#include "imaging/pixels/PixelTypes.h"

#include <QPointer>

class QFrame;
class QProgressBar;
class QWidget;

namespace orvand {

class ProgressPanel {
public:
    /// Shows nothing when `form` has a panel already.
    explicit ProgressPanel(QWidget* form);
    ~ProgressPanel();
    Q_DISABLE_COPY_MOVE(ProgressPanel)

    void ProgressPanelUpdate(int min, int max, int position);
    TEffectProgress callback();

private:
    QPointer<QFrame> panel_;
    QPointer<QProgressBar> bar_;
};

/// An error box captioned "Fel".
void ShowErrorBox(const QString& text);

} // namespace orvand
