/*
 * Chooses a picture for each panel, by date or by its place in a stack, and scales panel
 * rectangles to an area. Both arrangements start with zeros, so a panel that is not reached shows
 * nothing. Dates are compared as strings of digits, which orders them correctly when they run
 * year, month, day at full width.
 */
#include "archive/groupings/Arrangement.h"

#include "platform/Rounding.h"

namespace orvand {
namespace {

constexpr int kMostRows = 100;
constexpr int kMostInRow = 100;
constexpr int kMostInStack = 50;

QList<int> firstPanelsWhere(const QList<FilledPanel>& panels, int atMost, const auto& wanted)
{
    QList<int> found;
    for (int index = 0; index < panels.size() && found.size() < atMost; ++index)
        if (wanted(panels[index].panel))
            found.append(index);
    return found;
}

QStringList digitsOf(QStringList dates)
{
    std::ranges::transform(dates, dates.begin(), ExtractDigits);
    return dates;
}

} // namespace

QString ExtractDigits(const QString& text)
{
    return QString(text).removeIf([](QChar character) { return character < '0' || character > '9'; });
}

QList<int> GetGroupRowPanels(const QList<FilledPanel>& panels, int groupNumber)
{
    return firstPanelsWhere(panels, kMostInRow,
                            [&](const GroupPanel& panel) { return panel.groupNumber == groupNumber; });
}

QList<int> GetEqualGroupPanels(const QList<FilledPanel>& panels, const QString& codes)
{
    QList<int> stack =
        firstPanelsWhere(panels, kMostInStack, [&](const GroupPanel& panel) { return panel.Hint == codes; });
    // Descending by top edge; of two panels at the same height the later in the list comes first.
    std::ranges::sort(stack, std::greater(),
                      [&](int index) { return std::pair(panels[index].panel.bounds.top(), index); });
    return stack;
}

Arrangement arrangeInRows(const QList<FilledPanel>& panels)
{
    Arrangement shown(panels.size(), 0);
    QString limit = "30001231";
    for (int number = 1; number <= kMostRows; ++number) {
        const QList<int> row = GetGroupRowPanels(panels, number);
        // Rows must be numbered from 1 without gaps: with rows 1 and 3 the loop ends at 2, and row
        // 3 stays at 0.
        if (row.isEmpty())
            break;
        // A row with no date before the limit keeps this value, which as the next limit also
        // leaves the rows below without a date to choose.
        QString best = "0";
        for (const int index : row)
            for (const QString& date : digitsOf(panels[index].dates))
                if (date > best && date < limit)
                    best = date;
        // indexOf gives -1 for a panel without that date, which becomes 0, no picture. Of equal
        // dates the first counts.
        for (const int index : row)
            shown[index] = int(digitsOf(panels[index].dates).indexOf(best)) + 1;
        limit = best;
    }
    return shown;
}

Arrangement arrangeInStacks(const QList<FilledPanel>& panels)
{
    Arrangement shown(panels.size(), 0);
    for (int index = 0; index < panels.size(); ++index) {
        const QList<int> stack = GetEqualGroupPanels(panels, panels[index].panel.Hint);
        // Four panels with three pictures leave one empty: from the lowest up they show 0, 1, 2
        // and 3.
        const int empty = std::max<int>(0, stack.size() - panels[index].dates.size());
        shown[index] = std::max<int>(0, stack.indexOf(index) + 1 - empty);
    }
    return shown;
}

QList<QRect> scaledToFit(QList<QRect> bounds, QSize area)
{
    QRect all;
    for (const QRect& panel : std::as_const(bounds))
        all |= panel;
    if (all.isEmpty() || area.isEmpty())
        return bounds;

    // The divisors are the outer edges measured from the origin. If the width decides, an edge of
    // 200 in an area of 400 gives 2: a panel at 110, 90 wide, moves to 220 and becomes 180 wide.
    const double factor = std::min(double(area.width()) / (all.left() + all.width()),
                                   double(area.height()) / (all.top() + all.height()));
    const auto moved = [factor](int place, int least) {
        return place > least ? roundHalfEven(factor * place) : place;
    };
    for (QRect& panel : bounds)
        panel = {moved(panel.left(), all.left()), moved(panel.top(), all.top()), int(factor * panel.width()),
                 int(factor * panel.height())};
    return bounds;
}

} // namespace orvand
