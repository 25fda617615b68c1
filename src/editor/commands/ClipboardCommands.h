#pragma once
// "Kopiera" and "Klistra in" for the whole picture or the selected part of it.

#include <QObject>

#include <functional>

class QAction;

namespace orvand {

class EditorDocument;
class EditorFrame;

class ClipboardCommands : public QObject {
public:
    /// `fit` shows the whole picture, as is done after pasting.
    ClipboardCommands(EditorFrame& frame, const std::function<void()>& fit);

private:
    void copy();
    void UpdatePasteEnabled();

    EditorDocument& document_;
    QAction* paste_;
};

} // namespace orvand
