#pragma once
// The names by which folders of the style ByName are laid out. A connection belongs to its thread,
// so other threads are given what that thread has looked up last.

#include <QHash>
#include <QString>

#include <mutex>
#include <optional>
#include <thread>

namespace orvand {

class Connection;

class PatientNames {
public:
    struct Name {
        QString first;
        QString last;
    };

    explicit PatientNames(Connection& db) : db_(db) {}

    /// Both names are empty for an unknown id. Nothing after a failure, which has been shown, and on
    /// another thread for an id that has not been looked up lately.
    std::optional<Name> LookupPatientName(const QString& patientId);

private:
    Connection& db_;
    const std::thread::id thread_ = std::this_thread::get_id();
    std::mutex mutex_;
    QHash<QString, Name> recent_;
};

} // namespace orvand
