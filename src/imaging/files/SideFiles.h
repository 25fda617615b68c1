#pragma once
// The names of the files that lie beside a picture or a video. Nothing else forms these names.

#include <QStringList>

#include <optional>

namespace orvand {

enum class SideFile {
    Thumbnail,      ///< ".TMB"
    VideoThumbnail, ///< ".VTM"
    DicomThumbnail, ///< ".DTM"
    Original,       ///< ".org", the kept original in a pack archive
    Companion,      ///< ".xnf", acquisition data left by capture software
};

class SideFiles {
public:
    /// The name to write: the last four characters replaced, so "7_1.jpeg" gives "7_1..TMB".
    static QString name(const QString& file, SideFile kind);

    /// The existing side file, under that name or with the extension replaced, in any case.
    static std::optional<QString> find(const QString& file, SideFile kind);

    /// The existing side file if there is one, so that a rewrite leaves no stale twin.
    static QString findOrName(const QString& file, SideFile kind);

    /// Deletes the side file under all its spellings. False when one is left.
    static bool remove(const QString& file, SideFile kind);

    /// The names that `find` tries, for callers that match against a folder listing of their own.
    static QStringList candidates(const QString& file, SideFile kind);

    /// What precedes a side file's extension.
    static QString stem(const QString& file);
};

} // namespace orvand
