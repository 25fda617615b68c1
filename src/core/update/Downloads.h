#pragma once
// Files that the update service has put in the application-data folder. Anyone may have written
// there, so such a file is used only while its detached signature fits the installed public key.

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvand {

/// Appended to a file's name, on the server and on disk.
inline const QString signatureSuffix = QStringLiteral(".sig");

/// Folders end with a slash.
struct Downloads {
    /// Holds the installed files and the publisher's key, "update-key.pem".
    QString applicationFolder;
    QString appDataFolder;

    bool isAuthentic(const QByteArray& bytes, const QByteArray& signature) const;
    /// The downloaded file of that name, if it is there and authentic.
    std::optional<QString> verified(const QString& name) const;
    /// That download, or else the installed file, if it is there.
    std::optional<QString> usable(const QString& name) const;
};

} // namespace orvand
