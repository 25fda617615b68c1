#include "admin/catalogues/CategoryTable.h"

#include "core/db/Catalogue.h"
#include "core/settings/Settings.h"
#include "core/site/SiteSettings.h"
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
    return std::min(longest, columnWidths(db_, kind_.table).value("KATEGORI", longest));
}

bool CategoryTable::isInUse(int key) const
{
    return db_.exists(kind_.usage, {{"key", key}});
}

int CategoryTable::add(const QString& name)
{
    const int key = drawNumber(kind_.table, kind_.key);
    db_.insert(kind_.table, {{kind_.key, key}, {"SORTNR", key}, {"KATEGORI", name}, {"DELETED", false}});
    db_.commit();
    return key;
}

bool CategoryTable::remove(int key)
{
    // The row lock waits for a picture that is being filed under the category at this moment, and the
    // test after it then sees that picture. A picture filed later finds the category gone.
    db_.exists(QString("SELECT 1 FROM %1 WHERE %2 = :key FOR UPDATE").arg(kind_.table, kind_.key),
               {{"key", key}});
    const bool inUse = !kind_.usage.isEmpty() && isInUse(key);
    if (!inUse)
        db_.remove(kind_.table, {{kind_.key, key}});
    db_.commit();
    return !inUse;
}

void CategoryTable::setDeleted(int key, bool deleted)
{
    db_.update(kind_.table, {{"DELETED", deleted}}, {{kind_.key, key}});
    db_.commit();
}

void CategoryTable::writeFile(const QString& path, const QStringList& names) const
{
    IniFile file = IniFile::load(path);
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
        if (!name.isEmpty())
            names << name.left(longest);
    }
}

} // namespace orvand
