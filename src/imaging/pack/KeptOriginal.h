#pragma once
// A picture's kept original: a pack archive of one entry beside the stored picture.

#include "imaging/pack/TPackArchive.h"

namespace orvand {

/// Keeps `sourceFile` as the original of `storedName`, replacing an earlier original. With
/// `deleteSource` the source and its companion file go once the archive is in place, unless the
/// source is the stored picture itself. Never throws.
bool PackFile(const QString& storedName, const QString& sourceFile, bool deleteSource,
              const TProgressEvent& progress = {});

struct KeptOriginal {
    QString fileName; ///< without folder; its extension may differ from the stored picture's
    QByteArray content;
};

/// Throws when the picture has no kept original or it is damaged.
KeptOriginal readKeptOriginal(const QString& storedName, const TProgressEvent& progress = {});

} // namespace orvand
