/*
 * Switches the editor between the standard palette and a dark one, and sets the colour behind the
 * picture. Both choices are stored, and the constructor brings them back. ApplyColorMap sets the
 * palette on the window, then redraws the buttons' icons and marks the tool buttons that are down.
 * It reaches just the menus and buttons that exist when it runs.
 */
#include "editor/commands/ColorSchemes.h"

#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "core/util/Formats.h"
#include "editor/mouse/EditorViews.h"
#include "editor/window/Commands.h"
#include "editor/window/EditorFrame.h"

#include <QAbstractButton>
#include <QPainter>
#include <QToolButton>

namespace orvand {
namespace {

// Both the place of the dark choice in the menu and the number stored for it.
constexpr int kDarkRoom = 1;
constexpr QColor kDarkRoomText(0xc4, 0xc9, 0xd0);
constexpr QColor kDarkRoomHighlight(0x1f, 0x5a, 0x9c);

QPalette darkRoomPalette()
{
    // This constructor works out the remaining colours from the button and window colours; the
    // lines below replace those that must differ.
    QPalette colors(QColor(0x33, 0x37, 0x3e), QColor(0x23, 0x26, 0x2b));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        colors.setColor(role, kDarkRoomText);
        // Must follow the line above, which sets the role for the disabled group too.
        colors.setColor(QPalette::Disabled, role, QColor(0x6c, 0x72, 0x7b));
    }
    colors.setColor(QPalette::Base, QColor(0x0e, 0x0f, 0x11));
    colors.setColor(QPalette::AlternateBase, QColor(0x23, 0x26, 0x2b));
    colors.setColor(QPalette::Midlight, QColor(0x30, 0x34, 0x3b));
    colors.setColor(QPalette::Highlight, kDarkRoomHighlight);
    colors.setColor(QPalette::HighlightedText, Qt::white);
    colors.setColor(QPalette::PlaceholderText, Qt::gray);
    colors.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    return colors;
}

/// The theme draws its icons in near black.
void tintIcon(QAbstractButton& button, bool dark)
{
    constexpr const char* kThemed = "themedIcon";
    // A tinted icon is built from a pixmap and has no theme name. A name therefore means an icon
    // not yet tinted, which is kept in the property; later calls start from that one, so going
    // dark and back restores it.
    if (!button.icon().name().isEmpty())
        button.setProperty(kThemed, button.icon());
    const auto themed = button.property(kThemed).value<QIcon>();
    if (themed.isNull())
        return;
    QPixmap tinted = themed.pixmap(button.iconSize(), button.devicePixelRatioF());
    if (!dark || tinted.isNull())
        return button.setIcon(themed);
    QPainter painter(&tinted);
    // SourceIn keeps the icon's transparency and replaces its colour, so the shape stays.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), kDarkRoomText);
    painter.end();
    button.setIcon(tinted);
}

/// The style only darkens a button that is down, which does not show on a dark one.
void markIfDown(QToolButton& button, bool dark)
{
    QPalette colors;
    if (dark && button.isChecked())
        colors.setColor(QPalette::Button, kDarkRoomHighlight);
    // When nothing was set above, this empty palette lets the button inherit the editor's colours
    // again.
    button.setPalette(colors);
}

} // namespace

ColorSchemes::ColorSchemes(EditorFrame& frame, QWidget& picturePanel)
    : editor_(frame.dialog()), picturePanel_(picturePanel)
{
    const int stored = settings::editorColourScheme.number();
    QMenu* menu = newMenu(&editor_, "colorScheme", "Färginställningar");
    // Any stored number but 1 shows the standard choice as the current one.
    addChoices(*menu, {"Windows Standard", "För mörkt rum"}, stored == kDarkRoom ? kDarkRoom : 0,
               [this](int scheme) {
                   ApplyColorMap(scheme == kDarkRoom);
                   settings::editorColourScheme.write(QString::number(scheme));
               });
    frame.place(EditorPlace::Colors, menu->menuAction());
    frame.addCommand(EditorPlace::Colors, "backgroundColor", "Bakgrundsfärg...",
                     [this] { chooseBackground(); });

    setBackgroundColor(picturePanel_, colorFromStored(readIntSetting("ImageEditor", "BackgroundColor",
                                                                     storedColor(kPictureSurround))));
    if (stored == kDarkRoom)
        ApplyColorMap(true);
}

void ColorSchemes::ApplyColorMap(bool dark)
{
    // A menu is a window of its own and inherits its parent's palette only with this attribute.
    for (QMenu* menu : editor_.findChildren<QMenu*>())
        menu->setAttribute(Qt::WA_WindowPropagation);
    editor_.setPalette(dark ? darkRoomPalette() : QPalette());
    for (QAbstractButton* button : editor_.findChildren<QAbstractButton*>())
        tintIcon(*button, dark);
    for (QToolButton* button : editor_.findChildren<QToolButton*>()) {
        const auto mark = [button, dark] { markIfDown(*button, dark); };
        // The earlier connection holds the former value of `dark`; without this, each switch would
        // leave one more behind.
        button->disconnect(this);
        connect(button, &QToolButton::toggled, this, mark);
        mark();
    }
}

void ColorSchemes::chooseBackground()
{
    if (const std::optional<QColor> color = chooseColor(picturePanel_.palette().color(QPalette::Window))) {
        setBackgroundColor(picturePanel_, *color);
        WriteSetting("ImageEditor", "BackgroundColor", storedColor(*color));
    }
}

} // namespace orvand
