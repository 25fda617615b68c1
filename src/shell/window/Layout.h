// The order of everything in the main window, and who may use it.
#pragma once

#include "shell/window/Place.h"

#include <span>

namespace orvand {

enum class WindowRegion {
    FileMenu,
    XrayMenu,
    ReportMenu,
    ViewMenu,
    SystemMenu,
    HelpMenu,
    MenuBar,
    ButtonBar,
    AddPictureMenu,
    SidePanel,
    Middle,
};

enum class PlaceAccess {
    Everybody,
    Clinical,            ///< Reaches patients: absent for a security user.
    Writer,              ///< As Clinical, and disabled for a read-only user.
    Administrator,       ///< System and security users.
    RemoteAdministrator, ///< The same, in a remote desktop session only.
};

struct LayoutEntry {
    WindowRegion region;
    Place place;
    PlaceAccess access;
    bool startsGroup = false; ///< A separator goes before it.
};

std::span<const LayoutEntry> mainWindowLayout();

} // namespace orvand
