#pragma once
// The commands that change the picture's pixels: the adjustment dialogs, the direct transforms and F7.

#include "editor/window/EditorPlace.h"

#include <QImage>
#include <QObject>
#include <QTransform>

#include <functional>

class QAction;
class QMenu;

namespace orvand {

class EditorDocument;
class EditorFrame;

class PixelCommands : public QObject {
public:
    /// `fit` shows the whole picture, as is done after a dialog.
    PixelCommands(EditorFrame& frame, std::function<void()> fit);

private:
    using Command = std::function<void()>;

    void addAdjustments();
    void addTransforms();
    void addEffects();
    void add(EditorPlace place, const QString& name, const QString& text, Command run);
    QMenu& addSubmenu(EditorPlace place, const QString& name, const QString& title);

    /// `make` gives a dialog for the picture and a parent.
    template <typename Make>
    Command dialog(Make make);
    template <typename Dialog>
    Command plainDialog();
    void mirror(Qt::Orientation orientation);
    void turn(int quarters);
    void resize();
    void OnCommitChange(const QImage& picture, const QTransform& movement = {});
    void applyStoredColors();
    QString CurrentModality() const;
    void EnablePixelEditing(bool on);

    EditorFrame& frame_;
    EditorDocument& document_;
    std::function<void()> fit_;
    QList<QAction*> actions_;
};

} // namespace orvand
