// Reads what is stored: pictures, videos, directories and categories. It changes nothing, and no
// call takes more queries for a larger archive. Database failures throw Error.
#pragma once

#include "records/store/StoredPicture.h"

#include <array>

namespace orvand {

class Connection;

class PictureCatalog {
public:
    explicit PictureCatalog(Connection& connection) : connection_(connection) {}

    /// One entry per picture, newest first; of all tabs when none is given. No tab counts as tab 0.
    QList<StoredPicture> pictures(int patient, std::optional<int> tab = {}) const;
    /// The same pictures in the same order, several times faster.
    QList<ListedPicture> listing(int patient, int tab, std::optional<int> atMost = {}) const;
    std::optional<StoredPicture> picture(PictureId id) const;
    /// Read before what it vouches for, so that a change made in between is taken for one made later.
    std::optional<PictureVersion> version(PictureId id) const;
    QList<StoredVideo> videos(int patient, std::optional<int> tab = {}) const;
    std::optional<StoredVideo> video(PictureId id) const;

    /// Whether any picture or video is stored in this file, by whatever path it is reached.
    bool refersTo(const QString& path) const;

    QList<Directory> directories() const;
    /// The site's choice, else the first; nothing when there is no directory.
    std::optional<Directory> standardDirectory() const;
    bool isPictureDirectory(const QString& folder) const;
    QList<Category> categories() const;

    QList<Directory> videoDirectories() const;
    std::optional<Directory> standardVideoDirectory() const;
    /// Those that the register has not deleted, and of those it has, the ones named.
    QList<Category> videoCategories(const QList<int>& alsoDeleted = {}) const;

    /// Each slot holds a picture's path, a SOP instance UID or nothing.
    std::array<QString, 3> visitPictures(int patient, int registration) const;

private:
    QList<StoredPicture> readPictures(int patient, std::optional<int> tab, std::optional<int> number) const;
    QList<StoredVideo> readVideos(int patient, std::optional<int> tab, std::optional<int> number) const;

    Connection& connection_;
};

} // namespace orvand
