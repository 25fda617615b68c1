#pragma once
// The module's own progress window: a caption with the elapsed time, a status text and a busy bar.
// It stays on top, never takes the focus and cannot be closed by the user.

#include <QElapsedTimer>
#include <QFrame>

class QLabel;

namespace orvand {

class TfrmProgress : public QFrame {
public:
    TfrmProgress();

    /// Shows the texts and paints them before returning.
    void present(const QString& caption, const QString& status);

private:
    void showCaption();

    QLabel* captionLabel_;
    QLabel* statusLabel_;
    QString caption_;
    QElapsedTimer elapsed_;
};

} // namespace orvand
