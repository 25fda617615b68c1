#pragma once
// Looks a patient up on a people-search site. The address template is the setting
// Miscellaneous/AddressSearchURL, with the placeholders %searchname% and %searchadress%.

#include <QString>
#include <QUrl>

namespace orvand {

/// Both values are encoded here: pass them as they are written.
QUrl addressSearchUrl(const QString& name, const QString& address);

/// Opens the page in the browser, or tells the user why it cannot.
void OpenAddressSearch(const QString& name, const QString& address);

} // namespace orvand
