#pragma once
// The cephalometric analyses that have been made on a picture, as menus list them.

#include "archive/grid/Thumbnail.h"

#include <QList>

namespace orvand {

class Connection;

struct PictureAnalysis {
    QString caption;
    int number = 0;
    /// The analysis that a prognosis builds on; -1 for an ordinary one.
    int prognosis = -1;
};

/// Newest first, for a stored picture or a DICOM object. Failures throw.
QList<PictureAnalysis> analysesOf(Connection& db, int patient, const Thumbnail& item);

} // namespace orvand
