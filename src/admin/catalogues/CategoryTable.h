#pragma once
// The categories of pictures or of videos, and the files in which sites exchange them. Every change
// is committed at once; failures throw.

#include "admin/catalogues/MediaKinds.h"
#include "platform/database/Connection.h"

namespace orvand {

class CategoryTable {
public:
    CategoryTable(Connection& db, const CategoryKind& kind) : db_(db), kind_(kind) {}

    Rows rows(bool deleted) const;
    /// Among those that are not deleted, in any letter case.
    bool contains(const QString& name) const;
    int longestName() const;

    enum class Use { None, Pictures, Series };

    /// The new category comes last. Gives its key.
    int add(const QString& name);
    /// Removes it unless a picture is filed under it or a series step asks for it; gives which, with
    /// nothing changed then.
    Use remove(int key);
    void setDeleted(int key, bool deleted);

    /// Replaces the categories that the file holds already.
    void writeFile(const QString& path, const QStringList& names) const;
    /// Up to the first missing key, cut to the length that the table takes.
    QStringList readFile(const QString& path) const;

private:
    Connection& db_;
    const CategoryKind& kind_;
};

} // namespace orvand
