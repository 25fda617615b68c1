#pragma once
// The directories in which pictures or videos are stored. Every change is one transaction, committed
// at once; failures throw.

#include "admin/catalogues/MediaKinds.h"
#include "platform/Error.h"
#include "platform/database/Connection.h"

namespace orvand {

struct ModuleContext;

/// The path, or "Hidden path" and the directory's number where this user may not see it.
QString shownDirectory(const ModuleContext& context, int number, const QString& path);

/// The visit pictures could not follow their directory.
class VisitPictureError : public Error {
public:
    using Error::Error;
};

class DirectoryTable {
public:
    DirectoryTable(Connection& db, const DirectoryKind& kind) : db_(db), kind_(kind) {}

    /// With the columns NUMBER, PATH and FILES, the count of distinct file names.
    Rows rows() const;
    int fileCount(int number) const;
    bool isInUse(int number) const;
    /// The directory with this path, in any letter case.
    std::optional<int> find(const QString& path) const;

    /// Gives the new directory's number.
    int add(const QString& path);
    /// A directory that was the standard one stops being so.
    /// False, with nothing changed, while a file lies in it.
    bool remove(int number);
    /// Points the directory at another folder. The files stay where they are. Refuses when another
    /// workstation has changed or removed the directory since it was read with `oldPath`.
    void relocate(int number, const QString& oldPath, const QString& newPath);

private:
    void relocateVisitPictures(const QString& oldPath, const QString& newPath);

    Connection& db_;
    const DirectoryKind& kind_;
};

} // namespace orvand
