#pragma once
// A frameless scroll area that asks for all the room its content wants, and scrolls only when a small
// or highly scaled screen gives it less. A plain scroll area would settle for less even where there is
// room, and would squeeze content that grows after it was laid out.

#include <QScrollArea>

namespace orvand {

class FittingScrollArea : public QScrollArea {
public:
    explicit FittingScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orvand
