#pragma once
// The list of the site's archive tabs, with its buttons and its menu.

#include "admin/register/ListPage.h"
#include "admin/tabs/ArchiveTabTable.h"

namespace orvand {

class ArchiveTabList : public ListPage {
public:
    explicit ArchiveTabList(Connection& db);

private:
    void add();
    void rename(const Row& tab);
    void remove(const Row& tab);
    void move(const Row& tab, int step);
    void hideTab(const Row& tab);
    void recoverItems();
    void moveAllItems();
    QStringList names() const;

    ArchiveTabTable table_;
};

} // namespace orvand
