/*
 * Fills an empty database with a site's first content. seedNewSite() checks the input, brings the
 * tables up to date, and then adds the clinic with its user, the folders and the categories in one
 * transaction. Rows are numbered by NextFieldCounter(), and a number is carried on into the rows
 * and settings that refer to it.
 */
#include "core/credentials/Credential.h"
#include "core/schema/Schema.h"
#include "core/schema/SchemaStep.h"
#include "core/site/FieldCounters.h"
#include "host/site/Site.h"
#include "platform/database/Transaction.h"
#include "platform/files/Files.h"

#include <QDir>

namespace orvand {
namespace {

constexpr int kClinic = 1;
constexpr int kDicomFolderColour = 0x00C0DCC0;

QString madeFolder(const NewSite& site, const QString& name)
{
    // With the data folder /srv/demo, Bilder becomes /srv/demo/Bilder/. The tables hold this form,
    // absolute and with the slash at its end.
    const QString folder = QDir(site.dataFolder).absoluteFilePath(name) + '/';
    makeFolder(folder);
    return folder;
}

void addClinicAndUser(Connection& db, const NewSite& site)
{
    for (const char* table : {"KLINIK", "TRKLINIK"})
        db.upsert(table, {{"KLINIK", site.clinicName}}, {{"KLINIKNR", kClinic}});

    // The order follows the numbers: the type goes into the caregiver, and the caregiver into the
    // clinic link and the user's SIGN.
    const int type = NextFieldCounter(db, "VGTyp", "Typ");
    db.insert("VGTYP", {{"TYP", type}, {"TYPBESKRIVNING", "Tandläkare"}});
    const int caregiver = NextFieldCounter(db, "VARDGIVARE", "vardgivarenr");
    db.insert("VARDGIVARE", {{"VARDGIVARENR", caregiver},
                             {"KLINIKNR", kClinic},
                             {"TYP", type},
                             {"VARDGIVARE", site.fullName.isEmpty() ? site.userName : site.fullName}});
    db.insert("VGKLINIK", {{"VARDGIVARNR", caregiver}, {"KLINIKNR", kClinic}});

    // An empty signature code is stored as an empty string, not as the hash of one, so that a
    // missing code can be told from a set one.
    Params user{{"LOPNR", NextFieldCounter(db, "Users", "LopNr")},
                {"USNAME", site.userName},
                {"PASSWD", Credential::hash(site.password)},
                {"SIGNKOD", site.signatureCode.isEmpty() ? QString() : Credential::hash(site.signatureCode)},
                {"USERTYPE", "System"},
                {"REGISTRATION_DATE", QDate::currentDate()},
                {"SIGN", caregiver}};
    for (const char* right :
         {"WRITE_RIGHTS", "READ_RIGHTS", "DELETEDICOMDIR", "DELETEPRESENTATION", "DELETEPROCESSING"})
        user.append({right, true});
    for (const char* limit :
         {"WRITEONLYDICOMDIR", "WRITEONLYPRESENTATION", "READONLYDICOMDIR", "READONLYPRESENTATION"})
        user.append({limit, false});
    db.insert("USERS", user);
}

// The folders are made on disk while their rows are built. That lies outside the database's
// transaction, so rolling it back does not remove them.
void addFolders(Connection& db, const NewSite& site)
{
    const int pictures = NextFieldCounter(db, "PatBildKatalog", "BILDKATALOG");
    db.insert("PATBILDKATALOG", {{"BILDKATALOG", pictures}, {"BILDKATDIR", madeFolder(site, "Bilder")}});
    // Records the new row's number as the default, as is done for the video and DICOM folders
    // below.
    SetFieldCounter(db, "BildKatalog", "Standard", pictures);

    const int videos = NextFieldCounter(db, "VideoKataloger", "LOPNR");
    db.insert("VIDEOKATALOGER", {{"LOPNR", videos}, {"KATALOG", madeFolder(site, "Video")}});
    SetFieldCounter(db, "VideoKatalog", "Standard", videos);

    // Servers and folders share one range of numbers.
    const int dicom = NextFieldCounter(db, "DICOMSERVERS", "LOPNR");
    db.insert("DICOMDIRS", {{"LOPNR", dicom},
                            {"SERVERNAMN", "DICOM-katalog"},
                            {"DICOMDIR", madeFolder(site, "DICOM")},
                            {"DOSTORE", true},
                            {"IFNOTHUMBGETIMAGE", true},
                            {"INCLUDEINBILDRAPPORT", true},
                            {"PATIENTIDTYPE", "0"},
                            {"SUBDIRSSTYLE", 1},
                            {"SORTIX", dicom},
                            {"FARG", kDicomFolderColour}});
    SetFieldCounter(db, "DICOMSERVER", "DEFAULT", dicom);
    // The archive tabs would be hidden otherwise.
    SetFieldCounter(db, "DICOMSETTINGS", "USEONLYDICOM", 0);
}

void addCategories(Connection& db)
{
    for (const char* name :
         {"Bitewing", "Apikal", "Panorama", "Intraoralt foto", "Extraoralt foto", "Dokument"}) {
        const int number = NextFieldCounter(db, "patbildkategori", "katnr");
        // The number is the sort key too, so sorting by it gives the order of numbering.
        db.insert("PATBILDKATEGORI", {{"KATNR", number}, {"KATEGORI", name}, {"SORTNR", number}});
    }
    for (const char* name : {"Undersökning", "Behandling"}) {
        const int number = NextFieldCounter(db, "Videokategorier", "LOPNR");
        db.insert("VIDEOKATEGORIER", {{"LOPNR", number}, {"KATEGORI", name}, {"SORTNR", number}});
    }
}

} // namespace

// Needs the USERS table to exist, so seedNewSite() creates the tables before it asks.
bool isNewSite(Connection& db)
{
    return !db.exists("SELECT 1 FROM USERS LIMIT 1");
}

void seedNewSite(Connection& db, const NewSite& site)
{
    // A name of blanks counts as missing; the password is not trimmed.
    if (site.userName.trimmed().isEmpty() || site.password.isEmpty())
        throw Error("Användarnamn och lösenord måste anges.");
    // createDemoSite() has called this on the same connection already, so it must bear being
    // repeated.
    createSuiteTables(db);
    if (const SchemaResult schema = upgradeSchema(db); !schema.problems.isEmpty())
        throw Error(schema.problems.join("\r\r"));

    Transaction transaction(db);
    takeSchemaTurn(db);
    // Asked after the turn is taken and inside the transaction, since an earlier answer could be
    // out of date by the time the rows are written.
    if (!isNewSite(db))
        throw Error("Databasen har redan en användare.");
    addClinicAndUser(db, site);
    addFolders(db, site);
    addCategories(db);
    transaction.commit();
}

} // namespace orvand
