// The buttons that start the site's own programs, one per row of TOOLS.
#pragma once

#include "shell/tools/ToolCommand.h"

#include <QAction>

#include <memory>
#include <vector>

namespace orvand {

class Module;
class SiblingLink;

class ToolButtons {
public:
    ToolButtons(Module& module, SiblingLink& link) : module_(module), link_(link) {}

    /// Makes the buttons that the current user may have.
    void rebuild();

private:
    void ToolButtonClick(int lopnr);
    Placeholders placeholders() const;
    QString exportPatient() const;
    QString markedPictureName() const;

    Module& module_;
    SiblingLink& link_;
    std::vector<std::unique_ptr<QAction>> buttons_;
};

} // namespace orvand
