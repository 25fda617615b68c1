#pragma once
// A list for ticking categories and the like. Its pop-up menu lets the user choose how many columns it
// has, and the choice is kept for the next such list.

#include <QListWidget>

namespace orvand {

class CategoryList : public QListWidget {
public:
    explicit CategoryList(QWidget* parent = nullptr);

    /// Unticked, with the code as its Qt::UserRole data.
    void addEntry(const QString& name, int code);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    int columns_;
};

} // namespace orvand
