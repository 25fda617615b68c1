/*
 * Keeps the editor's size and position between sessions, together with a switch for starting
 * maximized. The switch decides on opening whether the stored bounds are used, and it is written
 * by the menu command alone; closing stores just the bounds.
 */
#include "editor/window/WindowPlacement.h"

#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "editor/window/EditorFrame.h"

#include <QAction>
#include <QDialog>
#include <QScreen>

namespace orvand {
namespace {

// The editor's bounds while it is not maximized, kept beside its switch.
const QString& kSection = settings::editorStartsMaximized.section;
bool startsMaximized()
{
    return settings::editorStartsMaximized.isOn();
}

void takeStoredBounds(QWidget& editor)
{
    // Without stored values the size becomes 1100 by 640 and the position stays as it is.
    editor.resize(readIntSetting(kSection, "FORMWIDTH", 1100), readIntSetting(kSection, "FORMHEIGHT", 640));
    editor.move(readIntSetting(kSection, "POSLEFT", editor.x()),
                readIntSetting(kSection, "POSTOP", editor.y()));
}

} // namespace

void restorePlacement(QWidget& editor)
{
    if (!startsMaximized())
        return takeStoredBounds(editor);
    // The desktop reports the size only later, and the first picture should not be drawn twice.
    editor.resize(editor.screen()->availableSize());
    editor.setWindowState(Qt::WindowMaximized);
}

void storePlacement(const QWidget& editor)
{
    // The bounds of a maximized window would replace the normal ones, and leaving full screen
    // would then have nothing smaller to return to.
    if (editor.isMaximized())
        return;
    for (const auto& [key, value] :
         {std::pair("POSLEFT", editor.x()), std::pair("POSTOP", editor.y()),
          std::pair("FORMWIDTH", editor.width()), std::pair("FORMHEIGHT", editor.height())})
        WriteSetting(kSection, key, value);
}

void addFullScreenCommand(EditorFrame& frame)
{
    QDialog& editor = frame.dialog();
    QAction* item = frame.addCommand(
        EditorPlace::FullScreen, "StartFormMaximized", "Starta detta formulär i fullskärm", [&editor] {
            // Flips the stored switch instead of reading the action's check mark. Both start from
            // the same value, so they change together: a stored "1" becomes "0", the window
            // returns to normal, and then takes its stored bounds.
            const bool maximized = !startsMaximized();
            settings::editorStartsMaximized.write(maximized ? "1" : "0");
            editor.setWindowState(maximized ? Qt::WindowMaximized : Qt::WindowNoState);
            if (!maximized)
                takeStoredBounds(editor);
        });
    item->setCheckable(true);
    item->setChecked(startsMaximized());
}

} // namespace orvand
