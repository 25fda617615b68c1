#pragma once
// Whose object each file of a folder tree holds. A file is opened only when it is new or has changed
// since the last scan, and then only as far as its patient id. Thread-safe.

#include <QHash>
#include <QStringList>

#include <array>
#include <mutex>
#include <vector>

namespace orvand {

struct TDICOMFileListInfo {
    QString path;
    QString PatientID{};
    /// Empty for a file that is not DICOM.
    QString SopInstanceUID{};
    QString SopClassUID{};
    /// The time of the last write, then whatever else changes when a file is replaced.
    std::array<qint64, 4> stamp{};
};

class FolderIndex {
public:
    /// The DICOM files at any depth, ordered by path. Of several with the same object only the newest.
    std::vector<TDICOMFileListInfo> scan(const QString& folder);

private:
    std::mutex mutex_;
    QHash<QString, TDICOMFileListInfo> known_;
};

} // namespace orvand
