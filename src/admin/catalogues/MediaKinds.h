#pragma once
// What tells the categories and directories of pictures from those of videos: tables, columns and words.

#include "core/settings/SettingDeclarations.h"

#include <QString>

namespace orvand {

struct CategoryKind {
    QString table;
    QString key;
    /// The table's name in a failure message.
    QString tableWord;
    /// Names the list, the exported file and its one section.
    QString title;
    QString fileSuffix;
    /// Finds a use of category :key. Empty for categories that are only marked as deleted.
    QString usage;
    /// Finds a series step that asks for category :key, whose pictures would find it gone.
    QString seriesUsage;
};

struct DirectoryKind {
    QString table;
    QString key;
    QString pathColumn;
    QString orderColumn;
    QString columnTitle;
    /// The site's standard directory.
    const Setting* standard;
    QString fileTable;
    QString fileDirectoryColumn;
    QString fileNameColumn;
    QString logAction;
    /// "bilder" and "bilderna".
    QString files;
    QString theFiles;
    /// Whether the visit pictures, which are stored as whole paths, can lie in these directories.
    bool holdsVisitPictures;
};

inline const CategoryKind kPictureCategories{
    .table = "PATBILDKATEGORI",
    .key = "KATNR",
    .tableWord = "Patbildkategori",
    .title = "Bildkategorier",
    .fileSuffix = "bkt",
    .usage = "SELECT 1 FROM PATBILDER WHERE KATEGORI = :key LIMIT 1",
    .seriesUsage = "SELECT 1 FROM BILDSERIEHUVUDKAT WHERE BILDKAT = :key UNION ALL "
                   "SELECT 1 FROM BILDSERIEUNDERKAT WHERE BILDKAT = :key LIMIT 1"};

inline const CategoryKind kVideoCategories{.table = "VIDEOKATEGORIER",
                                           .key = "LOPNR",
                                           .tableWord = "Videkategorier",
                                           .title = "Videokategorier",
                                           .fileSuffix = "vkt",
                                           .usage = {}};

inline const DirectoryKind kPictureDirectories{.table = "Patbildkatalog",
                                               .key = "BILDKATALOG",
                                               .pathColumn = "BILDKATDIR",
                                               .orderColumn = "BILDKATALOG",
                                               .columnTitle = "Bibliotek",
                                               .standard = &settings::standardPictureFolder,
                                               .fileTable = "PATBILDER",
                                               .fileDirectoryColumn = "BILDKATALOG",
                                               .fileNameColumn = "BILDNAMN",
                                               .logAction = "UPDBILDKAT",
                                               .files = "bilder",
                                               .theFiles = "bilderna",
                                               .holdsVisitPictures = true};

inline const DirectoryKind kVideoDirectories{.table = "Videokataloger",
                                             .key = "LOPNR",
                                             .pathColumn = "KATALOG",
                                             .orderColumn = "KATALOG",
                                             .columnTitle = "Katalog",
                                             .standard = &settings::standardVideoFolder,
                                             .fileTable = "PATVIDEOS",
                                             .fileDirectoryColumn = "KATALOG",
                                             .fileNameColumn = "FILNAMN",
                                             .logAction = "UPDVIDEOKAT",
                                             .files = "videos",
                                             .theFiles = "videofilerna",
                                             .holdsVisitPictures = false};

} // namespace orvand
