// The paths that the rows of pictures, videos and their directories name.
#pragma once

#include <QStringList>

namespace orvand {

inline QString directoryPath(const QString& folder)
{
    const QString path = folder.trimmed();
    return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

/// Other programs write these rows too, so a name is never allowed to leave its directory.
inline QString storedPath(const QString& folder, const QString& name)
{
    if (folder.trimmed().isEmpty() || name.isEmpty() ||
        (name.contains(u"..") && name.split(u'/').contains("..")))
        return {};
    return directoryPath(folder) + name;
}

} // namespace orvand
