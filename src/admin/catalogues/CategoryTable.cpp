/*
 * Keeps one kind of category in its table and exchanges names through a section of an INI file.
 * The kind supplies the table, its key column, the section title and the queries that tell whether
 * a category is in use. setDeleted only marks a row and can be undone, whereas remove takes out
 * the row itself.
 */
#include "admin/catalogues/CategoryTable.h"

#include "core/db/Catalogue.h"
#include "core/settings/Settings.h"
#include "core/site/SiteSettings.h"
#include "platform/database/Transaction.h"
#include "platform/ini/IniFile.h"

namespace orvand {

Rows CategoryTable::rows(bool deleted) const
{
    return db_.rows(QString("SELECT * FROM %1 WHERE DELETED = :deleted ORDER BY SORTNR NULLS FIRST, %2")
                        .arg(kind_.table, kind_.key),
                    {{"deleted", deleted}});
}

bool CategoryTable::contains(const QString& name) const
{
    return db_.exists("SELECT 1 FROM " + kind_.table + " WHERE DELETED = 'F' AND KATEGORI = :name",
                      {{"name", name}});
}

int CategoryTable::longestName() const
{
    constexpr int longest = 100;
    // A narrower column lowers the limit, a wider one does not raise it; 100 also serves when the
    // column is not listed.
    return std::min(longest, columnWidths(db_, kind_.table).value("KATEGORI", longest));
}

int CategoryTable::add(const QString& name)
{
    // The drawn number serves as key and as SORTNR, by which rows() sorts first.
    const int key = drawNumber(kind_.table, kind_.key);
    db_.insert(kind_.table, {{kind_.key, key}, {"SORTNR", key}, {"KATEGORI", name}, {"DELETED", false}});
    db_.commit();
    return key;
}

CategoryTable::Use CategoryTable::remove(int key)
{
    // The row lock waits for a picture that is being filed under the category at this moment, and for a
    // series step that is being saved with it, and the tests after it then see them. A picture filed or
    // a step saved later finds the category gone.
    Transaction work(db_);
    db_.exists(QString("SELECT 1 FROM %1 WHERE %2 = :key FOR UPDATE").arg(kind_.table, kind_.key),
               {{"key", key}});
    const auto usedBy = [&](const QString& usage) {
        // An empty query means that this kind has no such use.
        return !usage.isEmpty() && db_.exists(usage, {{"key", key}});
    };
    // Pictures are tested first, so a category used by both is reported as Pictures.
    const Use use = usedBy(kind_.usage) ? Use::Pictures : usedBy(kind_.seriesUsage) ? Use::Series : Use::None;
    if (use == Use::None)
        db_.remove(kind_.table, {{kind_.key, key}});
    work.commit();
    return use;
}

void CategoryTable::setDeleted(int key, bool deleted)
{
    db_.update(kind_.table, {{"DELETED", deleted}}, {{kind_.key, key}});
    db_.commit();
}

void CategoryTable::writeFile(const QString& path, const QStringList& names) const
{
    IniFile file = IniFile::load(path);
    // The old section goes first: if three names replaced five, keys 4 and 5 would otherwise
    // remain and be read back. With neither an old section nor names, the file is not written.
    if (!file.removeSection(kind_.title) && names.isEmpty())
        return;
    for (int index = 0; index < names.size(); ++index)
        file.setValue(kind_.title, QString::number(index + 1), names[index]);
    file.save(path);
}

QStringList CategoryTable::readFile(const QString& path) const
{
    const IniFile file = IniFile::load(path);
    const int longest = longestName();
    QStringList names;
    for (int key = 1;; ++key) {
        const QString name = file.value(kind_.title, QString::number(key), missingSetting);
        if (name == missingSetting)
            return names;
        // An empty value is skipped but a missing key ends the list: with keys 1, 2 and 4, where 2
        // is empty, only the first name is read.
        if (!name.isEmpty())
            names << name.left(longest);
    }
}

} // namespace orvand
