#pragma once
// The output commands in the pop-up menu of a grouping's panel: each is a submenu that works on either
// "Denna grupp" or "Alla synliga".

#include "output/items/OutputItem.h"

#include <functional>

class QMenu;
class QWidget;

namespace orvand {

struct ModuleContext;

/// Asked when a command is chosen. `date` is the text of the picture's entry in its panel's list.
struct GroupPictures {
    /// Every picture of the panel that the menu was opened on.
    std::function<std::vector<Thumbnail>()> thisGroup;
    /// The picture that each panel shows, in the panels' order.
    std::function<std::vector<Thumbnail>()> allVisible;
};

/// Appends preview, print, comparison, slide show, both HTML exports and saving to a folder.
/// `window` is the parent of the windows that they open.
void addGroupOutputMenus(QMenu& menu, ModuleContext& context, int patient, const GroupPictures& pictures,
                         QWidget* window);

} // namespace orvand
