#pragma once
// The set-up that every window of the module goes through, and the small pieces that all dialogs
// share.

#include <QIcon>
#include <QString>

class QDialog;
class QDialogButtonBox;
class QWidget;

namespace orvand {

/// Call last in a window's constructor, with its texts still in Swedish. Marks the window as the
/// module's, gives date and time pickers and grids their standard settings and translates titles,
/// captions, tooltips, placeholders, actions, tab and column titles and combo box items. No object
/// is translated twice, so a panel may call it for itself inside a window that calls it too.
void InitializeForm(QWidget* window);

/// For a combo box whose items, or a label or button whose text, is data and not a fixed text.
void keepUntranslated(QObject* object);

/// For a form that is disabled while it only shows values: darker than the usual disabled text.
void keepReadableWhenDisabled(QWidget* form);

bool isModuleWindow(const QWidget* window);

/// "OK" (named okButton) and "Avbryt" (cancelButton), connected to accept() and reject().
QDialogButtonBox* okCancelButtons(QDialog* dialog);

/// An icon of the Breeze theme by its freedesktop name, such as "document-save".
QIcon themeIcon(const QString& name);

} // namespace orvand
