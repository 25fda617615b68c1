// What a caller hands to the picture store. Meant for designated initialisers.
#pragma once

#include "core/context/SiblingPrograms.h"
#include "records/store/StoredPicture.h"

#include <QImage>

#include <functional>

namespace orvand {

class Connection;

/// Writes further rows, such as annotations, inside the store's transaction and on the connection
/// given. It must not commit or ask the user; throwing undoes the whole operation.
using ExtraRows = std::function<void(Connection&, PictureId)>;

/// Where and under what a picture or video is filed. Texts are cut to their columns.
struct Filing {
    /// A picture needs at least one below 32000; higher codes are skipped.
    QList<int> categories{};
    int tab = 0;
    /// Without one: the standard directory for a new file, else the present one.
    std::optional<int> directory{};
    /// When invalid: the source's file time for a new file, else the present date.
    QDateTime date{};
    QString note{};
    /// The tab's name as its user was shown it. With one, the filing is refused where another workstation
    /// has renumbered the tabs meanwhile, so that `tab` no longer carries it.
    QString tabName{};
};

/// What storing and changing a picture have in common.
struct PictureContent {
    /// With its dot, spelled as the file shall be named; empty keeps the present one. A picture is
    /// converted when the type differs; any other file is copied as it is.
    QString extension{};
    /// Edited pixels. When null, the file's own are used.
    QImage pixels{};
    /// What the thumbnail shall show, if not the picture itself.
    QImage thumbnail{};
    /// Without a value: the companion file's for a new picture, else left as they are.
    std::optional<Exposure> exposure{};
    bool sign = false;
    ExtraRows extraRows{};
    /// The annotations, as they are reported to a controlling program.
    QList<TaggedItems> noticeObjects{};
};

struct NewPicture {
    int patient = 0;
    QString source{};
    Filing filing{};
    PictureContent content{};
    /// Bits for ApplyImageOperations; below 2 there are none.
    int operations = 0;
    /// An X-ray always keeps its original, and its source is deleted.
    bool xray = false;
    /// Deletes the source and its companion once the picture is committed. A file that the archive
    /// itself refers to is never deleted.
    bool eraseSource = false;
    bool eraseCompanion = true;
    /// Refuses a picture that cannot be decoded even when it would only be copied.
    bool mustDecode = false;
    /// Lets a companion file supply the note, and the exposure when none is given.
    bool useCompanion = true;
    QString auditAction = "Sparar";
};

struct PictureChange {
    PictureId id{};
    Filing filing{};
    PictureContent content{};
    /// Leaves the former file on disk when the picture gets another type or directory.
    bool keepFormerFile = false;
    QString auditAction = "Redigerar";
    /// What the change was made from. With it, only what differs from it is written, and nothing at all
    /// when another workstation has changed the same since (see ChangeMerge.h).
    std::optional<PictureVersion> loaded{};
};

struct SavedPicture {
    PictureId id{};
    QString path{};
    /// The picture is stored, but its thumbnail could not be written.
    bool thumbnailFailed = false;
};

struct NewVideo {
    int patient = 0;
    QString source{};
    Filing filing{};
    QString device{};
    bool eraseSource = false;
};

} // namespace orvand
