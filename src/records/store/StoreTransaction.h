// Rows and files as one change. New files are complete and synced before the rows that name them are
// committed, and old files go only afterwards. So being killed can at worst leave a file that no row names.
#pragma once

#include "platform/database/Transaction.h"

#include <QStringList>

namespace orvand {

class StoreTransaction {
public:
    explicit StoreTransaction(Connection& db) : db_(db), rows_(db) {}
    /// Without a commit, deletes the files that were created.
    ~StoreTransaction();
    Q_DISABLE_COPY_MOVE(StoreTransaction)

    /// False, with nothing touched, when the name is taken. A failure throws StoreError.
    [[nodiscard]] bool create(const QString& path, QByteArrayView bytes);
    /// Takes on a file that has been created some other way.
    void created(const QString& path) { created_.append(path); }

    /// Deletes a file and its side files after the commit, unless a row still names the file.
    void retire(const QString& file, const QStringList& sideFiles);

    void commit();

private:
    struct Retired {
        QString file;
        QStringList sideFiles;
    };

    Connection& db_;
    Transaction rows_;
    QStringList created_;
    QList<Retired> retired_;
};

} // namespace orvand
