#pragma once
// Whether the editor fills the screen, and where it lies when it does not.

class QWidget;

namespace orvand {

class EditorFrame;

void restorePlacement(QWidget& editor);
void storePlacement(const QWidget& editor);

/// "Starta detta formulär i fullskärm"
void addFullScreenCommand(EditorFrame& frame);

} // namespace orvand
