// Gives a stored picture another file: new content, a new name or a new directory. The caller holds the
// patient's lock. At every instant the rows name a whole file, and the one that they were written for.
#pragma once

#include "records/store/StoredPicture.h"

#include <functional>

namespace orvand {

class Connection;
class StoreTransaction;

struct PictureRewrite {
    /// Commits, and returns the path that the picture has afterwards.
    QString run(Connection& db) const;

    StoredPicture picture{};
    Directory directory{};
    QString extension{};
    /// Without a value, the present file is only moved, if that is needed.
    std::optional<QByteArray> bytes{};
    bool keepFormerFile = false;
    /// Writes the rows that go with the new file, given its name.
    std::function<void(const QString& fileName)> writeRows{};
};

/// Creates a file under the patient's next number that no row and no left-over file has.
std::pair<PictureId, QString> claimNumber(StoreTransaction& transaction, Connection& db, int patient,
                                          const QString& folder, const QString& extension,
                                          const QByteArray& bytes);

/// Copies the side files that do not serve `to` already, and returns the former ones.
QStringList copySideFiles(StoreTransaction& transaction, const QString& from, const QString& to);

} // namespace orvand
