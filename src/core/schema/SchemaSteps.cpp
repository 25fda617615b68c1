/*
 * Lists what the module's database must contain, as stages of steps that upgradeSchema runs in
 * order. Small helpers multiply column definitions over tables and give a group of steps one
 * common failure sentence. Some stages are tied to a version counter and rest once it is reached;
 * the others are compared with the catalogue at every start. Within a stage the order of steps
 * matters, since later ones alter, index or fill what earlier ones made.
 */
#include "core/schema/SchemaSteps.h"

#include "core/site/FieldCounters.h"
#include "core/translation/Translation.h"

namespace orvand {
namespace {

using Steps = QList<SchemaStep>;
// Short names for the factory functions, to keep the lists below readable. In helpers with a
// parameter called `table`, the parameter hides this one.
constexpr auto table = &SchemaStep::createTable;
constexpr auto column = &SchemaStep::addColumn;

// Makes one step for each pair of table and definition, table by table: two tables and nine
// definitions give 18 steps. Each column is thus checked by itself, and an upgrade that stopped
// halfway adds just the missing ones.
Steps columns(const QStringList& tables, const QStringList& definitions)
{
    Steps steps;
    for (const QString& name : tables) {
        for (const QString& definition : definitions)
            steps << column(name, definition);
    }
    return steps;
}

/// Steps that the user knows as one change, and is told about as one. The names in `subject` are
/// shown as they stand.
Steps reported(Steps steps, const QString& sentence, const QString& subject)
{
    // Changes the text alone: a tolerated step stays tolerated and its work is kept. A text set
    // earlier is replaced. The strings are captured by value because the lambda outlives this
    // call.
    for (SchemaStep& step : steps)
        step = step.reportedAs([sentence, subject] { return TranslateText(sentence) + subject; });
    return steps;
}

/// "Det gick inte att skapa fältet <field> i tabellen <table>", naming the change as a whole.
Steps reportedAsField(Steps steps, const QString& field, const QString& table)
{
    for (SchemaStep& step : steps)
        step = step.reportedAs([field, table] {
            return TranslateText("Det gick inte att skapa fältet ") + field + TranslateText(" i tabellen ") +
                   table;
        });
    return steps;
}

// For sentences that already name the fields: "Det gick inte att skapa Bounds-fälten" with
// "Patbilder!" gives "Det gick inte att skapa Bounds-fälten i tabellen Patbilder!". The table name
// is not translated.
Steps reportedInTable(Steps steps, const QString& sentence, const QString& table)
{
    for (SchemaStep& step : steps)
        step = step.reportedAs(
            [sentence, table] { return TranslateText(sentence) + TranslateText(" i tabellen ") + table; });
    return steps;
}

Steps extending(const QString& table, const QStringList& definitions)
{
    return reported(columns({table}, definitions), "Det gick inte att utöka tabellen ", table);
}

// Tables are made when missing, without a version. The separate column steps for DICOMTAGS serve a
// table that exists without those columns, and they must come before the last step, as the seeding
// writes DEFVALUE and CREATEFLIK. TAGDATATYPE is also in the table's own definition, so on a new
// table its column step finds nothing to do.
Steps dicomTables()
{
    // The common start of DICOMDIRS and DICOMSERVERS. It ends with a comma, so more columns must
    // follow, while `notes` has none and goes last.
    const QString source = "LOPNR INT, SERVERNAMN VARCHAR(100) NOT NULL, AUTOCONNECT FLAG DEFAULT 'T', ";
    const QString notes = "BESKRIVNING VARCHAR(100), MODNOTE VARCHAR(100)";
    return Steps{table("DICOMMODALITIES",
                       "LOPNR INT, MODALITY VARCHAR(20) NOT NULL, ALWAYSVISIBLE FLAG DEFAULT 'F', "
                       "ALWAYSHIDE FLAG DEFAULT 'F', " +
                           notes,
                       "LOPNR"),
                 table("DICOMBILDER", "PATIENTNR INT, LOPNR INT, SOPINSTANCEUID EXACT(64) NOT NULL",
                       "PATIENTNR, LOPNR"),
                 table("DICOMSOPCLASSES",
                       "LOPNR INT, SOPCLASSNAME VARCHAR(40) NOT NULL, SOPCLASSUID EXACT(64) NOT NULL, "
                       "ALWAYSVISIBLE FLAG DEFAULT 'T', " +
                           notes,
                       "LOPNR"),
                 table("DICOMTAGS",
                       "LOPNR INT, TAGNAME VARCHAR(100) NOT NULL, GROUPID INT NOT NULL, ITEMID INT NOT NULL, "
                       "TAGDATATYPE VARCHAR(2) NOT NULL, EDITABLE FLAG DEFAULT 'F', STANDARDTAG FLAG DEFAULT "
                       "'F', "
                       "MODALITY INT, " +
                           notes,
                       "LOPNR"),
                 table("DICOMDIRS",
                       source + "DICOMDIR EXACT(255) NOT NULL, PATIENTIDSUBDIRS FLAG DEFAULT 'T'", "LOPNR")} +
           columns({"DICOMTAGS"}, {"TAGDATATYPE VARCHAR(2)", "DEFVALUE VARCHAR(40)", "CREATEFLIK FLAG"}) +
           // Last, because this table's existence says that the seeding has been done.
           Steps{
               table("DICOMSERVERS",
                     source +
                         "REMOTEAE EXACT(50) NOT NULL, LOCALAE EXACT(50) NOT NULL, SERVERPORT INT NOT NULL, "
                         "SERVERADDRESS VARCHAR(50) NOT NULL, LOCALPORT INT NOT NULL",
                     "LOPNR")
                   .then([](Connection& db) {
                       // Runs only when DICOMSERVERS is created. If it fails, the table is undone
                       // as well, so the next start finds it missing and seeds again.
                       seedDicomTables(db);
                       // Set once, together with the table, so a value changed later is not
                       // overwritten at the next start.
                       SetFieldCounter(db, "DICOMSETTINGS", "USEONLYDICOM", 1);
                   })};
}

// PATBILDKATEGORI, CAVE and PATBILDER are extended but not created here, so they must exist
// beforehand. No step is tolerated: the first failure ends the stage and makes the module
// unusable. The log tables come before the steps that add APP_NAME to them. SORTNR is filled from
// KATNR in the run that adds the column, and later sorting is left alone.
Steps firstTableSet()
{
    // Shared by both log tables, and ends with a comma because each goes on with its own columns.
    // Their primary keys use the names given here, so a renamed column must be changed there too.
    const QString logKey = "LOGGDT TIMESTAMP, UNAME VARCHAR(20), PATNR INT, ";
    return Steps{
               table("VIDEOKATEGORIER",
                     "LOPNR INT, SORTNR INT, DELETED FLAG DEFAULT 'F', KATEGORI VARCHAR(40)", "LOPNR"),
               table("VIDEOKATALOGER", "LOPNR INT, KATALOG EXACT(255)", "LOPNR"),
               table("PATVIDEOS",
                     "PATIENTNR INT, LOPNR INT, KATALOG INT, FILNAMN VARCHAR(20), ANT VARCHAR(100), "
                     "DATUM TIMESTAMP, MODALITY VARCHAR(40), TMBLEFT INT, TMBTOP INT, TMBWIDTH INT, "
                     "TMBHEIGHT INT, BILDFLIK INT",
                     "PATIENTNR, LOPNR"),
               table("PATVIDEOKATS", "PATIENTNR INT, LOPNR INT, KATEGORILOPNR INT",
                     "PATIENTNR, LOPNR, KATEGORILOPNR"),
               table("OBJEKTTMALL", "LOPNR INT, MALLTYP INT, MALLTEXT VARCHAR(100)", "LOPNR"),
               table("PATBILDEREXTRA",
                     "PATIENTNR INT, LOPNR INT, RESOLUTION INT, ZOOM FLOAT, MA INT, MS INT, KV INT, "
                     "BITMAPSIZES INT, MODALITY VARCHAR(40)",
                     "PATIENTNR, LOPNR"),
               table("PATBILDERDRAWLAYER",
                     "PATIENTNR INT, BILDLOPNR INT, LOPNR INT, CLASSTYPENAME VARCHAR(40), NAMN VARCHAR(40), "
                     "KOMPONENTDATA BYTEA",
                     "PATIENTNR, BILDLOPNR, LOPNR"),
               table("BITMAPOBJECTS",
                     "LOPNR INT, NAMN VARCHAR(40), STATICTEXT VARCHAR(100), SHOWDIALOG FLAG, "
                     "STANDARDTEXT VARCHAR(100), BITMAPDATA BYTEA",
                     "LOPNR"),
               column("PATBILDKATEGORI", "SORTNR INT").then("UPDATE PATBILDKATEGORI SET SORTNR = KATNR"),
               table("TOOLS",
                     "LOPNR INT, APPLICATIONNAME VARCHAR(30), APPLICATIONPATH EXACT(255) NOT NULL, "
                     "SYSTEMAPPLICATION FLAG, PARAMETERS EXACT(255), CHECKIFRUNNING FLAG, FORMTYPE "
                     "VARCHAR(255)",
                     "LOPNR"),
               table("BILDSERIER", "LOPNR INT, NAMN VARCHAR(30) NOT NULL, BILDFORMAT INT NOT NULL", "LOPNR"),
               table("BILDSERIEHUVUDKAT",
                     "LOPNR INT, BILDSERIE INT NOT NULL, ANTAL INT NOT NULL, BILDKAT INT NOT NULL, "
                     "INDEXNR INT NOT NULL",
                     "LOPNR"),
               table("BILDSERIEUNDERKAT", "BILDHUVUDKAT INT, BILDKAT INT", "BILDHUVUDKAT, BILDKAT"),
               table("PATBILDGRUPPERING",
                     "PATBILDGRUPPERING_IX INT, GRUPPNAMN VARCHAR(30), FLIKNR INT NOT NULL",
                     "PATBILDGRUPPERING_IX"),
               table("PATBILDGRUPPOBJEKT",
                     "PATBILDGRUPPOBJEKT_IX INT, LOPNR INT, PANELNAMN VARCHAR(30), PANEL BYTEA",
                     "PATBILDGRUPPOBJEKT_IX, LOPNR"),
           } +
           reported(
               {table("LOGGTBL", logKey + "UACTION VARCHAR(10), PRGPOS VARCHAR(40), COMPNAME VARCHAR(16)",
                      "LOGGDT, UNAME, PATNR, UACTION")},
               "Det gick inte att skapa tabellen ", "LOGGTBL!") +
           reported({table("HIDDENLOGGTBL",
                           logKey + "PERSNR VARCHAR(20), UACTION VARCHAR(10), INFOTOLOGG VARCHAR(100), "
                                    "COMPNAME VARCHAR(16)",
                           "LOGGDT, UNAME, PATNR, PERSNR, UACTION")},
                    "Det gick inte att skapa tabellen ", "HIDDENLOGGTBL!") +
           reportedAsField({column("CAVE", "ALLTID2 FLAG")}, "Alltid2", "Cave!") +
           reportedInTable(columns({"LOGGTBL"}, {"APP_NAME INT"}), "Det gick inte att skapa APP_NAME",
                           "LOGGTBL!") +
           reportedInTable(columns({"HIDDENLOGGTBL"}, {"APP_NAME INT"}), "Det gick inte att skapa APP_NAME",
                           "HIDDENLOGGTBL!") +
           reportedInTable(columns({"PATBILDER"}, {"TMBLEFT INT", "TMBTOP INT", "TMBHEIGHT INT",
                                                   "TMBWIDTH INT", "ANTECKNING VARCHAR(50)"}),
                           "Det gick inte att skapa Bounds-fälten", "Patbilder!") +
           reportedInTable(columns({"PATBILDER"}, {"BILDFLIK INT"}),
                           "Det gick inte att skapa Bildflik-fältet", "Patbilder!");
}

// While PRINTERSETTINGS fails, the version is not recorded, so the whole stage runs again at each
// start. That costs little, since finished steps are found in the catalogue; the closing statement
// does run again and must bear it. The PATLOCKED column has to come before its index, whose
// condition reads it.
Steps secondTableSet()
{
    // Printer settings are also kept in files and among the workstation's settings, so the module can
    // do without this table for a while.
    return reported(
               {table("PRINTERSETTINGS", "USERPATH VARCHAR(100), SKRIVARFIL VARCHAR(50), SKRIVARDATA BYTEA",
                      "USERPATH, SKRIVARFIL")
                    .tolerated()},
               "Det gick inte att skapa tabellen ", "PRINTERSETTINGS!") +
           Steps{
               table("DROPDOWNDATA",
                     "LOPNR INT, GRUPPNAMN VARCHAR(30) NOT NULL, DATATYP INT NOT NULL, DATAMASK VARCHAR(50), "
                     "DROPDOWNTYP INT, DEFVALUELOPNR INT",
                     "LOPNR"),
               table("DROPDOWNVALUES",
                     "GROUPLOPNR INT, LOPNR INT, DROPDOWNTEXT VARCHAR(50), AKTIV FLAG DEFAULT 'T'",
                     "GROUPLOPNR, LOPNR")} +
           columns({"BILDSERIEHUVUDKAT"}, {"MODALITY VARCHAR(20)", "SOPCLASS VARCHAR(40)"}) +
           columns({"BILDSERIER"}, {"DICOMSERVER INT"}) +
           reported(
               columns({"KUNDER"}, {"MALSMAN2 VARCHAR(40)", "TITEL2 VARCHAR(20)", "TELMALSMAN2 VARCHAR(15)",
                                    "COPOSTNR VARCHAR(6)", "COORT VARCHAR(21)", "COTEL VARCHAR(15)"}),
               "Det gick inte att skapa FÄLTET MALSMAN2 och TITEL2 i tabellen ", "KUNDER!") +
           extending("PATBILDEREXTRA", {"SIGNERAD FLAG", "SIGNDATUM TIMESTAMP", "VARDGIVARE INT"}) +
           reportedAsField(columns({"BILDSERIEHUVUDKAT", "PATBILDGRUPPOBJEKT"}, {"BILDFLIK INT"}), "BILDFLIK",
                           "BILDSERIEHUVUDKAT!") +
           reportedAsField(columns({"PATBILDGRUPPOBJEKT"}, {"DICOMSERVER INT", "MODALITY VARCHAR(20)",
                                                            "SOPCLASS VARCHAR(40)", "FILTYP VARCHAR(4)"}),
                           "DICOMSERVER", "PATBILDGRUPPOBJEKT!") +
           Steps{SchemaStep::addIndex("PATBILDER", "IX_BILDNAMN", "(BILDNAMN)")
                     .then([](Connection& db) {
                         // Written in the same transaction as the index, so the counter is not set
                         // without it. If an index of that name exists already, the step is
                         // skipped and the counter stays untouched.
                         SetFieldCounter(db, "CreateIndexes", "Patbilder.IX_BILDNAMN", 1);
                     })
                     .reportedAs([] {
                         // The usual sentence for an index, but ending with an exclamation mark
                         // like the other texts in this stage.
                         return TranslateText("Det gick inte att skapa index ") + "IX_BILDNAMN" +
                                TranslateText(" i tabellen ") + "PATBILDER!";
                     })} +
           extending("PATBILDEREXTRA", {"SPARADAV VARCHAR(36)"}) +
           Steps{table("UNLOCKEDKLINIKER", "PATIENTNR INT, KLINIKNR INT, SLUTDATUM TIMESTAMP",
                       "PATIENTNR, KLINIKNR"),
                 table("VGKLINIK", "VARDGIVARNR INT, KLINIKNR INT", "VARDGIVARNR, KLINIKNR"),
                 column("KUNDER", "PATLOCKED FLAG DEFAULT 'F'"),
                 SchemaStep::addIndex("KUNDER", "IX_PATLOCKED", "(PATIENTNR) WHERE PATLOCKED = 'T'"),
                 SchemaStep::statement("Det gick inte att utöka tabellen LOGGTBL", [](Connection& db) {
                     // Widens the column that firstTableSet made with 40 characters; a second run
                     // sets the same type again. The collation is spelled out because the short
                     // type names are not translated in statements, and because changing the type
                     // without it would put the column back on the default collation.
                     db.execute("ALTER TABLE LOGGTBL ALTER PRGPOS TYPE VARCHAR(100) COLLATE swedish");
                 })};
}

/// A grouping used to take over an archive tab. That tab is hidden, and the grouping gets its own.
void giveGroupingsOwnTabs(Connection& db)
{
    // The tabs must be read before the update below wipes them. With groupings on tabs 4, 4 and 7,
    // the counters "4" and "7" become -1, and then all three groupings get FLIKNR -1. It must not
    // run twice: the second time it would find -1 as a tab and set a counter for that.
    for (int tab : db.integers("SELECT DISTINCT FLIKNR FROM PATBILDGRUPPERING"))
        SetFieldCounter(db, "SYNLIGAARKIVFLIKAR", QString::number(tab), -1);
    db.execute("UPDATE PATBILDGRUPPERING SET FLIKNR = -1");
}

Steps groupingOwners()
{
    // The conversion hangs on the creation of VARDGIVARENR, which makes the column the sign that
    // it has been done. Both happen together or not at all, so a failed attempt starts again from
    // the old tab numbers.
    return reported({column("PATBILDGRUPPERING", "VARDGIVARENR INT").then(giveGroupingsOwnTabs),
                     column("PATBILDGRUPPERING", "KLINIKNR INT")},
                    "Det gick inte att utöka tabellen ", "PATBILDGRUPPERING");
}

void dropVisitPictureIndexes(Connection& db)
{
    // The name is lower case because unquoted table names are stored that way. A missing table
    // makes to_regclass give NULL, so no index is found and nothing is dropped. Casting through
    // regclass yields the name with the schema or quotes it needs, ready for DROP INDEX. The
    // primary key is left out of the list.
    for (const QString& index : db.texts("SELECT CAST(CAST(indexrelid AS regclass) AS text) FROM pg_index "
                                         "WHERE indrelid = to_regclass('besbilder') AND NOT indisprimary"))
        db.execute("DROP INDEX " + index);
}

Steps everyStart()
{
    // This stage has no version, so its steps are checked at each start, and new ones added here
    // also reach databases that are fully upgraded. A failure other than that of the tolerated
    // index skips the rest of the list, but the module still runs. The last index reads BILDFLIK,
    // which firstTableSet adds; a query has to use the same COALESCE expression to benefit from
    // it.
    return reportedAsField({column("PATBILDGRUPPOBJEKT", "EFTERBEHANDLING INT")}, "EFTERBEHANDLING",
                           "PATBILDGRUPPOBJEKT!") +
           // The picture report counts a million pictures from this index alone, without reading the
           // table. The report is only slower without it, so the module runs on when it cannot be made.
           Steps{SchemaStep::addIndex(
                     "PATBILDER", "IX_PATBILDER_BILDER",
                     "(PATIENTNR, LOPNR, KATEGORI) INCLUDE (BILDKATALOG) WHERE BILDNAMN IS NOT NULL")
                     .tolerated()
                     .reportedAs([] {
                         return TranslateText("Det gick inte att skapa index ") + "IX_PATBILDER_BILDER" +
                                TranslateText(" i tabellen ") + "PATBILDER!";
                     })} +
           columns({"PATBILDGRUPPOBJEKT", "BILDSERIEHUVUDKAT"}, {"STUDYDESCRIPTION VARCHAR(30)"}) +
           Steps{
               SchemaStep::statement("Det gick inte att radera index i BESBILDER!", dropVisitPictureIndexes),
               // A tab's pictures in the order that the archive lists them, so that its first screenful
               // is read without sorting all of the patient's pictures. Indexing the tab's expression
               // also gives the planner its statistics; on the bare column it guesses far too few rows.
               SchemaStep::addIndex("PATBILDER", "IX_PATBILDER_FLIK",
                                    "(PATIENTNR, (COALESCE(BILDFLIK, 0)), DATUM DESC NULLS LAST, LOPNR DESC, "
                                    "KATEGORI)")};
}

// The two tables that describe where pictures are fetched from. They share most of their settings,
// so a column meant for both is written once.
const QStringList kDicomSources{"DICOMSERVERS", "DICOMDIRS"};

Steps dicomLadder()
{
    // The first group gives 18 steps, nine columns for both sources. The tables come from
    // dicomTables(), which must have run before. The two updates fill rows that exist when the
    // column is added; rows inserted later do not get these values. In TOMSTRING the C++ text '\\'
    // reaches the database as a single backslash.
    return columns(kDicomSources,
                   {"GETONLYTHUMBS FLAG DEFAULT 'T'", "IFNOTHUMBGETIMAGE FLAG DEFAULT 'F'",
                    "INCLUDEINMOVE FLAG DEFAULT 'T'", "INCLUDEINBILDGRUPPERING FLAG DEFAULT 'T'",
                    "PATIENTIDTYPE FLAG", "FARG INT", "DOSTORE FLAG", "MAXPIXELDATASIZERGB INT",
                    "MAXPIXELDATASIZERTG INT"}) +
           columns({"DICOMSERVERS"},
                   {"TAG_QUERYLEVEL INT", "GETOBJEKTAS INT", "MAXMOVEITEMS INT", "IFMAXMOVE FLAG"}) +
           columns({"DICOMDIRS"}, {"SORTIX INT", "SUBDIRSSTYLE INT"}) +
           columns({"DICOMTAGS"}, {"FLIKURVAL1 VARCHAR(50)", "FLIKURVAL2 VARCHAR(50)"}) +
           Steps{
               column("DICOMMODALITIES", "SOPCLASSUID INT"),
               column("DICOMSERVERS", "SORTIX INT").then("UPDATE DICOMSERVERS SET SORTIX = LOPNR"),
               column("DICOMSERVERS", "TOMSTRING EXACT(5)").then("UPDATE DICOMSERVERS SET TOMSTRING = '\\'")};
}

Steps dicomEveryStart()
{
    // Twelve steps, six columns for each of the two sources, with no default: existing rows hold
    // NULL until something sets them.
    Steps steps = columns(kDicomSources, {"M_TRANSFERSYNTAX INT", "M_LOSSYCOMPRESSION INT",
                                          "RGB_TRANSFERSYNTAX INT", "RGB_LOSSYCOMPRESSION INT",
                                          "COLORSPACECONVERSION FLAG", "COLORSPACECONVERSIONRGB FLAG"});
    // Written as a loop because the update has to name its own table. A source with AUTOCONNECT
    // 'T' starts with 'T'; one with 'F' or NULL gets 'F' through the ELSE branch. As this happens
    // only when the column is made, later choices are kept.
    for (const QString& source : kDicomSources)
        steps << column(source, "INCLUDEINBILDRAPPORT FLAG")
                     .then("UPDATE " + source +
                           " SET INCLUDEINBILDRAPPORT = CASE WHEN AUTOCONNECT = 'T' THEN 'T' ELSE 'F' END");
    return steps;
}

} // namespace

// The order is part of the upgrade. DICOM tables are made before the stages that extend them, and
// stages sharing a counter must stand in rising order: with VERSION at 1, the first table set is
// skipped and the second runs, but if 2 were recorded first, the stage for 1 would be passed over.
// A step added to a versioned stage does not reach databases already at that number; it needs a
// stage with a higher number or one without a version.
QList<SchemaStage> schemaStages()
{
    using enum SchemaStage::Subject;
    // An empty second member means no version, so the stage runs at each start. The first two
    // module stages count in one section and the third in another, so its 3 is not compared with
    // their counter.
    return {{Dicom, {}, dicomTables()},
            {Module, {{"VEXAORVANDDATABASE", "VERSION", 1}}, firstTableSet()},
            {Module, {{"VEXAORVANDDATABASE", "VERSION", 2}}, secondTableSet()},
            {Module, {{"ORVANDDATABASE", "VERSION", 3}}, groupingOwners()},
            {Module, {}, everyStart()},
            {Dicom, {{"ORVANDDATABASE", "DICOMVERSION", 3}}, dicomLadder()},
            {Dicom, {}, dicomEveryStart()}};
}

} // namespace orvand
