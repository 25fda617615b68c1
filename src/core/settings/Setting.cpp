/*
 * Routes each setting to its store and turns stored text into bounded numbers and flags. Site
 * integers, site texts and workstation or user values take separate paths, and each store's mark
 * for a missing value becomes an empty optional. The defaults come in only later, when numberIn,
 * isOnIn or textIn interprets the result.
 */
#include "core/settings/Setting.h"

#include "core/settings/Settings.h"
#include "core/site/FieldCounters.h"
#include "core/site/SiteSettings.h"
#include "core/util/Formats.h"

#include <algorithm>

namespace orvand {

namespace {

std::vector<Setting>& declarations()
{
    // Built on first use, because settings declared in a header register during static
    // initialisation, possibly before this file's own globals exist.
    static std::vector<Setting> all;
    return all;
}

/// The site stores a missing integer as -1 and a missing text as missingSetting.
std::optional<QString> storedCounter(int value)
{
    // A stored -1 therefore reads as missing and yields the default.
    return value == -1 ? std::nullopt : std::optional(QString::number(value));
}

std::optional<QString> storedText(const QString& value)
{
    return value == missingSetting ? std::nullopt : std::optional(value);
}

} // namespace

std::optional<QString> Setting::read() const
{
    if (store == Store::Site)
        return storedCounter(GetCounterSetting(section, key));
    return storedText(store == Store::SiteText ? GetTableSetting(key, missingSetting)
                                               : ReadSetting(section, key));
}

std::optional<QString> Setting::readFrom(Connection& db) const
{
    if (store == Store::Site)
        return storedCounter(GetFieldCounter(db, section, key));
    if (store == Store::SiteText)
        return storedText(GetTableValue(db, key, missingSetting));
    // Workstation and user values are not in the database, so db goes unused for them.
    return read();
}

bool Setting::write(const QString& value) const
{
    if (store == Store::Site)
        return SetCounterSetting(section, key, value.toInt());
    if (store == Store::SiteText)
        return SetTableSetting(key, value);
    WriteSetting(section, key, value);
    return true;
}

bool Setting::writeOver(const std::optional<QString>& shown, const QString& value) const
{
    // A value shown as missing is turned back into the store's own mark, so the comparison also
    // covers a setting nobody had stored.
    if (store == Store::Site)
        return SetCounterSetting(section, key, value.toInt(), shown ? shown->toInt() : -1);
    if (store == Store::SiteText)
        return SetTableSetting(key, value, shown.value_or(missingSetting));
    return write(value);
}

int Setting::numberIn(const std::optional<QString>& stored) const
{
    // With default 200 and bounds 50 to 1000, "5" gives 50 and "abc" gives 200. The default is
    // clamped too.
    return std::clamp(parseInt(stored.value_or(QString()).trimmed()).value_or(fallback.toInt()), least, most);
}

bool Setting::isOnIn(const std::optional<QString>& stored) const
{
    const int number = numberIn(stored);
    // A stored 2 or -1 is on for a Flag but off for an ExactFlag.
    return type == Type::ExactFlag ? number == 1 : number != 0;
}

Setting declareSetting(const Setting& setting)
{
    declarations().push_back(setting);
    return setting;
}

const std::vector<Setting>& declaredSettings()
{
    return declarations();
}

} // namespace orvand
