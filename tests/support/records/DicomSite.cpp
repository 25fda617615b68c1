/*
 * Writes DICOM sources and default attributes straight into the database tables of a test site. A
 * server goes in as a complete row under a fixed number, and the change functions then overwrite
 * the given columns of a row that is already there. The title of this workstation is kept as a
 * setting beside the tables.
 */
#include "support/records/DicomSite.h"

#include "core/settings/Settings.h"

namespace orvand {

void addDicomServer(Connection& db, const DicomTestServer& server, const Params& changes)
{
    WriteSetting("DICOMSettings", "DICOMLocalAE", server.peer.localAe);
    db.insert("DICOMSERVERS", {{"LOPNR", kTestServerNumber},
                               {"SERVERNAMN", "Arkivet"},
                               {"REMOTEAE", server.peer.remoteAe},
                               {"LOCALAE", server.peer.localAe},
                               {"SERVERADDRESS", server.peer.host},
                               {"SERVERPORT", server.peer.port},
                               {"LOCALPORT", server.localPort},
                               {"GETONLYTHUMBS", false},
                               {"TAG_QUERYLEVEL", 0},
                               {"GETOBJEKTAS", 0},
                               {"DOSTORE", true}});
    // The changes go on top of the complete row, so a test names only the columns that matter to
    // it, such as GETONLYTHUMBS.
    if (!changes.isEmpty())
        changeDicomServer(db, changes);
}

void changeDicomServer(Connection& db, const Params& changes)
{
    db.update("DICOMSERVERS", changes, {{"LOPNR", kTestServerNumber}});
}

void changeDicomFolder(Connection& db, const Params& changes)
{
    db.update("DICOMDIRS", changes, {{"LOPNR", 1}});
}

void addDefaultAttribute(Connection& db, int number, DicomTag tag, const QString& name, const QString& value,
                         const QString& modality)
{
    // The column holds the number of a row in DICOMMODALITIES, not the modality's name, so a name
    // is looked up first. An empty name becomes an invalid QVariant, for a row that is tied to no
    // modality.
    const QVariant modalityNumber =
        modality.isEmpty() ? QVariant()
                           : QVariant(db.integer("SELECT LOPNR FROM DICOMMODALITIES WHERE MODALITY = :m",
                                                 {{"m", modality}}));
    db.insert("DICOMTAGS", {{"LOPNR", number},
                            {"TAGNAME", name},
                            {"GROUPID", tag.group},
                            {"ITEMID", tag.element},
                            {"TAGDATATYPE", "CS"},
                            {"STANDARDTAG", true},
                            {"DEFVALUE", value},
                            {"MODALITY", modalityNumber}});
}

} // namespace orvand
