#pragma once
// The values of USERS.USERTYPE. A type is stored in the language that the site had when the user was
// saved, so both the Swedish word and its translation are recognised.

#include "core/translation/Translation.h"
#include "orvand/orvand.h"

#include <QStringList>

namespace orvand {

inline const QString ordinaryUserType = "Ordinär";
inline const QString clinicUserType = "OTR";
inline const QString securityUserType = "Säkerhet";
inline const QStringList userTypeNames{"System", ordinaryUserType, clinicUserType, securityUserType};

inline QStringList spellingsOf(const QString& userType)
{
    return {userType, TranslateText(userType)};
}

/// The index in userTypeNames; -1 for a type of another program of the suite.
inline int userTypeIndex(const QString& stored)
{
    const auto found = std::ranges::find_if(userTypeNames, [&](const QString& name) {
        return spellingsOf(name).contains(stored, Qt::CaseInsensitive);
    });
    return found != userTypeNames.end() ? int(found - userTypeNames.begin()) : -1;
}

/// The type that a stored value gives the user; a type of another program of the suite gives no more
/// than an ordinary user has.
inline TUserTypes userTypeOf(const QString& stored)
{
    using enum TUserTypes;
    constexpr TUserTypes byIndex[] = {utSystem, utOrdinary, utOTR, utSecurity};
    const int index = userTypeIndex(stored);
    return index >= 0 ? byIndex[index] : utOrdinary;
}

} // namespace orvand
