#pragma once
// The site's archive tabs. Pictures, videos, series steps and grouping panels name their tab by its
// number, so they are renumbered with it. Every change is one transaction, committed at once;
// failures throw. A change of a tab that a list showed refuses with ChangedElsewhere where another
// workstation has renamed, moved or deleted tabs so that its number no longer carries the name shown.

#include "platform/database/Connection.h"

namespace orvand {

class ArchiveTabTable {
public:
    /// The first tabs cannot be moved, renamed or deleted.
    static constexpr int permanentTabs = 5;

    /// A tab as a list showed it.
    struct Shown {
        int number = 0;
        QString name{};
    };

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
    bool remove(const Shown& tab);
    void exchange(const Shown& tab, const Shown& other);
    /// Gives the number of pictures and videos moved.
    int moveItems(const Shown& from, const Shown& to);
    /// Brings what lies on tabs that no longer exist to the first one. Gives the number of pictures
    /// and videos.
    int recoverItems();

private:
    int countItems(const QString& condition, const Params& params) const;
    void renumber(const QStringList& tables, const QString& number, const QString& condition,
                  const Params& params);
    void renumberTabsAndUsers(const QString& number, const QString& condition, const Params& params);
    int tabCount() const;
    void holdTabs(const QList<Shown>& tabs);

    Connection& db_;
};

} // namespace orvand
