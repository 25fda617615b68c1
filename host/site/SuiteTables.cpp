/*
 * Describes the suite's tables and indexes as lists of steps and runs those that the database
 * still needs. Three functions build the lists as plain values without touching the database;
 * createSuiteTables joins them and walks through them inside one transaction. List order is run
 * order, so an index has to stand after the table it belongs to.
 */
#include "core/schema/SchemaStep.h"
#include "host/site/Site.h"
#include "platform/database/Transaction.h"

namespace orvand {
namespace {

using Steps = QList<SchemaStep>;
// A call through a function pointer gets no default arguments, so a table without key columns has
// to pass an empty {} for them.
constexpr auto table = &SchemaStep::createTable;
constexpr auto addIndex = &SchemaStep::addIndex;

Steps organisationTables()
{
    // KLINIK and TRKLINIK share this text, so a column changed here changes in both definitions.
    const QString clinic = "KLINIKNR INT, KLINIK VARCHAR(60), ORGNR VARCHAR(15), ADRESS VARCHAR(60), "
                           "POSTNR VARCHAR(10), ORT VARCHAR(30), AKTIV FLAG DEFAULT 'T'";
    // The key columns decide which rows can exist. KLINIKTYPER has both its columns in the key, so
    // clinic 1 may have several KATNR; KLINVARDGIVARE has VARDGIVARENR alone, so a caregiver has
    // at most one row there, whatever the KLINIKNR. FIELDNAME may be null, which a primary key
    // column may not, so FIELDCOUNTERS is indexed on the pair instead.
    return {
        table("FIELDCOUNTERS", "TABLENAME VARCHAR(100) NOT NULL, FIELDNAME VARCHAR(255), COUNTER INT", {}),
        addIndex("FIELDCOUNTERS", "IX_FIELDCOUNTERS", "(TABLENAME, FIELDNAME)"),
        table(
            "USERS",
            "LOPNR INT, USNAME VARCHAR(40), PASSWD EXACT(255), USERTYPE VARCHAR(30), "
            "REGISTRATION_DATE TIMESTAMP, SIGNKOD EXACT(255), SIGN INT, WRITE_RIGHTS FLAG, READ_RIGHTS FLAG, "
            "WRITEONLYDICOMDIR FLAG, WRITEONLYPRESENTATION FLAG, READONLYDICOMDIR FLAG, "
            "READONLYPRESENTATION FLAG, DELETEDICOMDIR FLAG, DELETEPRESENTATION FLAG, DELETEPROCESSING FLAG, "
            "AKTIV FLAG DEFAULT 'T'",
            "LOPNR"),
        // Wrong passwords per typed user name, also for names that do not exist, so that a wait does
        // not tell which do. Times are the server's, which every workstation shares.
        table("INLOGGNINGSFORSOK",
              "USNAME VARCHAR(255), FAILURES INT, LASTTRY TIMESTAMPTZ, NEXTTRY TIMESTAMPTZ", "USNAME"),
        table("VARDGIVARE",
              "VARDGIVARENR INT, KLINIKNR INT, VARDGIVARE VARCHAR(60), PERSONNR VARCHAR(15), KON FLAG, "
              "TITEL VARCHAR(30), TYP INT, ADRESS VARCHAR(60), ADRESS2 VARCHAR(60), POSTNR VARCHAR(10), "
              "ORT VARCHAR(30), EMAIL VARCHAR(100), TELHEM VARCHAR(20), TELJOBB VARCHAR(20), NOTE TEXT, "
              "MALL TEXT, ADUSERNAME VARCHAR(100), AKTIV FLAG DEFAULT 'T'",
              "VARDGIVARENR"),
        table("VGTYP", "TYP INT, TYPBESKRIVNING VARCHAR(30)", "TYP"),
        table("KLINVARDGIVARE",
              "VARDGIVARENR INT, KLINIKNR INT, VARDGIVARE VARCHAR(60), AKTIV FLAG DEFAULT 'T'",
              "VARDGIVARENR"),
        table("KLINIK", clinic, "KLINIKNR"),
        table("TRKLINIK", clinic, "KLINIKNR"),
        table("KLINIKTYPER", "KLINIKNR INT, KATNR INT", "KLINIKNR, KATNR"),
        table("POS", "PONR VARCHAR(10), POAD VARCHAR(30)", {}),
        addIndex("POS", "IX_POS", "(PONR)"),
    };
}

Steps patientTables()
{
    // PATDAGANT and KONSULTDAGANT have the same columns and no key; their index on patient and
    // date serves reading one patient's rows in date order.
    const QString journal = "PATIENTNR INT NOT NULL, LOPNR INT, DATUM TIMESTAMP, TSTAMP TIMESTAMP";
    // CAVE is keyed by the patient alone and so holds one row for each, while PATREG adds LOPNR:
    // patient 7 can have the rows (7, 1) and (7, 2).
    return {
        table("KUNDER",
              "PATIENTNR INT, PERSONNR VARCHAR(15), KONTROLLNR VARCHAR(4), EFTERNAMN VARCHAR(60), "
              "F_RNAMN VARCHAR(60), FODELSEDAG DATE, KON FLAG, TITEL VARCHAR(30), BTEXT VARCHAR(60), "
              "ADRESS VARCHAR(60), COADRESS VARCHAR(60), POSTNR VARCHAR(10), ORT VARCHAR(30), "
              "EMAIL VARCHAR(100), TEL1 VARCHAR(20), TEL1NOT VARCHAR(20), TEL2 VARCHAR(20), TEL2NOT "
              "VARCHAR(40), "
              "TEL3 VARCHAR(20), TEL3NOT VARCHAR(60), VKF FLAG DEFAULT 'F', NOTERINGAR TEXT, "
              "FOREIGN_ID VARCHAR(40), PATSTATUS INT DEFAULT 0, AKTIV FLAG DEFAULT 'T'",
              "PATIENTNR"),
        addIndex("KUNDER", "IX_KUNDER_NAMN", "(EFTERNAMN, F_RNAMN)"),
        addIndex("KUNDER", "IX_KUNDER_PERSONNR", "(PERSONNR)"),
        addIndex("KUNDER", "IX_KUNDER_TEL1", "(TEL1)"),
        table("CAVE", "PATIENTNR INT, CAVE TEXT, DATUM DATE, ALLTID FLAG DEFAULT 'F'", "PATIENTNR"),
        table("KATEGORITYPER", "KATNR INT, KATNAMN VARCHAR(40)", "KATNR"),
        table("PATREG",
              "PATIENTNR INT, LOPNR INT, REGNR INT, KATNR INT, KATEGORI INT, REGDATUM DATE, TRKLINIKNR INT, "
              "ORTODONTIST INT",
              "PATIENTNR, LOPNR"),
        table("PATDAGANT", journal, {}),
        addIndex("PATDAGANT", "IX_PATDAGANT", "(PATIENTNR, DATUM)"),
        table("KONSULTDAGANT", journal, {}),
        addIndex("KONSULTDAGANT", "IX_KONSULTDAGANT", "(PATIENTNR, DATUM)"),
    };
}

Steps pictureTables()
{
    // KATEGORI is part of the key of PATBILDER, so (7, 3, 1) and (7, 3, 2) are two different rows.
    // BILDKATALOG is the number that PATBILDKATALOG is keyed by; no foreign key ties them, so
    // whoever writes the rows must keep the numbers matching.
    return {
        table(
            "PATBILDER",
            "PATIENTNR INT, LOPNR INT, KATEGORI INT, BILDNAMN VARCHAR(255), BILDKATALOG INT, DATUM TIMESTAMP",
            "PATIENTNR, LOPNR, KATEGORI"),
        addIndex("PATBILDER", "IX_PATBILDER_DATUM", "(DATUM)"),
        table("PATBILDKATEGORI", "KATNR INT, KATEGORI VARCHAR(60), DELETED FLAG DEFAULT 'F'", "KATNR"),
        table("PATBILDKATALOG", "BILDKATALOG INT, BILDKATDIR EXACT(1024)", "BILDKATALOG"),
        table("BESBILDER",
              "PATIENTNR INT, KATNR INT, BILD1 EXACT(1300), BILD2 EXACT(1300), BILD3 EXACT(1300)",
              "PATIENTNR, KATNR"),
        table("ANALYSER", "LOPNR INT, NAMN VARCHAR(60)", "LOPNR"),
        table("PATANALYSER",
              "PATIENTNR INT NOT NULL, LOPNR INT, BILDNR INT, ANALYS INT, DATUM DATE, ISPROGNOS FLAG, "
              "PATANALYSNR INT",
              {}),
        addIndex("PATANALYSER", "IX_PATANALYSER", "(PATIENTNR, BILDNR)"),
    };
}

} // namespace

void createSuiteTables(Connection& db)
{
    Transaction transaction(db);
    // Must come before the first isNeeded. Two workstations starting together could otherwise both
    // find a table missing, and the second would fail to create it.
    takeSchemaTurn(db);
    for (const SchemaStep& step : organisationTables() + patientTables() + pictureTables()) {
        // Asked just before each step and not for the whole list in advance, so the answer takes
        // in what the earlier steps have made.
        if (step.isNeeded(db))
            step.apply(db);
    }
    // A step that throws skips this line, so a half-made set of tables is not committed.
    transaction.commit();
}

} // namespace orvand
