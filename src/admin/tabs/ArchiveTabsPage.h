#pragma once
// "Arkivflikar": the site's archive tabs and image groupings, and how the archive shows them.

#include "admin/register/RegisterPage.h"

namespace orvand {

class ListPage;
class TDBColorPanel;

class ArchiveTabsPage : public RegisterPage {
public:
    explicit ArchiveTabsPage(RegisterSession& session);
    void load() override;

private:
    void setUpGroupings();
    /// An ordinary user sees and makes only groupings of their own.
    std::optional<int> ownCaregiver() const;
    Rows groupings() const;
    void editGrouping(std::optional<int> grouping);
    void removeGrouping(const Row& grouping);
    QGroupBox* groupingGroup();

    ListPage* tabs_;
    ListPage* groupings_;
    TDBColorPanel* background_;
};

} // namespace orvand
