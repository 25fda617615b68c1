#pragma once
// The menu "Överföringstyp". It shows the save target's transfer syntax until the user picks another.

#include <QActionGroup>
#include <QMenu>

namespace orvand {

class EditorFrame;

class TransferSyntaxMenu : public QObject {
public:
    explicit TransferSyntaxMenu(EditorFrame& frame);

private:
    void SetDefaultTransferSyntax();

    EditorFrame& frame_;
    QMenu* menu_;
    QActionGroup choices_{nullptr};
};

} // namespace orvand
