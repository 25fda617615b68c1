#pragma once
// What the database says about the archive's tabs. Each call is one query, and failures throw.

#include "archive/tabs/ArchiveTab.h"

#include <QHash>
#include <QList>

#include <vector>

namespace orvand {

class Connection;

struct TabCounts {
    int pictures = 0;
    int videos = 0;
};

struct PatientCounts {
    /// By tab number.
    QHash<int, TabCounts> tabs;
    /// Of all tabs. A picture whose rows lie on two tabs counts once here.
    int pictures = 0;
};

/// The five tabs that every site has.
std::vector<ArchiveTab> fixedArchiveTabs();
int fixedArchiveTabCount();

class TabCatalog {
public:
    explicit TabCatalog(Connection& db) : db_(db) {}

    /// Of all archive tabs, the fixed ones included, by tab number.
    QStringList archiveTabNames() const;
    /// The site's own tabs, which follow the fixed ones.
    std::vector<ArchiveTab> CreateArchiveTabs() const;
    /// The shown groupings that are common or belong to this clinic and caregiver.
    std::vector<ArchiveTab> CreateGroupTabs(int clinic, int caregiver) const;
    QList<int> hiddenTabs() const;
    bool isHiddenModality(const QString& modality) const;

    PatientCounts AntalBilderOnFlik(int patient) const;
    int AntalBilder(int patient) const;

private:
    Connection& db_;
};

} // namespace orvand
