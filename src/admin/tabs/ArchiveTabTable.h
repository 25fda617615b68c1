#pragma once
// The site's archive tabs. Pictures, videos, series steps and grouping panels name their tab by its
// number, so they are renumbered with it. Every change is one transaction, committed at once;
// failures throw.

#include "platform/database/Connection.h"

namespace orvand {

class ArchiveTabTable {
public:
    /// The first tabs cannot be moved, renamed or deleted.
    static constexpr int permanentTabs = 5;

    explicit ArchiveTabTable(Connection& db) : db_(db) {}

    /// In order, with the columns NUMBER, NAME and HIDDEN.
    Rows rows() const;
    /// The pictures and videos of all patients.
    int itemsOn(int tab) const;

    /// The new tab comes last. Gives its number.
    int add(const QString& name);
    /// Refuses when another workstation has renamed or removed the tab since it was read as `old`.
    void rename(int tab, const QString& old, const QString& name);
    /// False, and nothing changes, while the tab holds pictures or videos.
    bool remove(int tab);
    void exchange(int tab, int other);
    void moveItems(int from, int to);
    /// Brings what lies on tabs that no longer exist to the first one. Gives the number of pictures
    /// and videos.
    int recoverItems();

private:
    int countItems(const QString& condition, const Params& params) const;
    void renumber(const QStringList& tables, const QString& number, const QString& condition,
                  const Params& params);
    void renumberTabsAndUsers(const QString& number, const QString& condition, const Params& params);
    int tabCount() const;

    Connection& db_;
};

} // namespace orvand
