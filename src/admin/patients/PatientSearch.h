#pragma once
// Searching patients by the beginning of their name, personal number or telephone number, and the
// settings that say how a search starts.

#include "platform/database/Connection.h"

namespace orvand {

/// In the order of the stored setting.
enum class SearchField { Name, PersonalNumber, Telephone };

struct PatientSearch {
    SearchField field = SearchField::Name;
    /// For a name: the last name's beginning, and after a blank the first name's.
    QString text;
    bool active = true;
    /// A short text has thousands of hits, which are rarely looked at. Empty for all of them.
    std::optional<int> limit = 200;

    /// Gives EFTERNAMN, F_RNAMN, PERSONNR, TEL1, PATIENTNR and HITS, the count without the limit.
    /// An empty text finds nobody.
    Rows run(Connection& db) const;
    QString sql() const;
    Params params() const;
};

struct SeekSettings {
    SearchField startField = SearchField::Name;
    QString automaticText;
    bool withEnter = false;
    /// The site's values have replaced the user's.
    bool siteWide = false;

    static SeekSettings load();
    /// Into the user's own settings.
    void save() const;
};

} // namespace orvand
