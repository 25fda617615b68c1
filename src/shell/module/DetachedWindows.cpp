/*
 * Collects the module's parentless, non-modal windows that delete themselves on closing, and
 * either asks them to close or destroys them.
 */
#include "shell/module/DetachedWindows.h"

#include "core/forms/Forms.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace orvand {

namespace {

// Guarded pointers, because closing one window may destroy another in the list; its entry then
// turns null.
QList<QPointer<QWidget>> detachedWindows()
{
    QList<QPointer<QWidget>> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->parent() && !window->isModal() && window->testAttribute(Qt::WA_DeleteOnClose) &&
            isModuleWindow(window))
            found << window;
    }
    return found;
}

} // namespace

bool closeDetachedWindows()
{
    // Stops at the first window that refuses, so later ones are not asked.
    return std::ranges::all_of(detachedWindows(), [](QWidget* window) { return !window || window->close(); });
}

void deleteDetachedWindows()
{
    for (QWidget* window : detachedWindows())
        delete window;
}

} // namespace orvand
