// The values that describe stored pictures and videos, and the places where they are filed.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <compare>
#include <optional>

namespace orvand {

/// Pictures and videos are numbered separately, from 1, within each patient.
struct PictureId {
    int patient = 0;
    int number = 0;

    auto operator<=>(const PictureId&) const = default;
};

struct Directory {
    int number = 0;
    QString path{}; ///< Ends with a slash.
};

struct Category {
    int number = 0;
    QString name{};
};

/// How an X-ray was taken. Resolution and zoom give measurements their scale.
struct Exposure {
    std::optional<int> resolution{};
    std::optional<double> zoom{};
    std::optional<int> ma{};
    std::optional<int> ms{};
    std::optional<int> kv{};
    QString modality{};
    /// The size of stamps; without a value the stored one is kept.
    std::optional<int> bitmapSizes{};

    bool operator==(const Exposure&) const = default;
};

struct Signature {
    QString signer{}; ///< Empty when the caregiver no longer exists.
    QDateTime date{};
};

enum class Analysis { None, Analysed, Prognosis };

struct StoredPicture {
    PictureId id{};
    QString fileName{};
    QString path{}; ///< Empty when the row names a directory that does not exist.
    int directory = 0;
    int tab = 0;
    QDateTime date{};
    QString note{};
    QList<int> categories{};
    QString savedBy{};
    Exposure exposure{};
    std::optional<Signature> signature{};
    Analysis analysis = Analysis::None;
};

/// A stored picture as it was read, so that a later change can tell what others have changed since.
struct PictureVersion {
    StoredPicture picture{};
    /// Tells one content of the file from another: its size and time.
    QString file{};
    /// Tells one set of annotation rows from another.
    QString annotations{};
};

/// The little that a thumbnail needs to know of a picture.
struct ListedPicture {
    PictureId id{};
    QString fileName{};
    QString path{};
    QString date{}; ///< "yyyy-MM-dd"
    QString note{};
    QString savedBy{};
    Analysis analysis = Analysis::None;
};

struct StoredVideo {
    PictureId id{};
    QString fileName{};
    QString path{}; ///< Empty when the row names a directory that does not exist.
    int directory = 0;
    int tab = 0;
    QDateTime date{};
    QString note{};
    QString device{};
    QList<int> categories{};
};

} // namespace orvand
