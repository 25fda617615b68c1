#pragma once
// Which picture each panel of a grouping shows, and where the panels lie in a window of a given size.

#include "archive/groupings/Grouping.h"

#include <QStringList>

namespace orvand {

struct FilledPanel {
    GroupPanel panel;
    /// The date of each of its pictures, in the order of its list.
    QStringList dates{};
};

/// For each panel: the number of the picture to show, from 1, or 0 for none.
using Arrangement = QList<int>;

QString ExtractDigits(const QString& text);

/// The panels of a row or a stack, by index; a stack is given from its lowest panel up.
QList<int> GetGroupRowPanels(const QList<FilledPanel>& panels, int groupNumber);
QList<int> GetEqualGroupPanels(const QList<FilledPanel>& panels, const QString& codes);

/// Row 1 shows its newest date, and each following row its newest one before that of the row above.
Arrangement arrangeInRows(const QList<FilledPanel>& panels);

/// Panels that collect the same share their pictures out from the lowest panel up. With too few
/// pictures the lowest panels stay empty.
Arrangement arrangeInStacks(const QList<FilledPanel>& panels);

/// The panels, scaled to fill the area in one direction. The margins above and to the left stay.
QList<QRect> scaledToFit(QList<QRect> bounds, QSize area);

} // namespace orvand
