#pragma once
// The tick list of what is done to a picture before it is stored, for a panel or a step of a series.

#include <QListWidget>

namespace orvand {

/// Its itemChanged signal tells of the user's ticks.
class PostProcessingList : public QListWidget {
public:
    explicit PostProcessingList(QWidget* parent = nullptr);

    /// The stored form: 1 plus a bit for each ticked entry, from 2 up.
    int value() const;
    /// Emits nothing.
    void setValue(int value);
};

} // namespace orvand
