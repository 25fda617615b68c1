/*
 * Manages the numbered directories of one kind of file, whose table and column names come from
 * kind_. File rows refer to a directory by number, so the counts and the test before removal look
 * up that number. Visit pictures in BESBILDER hold full paths instead, which is why relocate must
 * rewrite them along with the directory's row.
 */
#include "admin/catalogues/DirectoryTable.h"

#include "core/audit/AuditLog.h"
#include "core/context/ModuleContext.h"
#include "core/db/ChangedRow.h"
#include "core/site/FieldCounters.h"
#include "core/site/SiteSettings.h"
#include "platform/database/Transaction.h"

namespace orvand {

QString shownDirectory(const ModuleContext& context, int number, const QString& path)
{
    // All three must hold: the switch is on, the user is no security user and the path has a $.
    // Directory 7 is then shown as "Hidden path 7".
    const bool hidden = context.startup.hidePicturePath && !context.isSecurityUser() && path.contains('$');
    return hidden ? "Hidden path " + QString::number(number) : path;
}

Rows DirectoryTable::rows() const
{
    // Several rows may name the same file, which counts once. Under the "C" collation a.jpg and
    // A.JPG are two files. The left join keeps directories without files, with a count of 0.
    return db_.rows(
        QString("SELECT D.%2 AS NUMBER, D.%3 AS PATH, COALESCE(F.FILES, 0) AS FILES FROM %1 D LEFT JOIN "
                "(SELECT %5 AS NUMBER, COUNT(DISTINCT %6 COLLATE \"C\") AS FILES FROM %4 GROUP BY 1) F "
                "ON F.NUMBER = D.%2 ORDER BY D.%7")
            .arg(kind_.table, kind_.key, kind_.pathColumn, kind_.fileTable, kind_.fileDirectoryColumn,
                 kind_.fileNameColumn, kind_.orderColumn));
}

int DirectoryTable::fileCount(int number) const
{
    return db_.integer(QString("SELECT COUNT(DISTINCT %1 COLLATE \"C\") FROM %2 WHERE %3 = :number")
                           .arg(kind_.fileNameColumn, kind_.fileTable, kind_.fileDirectoryColumn),
                       {{"number", number}});
}

bool DirectoryTable::isInUse(int number) const
{
    return db_.exists(QString("SELECT 1 FROM %1 WHERE %2 = :number LIMIT 1")
                          .arg(kind_.fileTable, kind_.fileDirectoryColumn),
                      {{"number", number}});
}

std::optional<int> DirectoryTable::find(const QString& path) const
{
    for (const Row& row :
         db_.rows(QString("SELECT %1, %2 FROM %3").arg(kind_.key, kind_.pathColumn, kind_.table))) {
        // Compared here without regard to case, but otherwise exactly: a path with a trailing
        // slash does not match one without.
        if (row.text(kind_.pathColumn).compare(path, Qt::CaseInsensitive) == 0)
            return row.integer(kind_.key);
    }
    return {};
}

int DirectoryTable::add(const QString& path)
{
    const int number = drawNumber(kind_.table, kind_.key);
    db_.insert(kind_.table, {{kind_.key, number}, {kind_.pathColumn, path}});
    db_.commit();
    return number;
}

bool DirectoryTable::remove(int number)
{
    Transaction work(db_);
    // The row lock waits for a file that is being put in the directory at this moment, and the test
    // after it then sees that file. A file put there later finds the directory gone.
    db_.exists(QString("SELECT 1 FROM %1 WHERE %2 = :number FOR UPDATE").arg(kind_.table, kind_.key),
               {{"number", number}});
    const bool inUse = isInUse(number);
    if (!inUse) {
        db_.remove(kind_.table, {{kind_.key, number}});
        // The standard directory is being removed, so its counter is set to -1 rather than left at
        // a number whose row is gone.
        if (kind_.standard->numberFrom(db_) == number)
            SetFieldCounter(db_, kind_.standard->section, kind_.standard->key, -1);
    }
    work.commit();
    return !inUse;
}

void DirectoryTable::relocate(int number, const QString& oldPath, const QString& newPath)
{
    Transaction work(db_);
    // First, so that the pictures move only while the directory is still the one that was shown.
    ChangedRow(kind_.table, {{kind_.key, number}}, {{kind_.pathColumn, oldPath}})
        .store(db_, {{kind_.pathColumn, newPath}});
    // The old path needs its slash, because the file name is appended to it directly: "/a/b" and
    // "1.jpg" would give "/a/b1.jpg" and match nothing.
    if (kind_.holdsVisitPictures)
        relocateVisitPictures(oldPath.endsWith('/') ? oldPath : oldPath + '/', newPath);
    work.commit();
    // Logged after the commit, so a move that failed leaves no entry. A move gives two, the old
    // path and then the new one.
    for (const QString& path : {oldPath, newPath})
        WriteHiddenLog(kind_.logAction, QString::number(number) + ':' + path, 0);
}

// Only files that lie directly in the folder: one further down belongs to another directory.
void DirectoryTable::relocateVisitPictures(const QString& oldPath, const QString& newPath)
try {
    // The part after the last slash. For old path "/a/", the picture "/a/1.jpg" equals "/a/" and
    // "1.jpg" and is moved; "/a/b/1.jpg" does not and stays.
    const QString fileName = "SUBSTRING(%1 FROM '[^/]*$')";
    // The %1 inside fileName is still open here, so the one arg(column) below fills in the column
    // everywhere. The casts give the parameters a type for ||.
    const QString statement = "UPDATE BESBILDER SET %1 = CAST(:new AS TEXT) || " + fileName +
                              " WHERE %1 = CAST(:old AS TEXT) || " + fileName;
    // One statement for each column, since the pictures of one row may lie in different
    // directories.
    for (const char* column : {"BILD1", "BILD2", "BILD3"})
        db_.execute(statement.arg(column), {{"old", oldPath}, {"new", newPath}});
} catch (const std::exception& error) {
    // A type of its own lets the caller tell this failure from one in changing the directory's
    // row. It leaves relocate before the commit.
    throw VisitPictureError(errorText(error));
}

} // namespace orvand
