/*
 * Prepares a window after its widgets have been made: InitializeForm() walks the window and all
 * its descendants, gives each the standard settings and, when translation is on, its translated
 * texts. What has been done is kept as properties on the objects themselves, so a later call
 * handles only those added since. For the same reason keepUntranslated() must come before
 * InitializeForm(). The size of a window is fitted later, by an event filter, when it is shown.
 */
#include "core/forms/Forms.h"

#include "core/translation/Translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

namespace orvand {

namespace {

// These name dynamic properties. An object without the property gives an invalid QVariant, which
// toBool() reads as false.
constexpr const char* moduleMark = "orvandModuleWindow";
constexpr const char* doneMark = "orvandInitialized";
constexpr const char* dataMark = "orvandUntranslated";

QString translated(const QString& text)
{
    return text.trimmed().isEmpty() ? text : TranslateText(text);
}

void translateProperty(QObject* object, const char* name)
{
    // An object without this property gives an empty text, which stays equal to its translation,
    // so no property is added to it.
    const QString text = object->property(name).toString();
    if (const QString translation = translated(text); translation != text)
        object->setProperty(name, translation);
}

void translateColumnTitles(const QHeaderView* header)
{
    QAbstractItemModel* model = header->model();
    // The titles are written into the model, so every view of it shows them. A model that does not
    // implement setHeaderData() keeps its own.
    if (!model || header->orientation() != Qt::Horizontal)
        return;
    for (int column = 0; column < model->columnCount(); ++column)
        model->setHeaderData(column, Qt::Horizontal,
                             translated(model->headerData(column, Qt::Horizontal).toString()));
}

void translateTabs(QTabBar* bar)
{
    for (int tab = 0; tab < bar->count(); ++tab) {
        bar->setTabText(tab, translated(bar->tabText(tab)));
        bar->setTabToolTip(tab, translated(bar->tabToolTip(tab)));
    }
}

void translateAction(QAction* action)
{
    // A tooltip that was never set repeats the text and follows it by itself.
    const QString toolTip = action->toolTip();
    translateProperty(action, "text");
    // A tooltip that follows the text has changed with it by now and fails the first test. If the
    // text stayed the same, the tooltip still equals iconText() and fails the second. What remains
    // is a tooltip of its own.
    if (action->toolTip() == toolTip && toolTip != action->iconText())
        translateProperty(action, "toolTip");
}

/// Qt has translated these already, and a tool button takes its texts from its action.
bool hasTextsFromElsewhere(QWidget* widget)
{
    if (const auto* tool = qobject_cast<QToolButton*>(widget))
        return tool->defaultAction();
    auto* button = qobject_cast<QAbstractButton*>(widget);
    const auto* box = qobject_cast<QDialogButtonBox*>(widget->parentWidget());
    // Only Qt's standard buttons are left out. One added with its own text and a role, as in
    // okCancelButtons(), reports NoButton and is translated.
    return button && box && box->standardButton(button) != QDialogButtonBox::NoButton;
}

void translateWidget(QWidget* widget)
{
    if (hasTextsFromElsewhere(widget))
        return;
    translateProperty(widget, "toolTip");
    translateProperty(widget, "windowTitle");
    // The mark protects a widget's contents, such as data from the database, while its tooltip and
    // window title are still translated. For an action the mark covers everything.
    if (widget->property(dataMark).toBool())
        return;

    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLabel*>(widget)) {
        translateProperty(widget, "text");
    } else if (qobject_cast<QGroupBox*>(widget)) {
        translateProperty(widget, "title");
    } else if (qobject_cast<QLineEdit*>(widget)) {
        translateProperty(widget, "placeholderText");
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Items already in the list are translated whatever their source, so a combo filled with
        // data before InitializeForm() needs the mark. Items added later are not touched.
        for (int item = 0; item < combo->count(); ++item)
            combo->setItemText(item, translated(combo->itemText(item)));
    } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
        translateTabs(bar);
    } else if (const auto* header = qobject_cast<QHeaderView*>(widget)) {
        translateColumnTitles(header);
    }
}

void translate(QObject* object)
{
    if (object->objectName() == "fontname")
        return;
    if (auto* widget = qobject_cast<QWidget*>(object))
        translateWidget(widget);
    else if (auto* action = qobject_cast<QAction*>(object); action && !action->property(dataMark).toBool())
        translateAction(action);
}

