#pragma once
// Pictures side by side, each with its own zoom and position, and one set of lenses for all of them.

#include "editor/mouse/MouseEffect.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace orvand {

class TfrmFotoPreview2 : public QDialog {
public:
    explicit TfrmFotoPreview2(QWidget* parent);
    ~TfrmFotoPreview2() override;

    /// At most eight.
    void addPicture(const QImage& picture, const QString& date);
    /// Maximised, unless the user last left it otherwise.
    void showAsRemembered();
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pane;

    QWidget* makeButtonBar();
    void arrange();

    MouseEffect effect_;
    QWidget* pnlBilder_;
    std::vector<std::unique_ptr<Pane>> panes_;
};

} // namespace orvand
