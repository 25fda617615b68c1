#pragma once
// "Kopiera" and "Klistra in" for the whole picture or the selected part of it.

#include <QObject>

class QAction;

namespace orvand {

class EditorDocument;
class EditorFrame;

class ClipboardCommands : public QObject {
public:
    explicit ClipboardCommands(EditorFrame& frame);

private:
    void copy();
    void UpdatePasteEnabled();

    EditorDocument& document_;
    QAction* paste_;
};

} // namespace orvand
