#pragma once
// Files that this program makes in a folder that other programs share, perhaps of other users. Each
// is held under a shared lock while the program runs; the system drops the lock when the program ends,
// crashes included, so another program can tell a file in use from a leftover. A held file is never
// written again: some network shares make the lock forbid that, to its holder too.

#include "platform/files/Files.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <span>

namespace orvand {

/// Creates the file exclusively, from pieces written one after the other, and holds it; false when the
/// name is taken.
[[nodiscard]] bool createHeldFile(const QString& path, std::span<const QByteArrayView> pieces,
                                  unsigned mode = kSharedFileMode);
[[nodiscard]] inline bool createHeldFile(const QString& path, QByteArrayView bytes,
                                         unsigned mode = kSharedFileMode)
{
    return createHeldFile(path, std::span<const QByteArrayView>(&bytes, 1), mode);
}

/// A draft for a file to be held. The files already held that are gone are let go of first, so that
/// their space on the disk is free for it.
FileDraft draftHeldFile(const QString& path, unsigned mode = kSharedFileMode);
/// Names the draft exclusively and holds it; false when the name is taken, and the draft stays.
[[nodiscard]] bool createHeldFile(const QString& path, FileDraft& draft);

/// Deletes the folder's files that match one of the masks, except those that another running program
/// holds. A file goes with the held file of the same base name ("twain3.tmb" with "twain3.bmp"), and so
/// does one that cannot be checked.
void deleteUnheldFiles(const QString& folder, const QStringList& masks);

} // namespace orvand
