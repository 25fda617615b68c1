#pragma once
// One setting, declared once with where it is kept, what it holds, its default and its bounds, so that
// the page that changes it and every part that reads it agree. Declarations are in SettingDeclarations.h.

#include <QString>

#include <limits>
#include <optional>
#include <vector>

namespace orvand {

class Connection;

struct Setting {
    /// Workstation: the three places of Settings.h. User: the user's own file only, for values that
    /// name patients. Site: an integer in the database. SiteText: a text in the database.
    enum class Store { Workstation, User, Site, SiteText };
    /// Flag: on for every number but 0. ExactFlag: on for 1 only. Number: a whole number in the bounds.
    enum class Type { Text, Flag, ExactFlag, Number };

    static Setting workstation(const QString& section, const QString& key)
    {
        return {Store::Workstation, section, key};
    }
    static Setting site(const QString& section, const QString& key) { return {Store::Site, section, key}; }
    static Setting siteText(const QString& key) { return {Store::SiteText, {}, key}; }

    /// Nothing when the setting is missing.
    std::optional<QString> read() const;
    /// The same, but a setting of the site is read through `db`, and a failure throws.
    std::optional<QString> readFrom(Connection& db) const;
    /// False after a failure, which has been shown.
    bool write(const QString& value) const;
    /// The same, but a setting of the site is not written where another workstation has stored a third
    /// value since `shown` was read.
    bool writeOver(const std::optional<QString>& shown, const QString& value) const;

    /// What a stored value stands for: the default for one that is missing or no whole number, and a
    /// number out of bounds brought to the nearest bound, as the controls that show it do. The binder shows
    /// and the readers read through these, so both take a value alike.
    int numberIn(const std::optional<QString>& stored) const;
    bool isOnIn(const std::optional<QString>& stored) const;
    QString textIn(const std::optional<QString>& stored) const { return stored.value_or(fallback); }

    int number() const { return numberIn(read()); }
    bool isOn() const { return isOnIn(read()); }
    QString text() const { return textIn(read()); }
    int numberFrom(Connection& db) const { return numberIn(readFrom(db)); }
    bool isOnFrom(Connection& db) const { return isOnIn(readFrom(db)); }
    QString textFrom(Connection& db) const { return textIn(readFrom(db)); }

    Store store = Store::Workstation;
    QString section{};
    QString key{};
    Type type = Type::Text;
    /// As stored: "0" or "1" for a flag.
    QString fallback{};
    int least = std::numeric_limits<int>::min();
    int most = std::numeric_limits<int>::max();
};

/// Keeps the declaration for declaredSettings() and gives it back.
Setting declareSetting(const Setting& setting);
/// Every declared setting, for the test that walks them and for the rules that follow the store.
const std::vector<Setting>& declaredSettings();

} // namespace orvand
