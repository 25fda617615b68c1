#pragma once
// Reads the version block of a program or library without loading it. The block is one line of text
// anywhere in the file, so it travels with the file through an update; a script carries it in a
// comment and a binary through ORVAND_VERSION_BLOCK.

#include <QString>

/// At file scope, once per binary: ORVAND_VERSION_BLOCK("FileVersion=1.2.3.4|ProductVersion=1.2");
#define ORVAND_VERSION_BLOCK(fields)                                                                         \
    [[gnu::used, gnu::retain]] static const char orvandVersionBlock[] = "@(#)version-info:" fields

namespace orvand {

struct TVersionInfo {
    static constexpr const char* notAvailable = "<info not available>";

    /// The running program's version.
    TVersionInfo();
    explicit TVersionInfo(const QString& fileName);

    /// Without a version block every text but SpecialBuild becomes `notAvailable`.
    void GetInfo(const QString& fileName);

    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString Internalname;
    QString LegalCopyright;
    QString LegalTradeMarks;
    QString OriginalFilename;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    QString MajorVersion;
    QString MinorVersion;
    QString Release;
    QString Build;
    QString SpecialBuild;
};

/// "4.1.0.5" gives 4105; 0 for a text that is no version.
int versionNumber(const QString& version);

} // namespace orvand
