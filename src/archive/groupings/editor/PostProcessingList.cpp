/*
 * Converts between the ticks in the list and one stored number. Each row has its own bit, so the
 * order of kOperations is part of the stored data: moving or inserting an entry would change what
 * saved numbers mean, and new ones can only go last.
 */
#include "archive/groupings/editor/PostProcessingList.h"

#include "core/translation/Translation.h"

namespace orvand {
namespace {

/// In the order of their bits.
const char* const kOperations[] = {
    "Spegelvänd lodrätt",      "Spegelvänd vågrätt",      "Rotera 180 grader",
    "Rotera 90 grader",        "Rotera 270 grader",       "Öka kontrast 5 steg",
    "Öka kontrast 10 steg",    "Öka kontrast 15 steg",    "Minska kontrast 5 steg",
    "Minska kontrast 10 steg", "Minska kontrast 15 steg", "Öka gamma 5 steg",
    "Öka gamma 10 steg",       "Öka gamma 15 steg",       "Minska gamma 5 steg",
    "Minska gamma 10 steg",    "Minska gamma 15 steg",    "Invertera",
    "Gör om till gråskala"};

// Row 0 gives 2 and the last row, 18, gives 524288. The lowest bit belongs to no row.
int bitOf(int row)
{
    return 2 << row;
}

} // namespace

PostProcessingList::PostProcessingList(QWidget* parent) : QListWidget(parent)
{
    setObjectName("postProcessing");
    for (const char* operation : kOperations)
        addItem(TranslateText(operation));
    // An item shows a tick box only once it has a check state, so this call both brings out the
    // boxes and clears them.
    setValue(0);
}

int PostProcessingList::value() const
{
    // Nothing ticked gives 1; rows 0 and 2 ticked give 1 + 2 + 8 = 11.
    int value = 1;
    for (int row = 0; row < count(); ++row)
        if (item(row)->checkState() == Qt::Checked)
            value += bitOf(row);
    return value;
}

void PostProcessingList::setValue(int value)
{
    const QSignalBlocker quiet(this);
    for (int row = 0; row < count(); ++row)
        item(row)->setCheckState(value & bitOf(row) ? Qt::Checked : Qt::Unchecked);
}

} // namespace orvand
