#pragma once
// The editor window as its features see it: the open document, and places for their actions and panels.

#include "editor/window/EditorPlace.h"

#include <functional>

class QAction;
class QDialog;
class QString;
class QWidget;

namespace orvand {

class AnnotationTools;
class EditorDocument;
class TDicomImageManager;

class EditorFrame {
public:
    virtual ~EditorFrame() = default;

    /// The parent of dialogs. done() with TBildEditorForm::Saved or Deleted ends it without a question.
    virtual QDialog& dialog() = 0;
    virtual EditorDocument& document() = 0;
    virtual AnnotationTools& annotationTools() = 0;
    virtual TDicomImageManager& imageManager() = 0;

    /// After those that are there already. A submenu is placed by its menuAction(). The button of an
    /// action follows its text and state, and has its object name with "Button" added.
    virtual void place(EditorPlace place, QAction* action) = 0;
    /// Makes, translates and places an action. What `run` throws is shown.
    virtual QAction* addCommand(EditorPlace place, const QString& name, const QString& text,
                                std::function<void()> run) = 0;
    /// The content of the tool window "Attribut", which takes it over.
    virtual void setAttributePanel(QWidget* panel) = 0;

    /// Runs when the user answers Yes to "Spara ändringar?". True when the picture was stored.
    std::function<bool()> SaveImage;
};

} // namespace orvand
