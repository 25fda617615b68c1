#pragma once
// Files that the update service has put in the application-data folder. Anyone may have written
// there, so such a file is used only while its signature fits the installed public key. The
// publisher signs the file's name and version together with its bytes, so that a signed file can be
// handed out neither under another name nor in place of a newer one.

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvand {

/// Appended to a file's name, on the server and on disk.
inline const QString signatureSuffix = QStringLiteral(".sig");

/// A download, and the version that its signature vouches for.
struct SignedFile {
    QString path;
    QString version;
};

/// Folders end with a slash.
struct Downloads {
    /// Holds the installed files and the publisher's key, "update-key.pem".
    QString applicationFolder;
    QString appDataFolder;

    /// What the publisher signs: the name, the version as the update server announces it, and the
    /// SHA-256 of the bytes in lower-case hexadecimal, each followed by a line feed.
    static QByteArray signedMessage(const QString& name, const QString& version, QByteArrayView bytes);

    bool isAuthentic(const QString& name, const QString& version, QByteArrayView bytes,
                     QByteArrayView signature) const;
    /// Replaces the download of that name. Throws, and touches nothing, unless it is authentic.
    void store(const QString& name, const QString& version, const QByteArray& bytes,
               const QByteArray& signature) const;
    /// The downloaded file of that name, if it is there, authentic and newer than the installed one.
    std::optional<SignedFile> verified(const QString& name) const;
    /// That download, or else the installed file, if it is there.
    std::optional<QString> usable(const QString& name) const;
};

} // namespace orvand
