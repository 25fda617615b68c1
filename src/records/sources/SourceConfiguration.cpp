/*
 * Builds the image sources from the rows of DICOMSERVERS and DICOMDIRS. Both kinds of row go
 * through the same shared settings, to which a server adds its connection and a folder its path
 * and layout. The set of SOP classes is copied into each source's settings, so it is read before
 * the first row is turned into a source. Column helpers supply defaults where a database lacks a
 * column or holds NULL.
 */
#include "records/sources/SourceConfiguration.h"

#include "core/settings/SessionSettings.h"
#include "core/settings/Settings.h"
#include "platform/database/Connection.h"
#include "platform/session/Workstation.h"
#include "records/sources/DicomDirHandler.h"
#include "records/sources/DicomHandler.h"
#include "records/sources/PatientNames.h"

namespace orvand {
namespace {

/// PATIENTIDTYPE is this much higher for the suite's own PACS.
constexpr int kOwnPacsOffset = 5;

// Older databases lack the later columns. A NULL counts as missing, not as 0, since several
// columns have defaults of their own.
QString text(const Row& row, const char* column)
{
    return row.has(column) && !row.isNull(column) ? row.text(column).trimmed() : QString();
}

int number(const Row& row, const char* column, int fallback = 0)
{
    // The fallback serves only a missing, NULL or blank column; text that is no number gives 0.
    return text(row, column).isEmpty() ? fallback : text(row, column).toInt();
}

bool isOn(const Row& row, const char* column)
{
    return text(row, column) == "T";
}

// Differs from `isOn` when there is no value: a missing column counts as on here and as off there.
bool isNotOff(const Row& row, const char* column)
{
    return text(row, column) != "F";
}

// At least one of the three must hold an explicit "T", so a row from a database without these
// columns takes no part by them.
bool takesPart(const Row& row)
{
    return isOn(row, "AUTOCONNECT") || isOn(row, "INCLUDEINMOVE") || isOn(row, "DOSTORE");
}

StorageRule storageRule(const Row& row, const char* syntax, const char* rate, const char* limit,
                        const char* conversion)
{
    return {TransferCode(number(row, syntax, int(TransferCode::Deflated))), number(row, rate),
            number(row, limit), isNotOff(row, conversion)};
}

} // namespace

// `PatientNames` takes the thread that creates it for the one that may query, so this must be
// built on the thread of `db`. The folder sources share that one object, and `db` must outlive
// them.
SourceConfiguration::SourceConfiguration(Connection& db) : db_(db), names_(std::make_shared<PatientNames>(db))
{
}

void SourceConfiguration::readSopClasses()
try {
    QSet<QString> classes;
    for (const QString& uid : db_.texts("SELECT SOPCLASSUID FROM DICOMSOPCLASSES"))
        classes.insert(uid.trimmed());
    // An empty table leaves an empty set, whereas a failed query leaves no set at all.
    sopClasses_ = classes;
} catch (const DatabaseError&) {
    // Better to show too many objects than none.
    sopClasses_.reset();
}

SourceSettings SourceConfiguration::sharedSettings(const Row& row) const
{
    // One number holds two facts: 6 gives 6 % 5 = 1, ids without a hyphen, and being at least 5 it
    // also marks the suite's own PACS in `serverOf`. A remainder above 2 is clamped to 2, both
    // forms.
    const int idType = number(row, "PATIENTIDTYPE");
    const QString thumbs = text(row, "GETONLYTHUMBS");
    return {.servernamn = row.text("SERVERNAMN"),
            .uniktnr = row.integer("LOPNR"),
            .color = number(row, "FARG"),
            .PatientIdType = TPatientIdType(std::clamp(idType % kOwnPacsOffset, 0, 2)),
            .ThumbType = thumbs == "T"   ? TThumbTypes::ttEndastThumbnail
                         : thumbs == "M" ? TThumbTypes::ttEndastInfo
                                         : TThumbTypes::ttHelaBilden,
            .AutoConnect = isOn(row, "AUTOCONNECT"),
            .IncludeInMove = isNotOff(row, "INCLUDEINMOVE"),
            .IncludeInBildGruppering = isNotOff(row, "INCLUDEINBILDGRUPPERING"),
            .DoStore = isOn(row, "DOSTORE"),
            .Ifnothumbgetimage = isOn(row, "IFNOTHUMBGETIMAGE"),
            .grey = storageRule(row, "M_TRANSFERSYNTAX", "M_LOSSYCOMPRESSION", "MAXPIXELDATASIZERTG",
                                "COLORSPACECONVERSION"),
            .rgb = storageRule(row, "RGB_TRANSFERSYNTAX", "RGB_LOSSYCOMPRESSION", "MAXPIXELDATASIZERGB",
                               "COLORSPACECONVERSIONRGB"),
            .sopClasses = sopClasses_};
}

std::unique_ptr<ImageHandler> SourceConfiguration::serverOf(const Row& row) const
{
    SourceSettings source = sharedSettings(row);
    source.UlvenorPACS = number(row, "PATIENTIDTYPE") >= kOwnPacsOffset;
    source.Ifonlyinfo_thumbgetimage = isNotOff(row, "INCLUDEINBILDRAPPORT");
    // TOMSTRING is passed on untrimmed, unlike the other texts, and a missing column gives a
    // backslash.
    const ServerSettings server{
        .localAe = dicomLocalAeFor(source.servernamn),
        .localport =
            readIntSetting("DICOMSettings", "DICOMLocalPort-" + source.servernamn, number(row, "LOCALPORT")),
        .remoteAe = text(row, "REMOTEAE"),
        .peer = text(row, "SERVERADDRESS"),
        .port = number(row, "SERVERPORT"),
        .querylevel = QueryLevel(number(row, "TAG_QUERYLEVEL")),
        .getAllObjectsAtOnce = Batching(number(row, "GETOBJEKTAS")),
        .searchtomstring = row.has("TOMSTRING") ? row.text("TOMSTRING") : "\\",
        .ifmaxmove = isOn(row, "IFMAXMOVE"),
        .maxmoveitems = number(row, "MAXMOVEITEMS")};
    return std::make_unique<DicomHandler>(source, server);
}

std::unique_ptr<ImageHandler> SourceConfiguration::folderOf(const Row& row) const
{
    SourceSettings source = sharedSettings(row);
    source.IncludeInthumbnailsearch = isNotOff(row, "INCLUDEINBILDRAPPORT");
    const QString root = text(row, "DICOMDIR");
    // Without SUBDIRSSTYLE, the older PATIENTIDSUBDIRS decides: "T" becomes style 1, anything else
    // 0. An empty root would turn into "/" here, hence the check below.
    const FolderSettings folder{root.endsWith('/') ? root : root + '/',
                                SubfolderStyle(number(row, "SUBDIRSSTYLE", isOn(row, "PATIENTIDSUBDIRS")))};
    // A row without a folder would search the whole disk.
    return root.isEmpty() ? nullptr : std::make_unique<DicomDirHandler>(source, folder, names_);
}

void SourceConfiguration::load(std::vector<std::unique_ptr<ImageHandler>>& sources)
{
    readSopClasses();
    for (const Row& row : db_.rows("SELECT * FROM DICOMSERVERS ORDER BY SORTIX NULLS FIRST, LOPNR")) {
        // Set before the test, so the name of a server that takes no part is recorded as well.
        lastServerName_ = row.text("SERVERNAMN");
        if (takesPart(row))
            sources.push_back(serverOf(row));
    }
    // A folder may also take part through INCLUDEINBILDRAPPORT alone. The column must exist, but a
    // NULL in it counts as on.
    for (const Row& row : db_.rows("SELECT * FROM DICOMDIRS ORDER BY SORTIX NULLS FIRST, LOPNR"))
        if (takesPart(row) || (row.has("INCLUDEINBILDRAPPORT") && isNotOff(row, "INCLUDEINBILDRAPPORT")))
            if (auto folder = folderOf(row))
                sources.push_back(std::move(folder));
}

// Ignores whether the row takes part. Servers are searched first, so a number found in both tables
// gives the server; an unknown number, or a folder row without a path, gives null.
std::unique_ptr<ImageHandler> SourceConfiguration::loadOne(int number)
{
    readSopClasses();
    if (const auto row = db_.row("SELECT * FROM DICOMSERVERS WHERE LOPNR = :number", {{"number", number}}))
        return serverOf(*row);
    if (const auto row = db_.row("SELECT * FROM DICOMDIRS WHERE LOPNR = :number", {{"number", number}}))
        return folderOf(*row);
    return nullptr;
}

} // namespace orvand
