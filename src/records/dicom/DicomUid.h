#pragma once
// Unique identifiers for the studies, series and objects that the module makes.

#include "core/settings/SettingDeclarations.h"
#include "orvand/orvand.h"

#include <QDate>
#include <QString>

namespace orvand {

/// The key of the organisation's UID root, which also names the field that it is typed into.
inline const QString kDicomUidRootSetting = settings::dicomUidRoot.key;

/// Digits and dots, no component with a leading zero, at most 64 characters.
bool isValidDicomUid(const QString& uid);

/// Under the site's root, with the date (else the start of the seed), the time and random digits.
/// While the site has no usable root, the standard 2.25 form.
QString GenerateDicomUID(TSiteIDType siteType, const QString& seed, QDate date = {});

/// The UID that the kept original of an object, its study or its series has. It is made from the
/// object's own, so that the original is found again from the object; always in the 2.25 form.
QString originalCopyUid(const QString& uid);

} // namespace orvand