void applyStandardSettings(QObject* object)
{
    // A plain QDateTimeEdit is neither of these two classes and keeps its own format.
    if (auto* date = qobject_cast<QDateEdit*>(object)) {
        date->setDisplayFormat("yyyy-MM-dd");
    } else if (auto* time = qobject_cast<QTimeEdit*>(object)) {
        time->setDisplayFormat("HH:mm");
    } else if (auto* header = qobject_cast<QHeaderView*>(object);
               header && header->orientation() == Qt::Horizontal) {
        header->setSectionsClickable(true);
        header->setHighlightSections(false);
        // A header that already has a stretching section keeps its layout; otherwise the last
        // column fills the space left over.
        if (header->stretchSectionCount() == 0)
            header->setStretchLastSection(true);
    }
}

/// A window sized for a large screen (or for 100 % scaling) would otherwise reach past a small one and
/// hide its lower buttons. Checked when the window is shown: many windows size themselves after
/// setting up, and a dialog centres itself after this filter has run.
class ScreenFit : public QObject {
public:
    static ScreenFit& instance()
    {
        // One filter serves all windows and lives until the program ends. It holds no state of its
        // own.
        static ScreenFit fit;
        return fit;
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(object);
        // Spontaneous show events come from the window system, as when a minimised window is
        // restored, and must not undo a size that the user has chosen.
        if (event->type() == QEvent::Show && !event->spontaneous() && window && window->isWindow())
            fitWithinScreen(*window);
        // The window must still receive the event, so it is never held back.
        return false;
    }

private:
    static void fitWithinScreen(QWidget& window)
    {
        // The size of a maximised or full-screen window is not its own to choose.
        if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen) || !window.screen())
            return;
        // Room for the window manager's title bar and borders, which are not known before the first show.
        constexpr QMargins frame{4, 32, 4, 8};
        const QSize room = window.screen()->availableGeometry().marginsRemoved(frame).size();
        // On an available area of 1366 x 768 the room is 1358 x 728, so a window of 1200 x 900
        // becomes 1200 x 728. The minimum size is applied last and wins: with a minimum height of
        // 750 the window gets 750.
        const QSize fitted = window.size().boundedTo(room).expandedTo(window.minimumSize());
        if (fitted != window.size())
            window.resize(fitted);
    }
};

} // namespace

void InitializeForm(QWidget* window)
{
    window->setProperty(moduleMark, true);
    // A widget embedded in another is not fitted. Installing the same filter again does not make
    // it run twice.
    if (window->isWindow())
        window->installEventFilter(&ScreenFit::instance());
    const bool translating = isTranslationEnabled();
    for (QObject* object : QObjectList{window} + window->findChildren<QObject*>()) {
        // A second pass would look up texts that are already translated and overwrite formats that
        // the window has set since.
        if (object->property(doneMark).toBool())
            continue;
        object->setProperty(doneMark, true);
        applyStandardSettings(object);
        if (translating)
            translate(object);
    }
}

void keepUntranslated(QObject* object)
{
    object->setProperty(dataMark, true);
}

void keepReadableWhenDisabled(QWidget* form)
{
    // Only the disabled colours are changed. Child widgets inherit them unless they have set their
    // own.
    QPalette palette = form->palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    form->setPalette(palette);
}

bool isModuleWindow(const QWidget* window)
{
    return window && window->property(moduleMark).toBool();
}

QDialogButtonBox* okCancelButtons(QDialog* dialog)
{
    // The dialog owns the box, but the caller must still place it in a layout. The buttons are
    // found by their object names.
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* ok = box->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("okButton");
    ok->setDefault(true);
    box->addButton("Avbryt", QDialogButtonBox::RejectRole)->setObjectName("cancelButton");
    // accept() and reject() are virtual, so a dialog that overrides them gets its own version
    // called.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

QIcon themeIcon(const QString& name)
{
    // One theme on every desktop, so that the manual's pictures match the screen.
    if (QIcon::themeName() != "breeze") {
        // Once the theme is set the condition no longer holds, so the search path is not added
        // again at each call.
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
        QIcon::setThemeName("breeze");
    }
    return QIcon::fromTheme(name);
}

} // namespace orvand
