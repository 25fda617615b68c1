#pragma once
// The panel that a command or a drop is meant for. It stays valid when the tab is left or another
// patient is opened meanwhile; only `view` goes away then.

#include "archive/groupings/tab/GroupPanelView.h"

#include <QPointer>

namespace orvand {

struct PanelTarget {
    int patient = 0;
    GroupPanel panel{};
    /// On a tab of DICOM objects, as opposed to one of files.
    bool dicomSide = false;
    QPointer<GroupPanelView> view{};
};

} // namespace orvand
