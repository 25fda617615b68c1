/*
 * Drives the register window's DICOM pages through their dialogs and compares the outcome with
 * database rows, workstation settings and generated UIDs. A handler is registered before the click
 * that opens a dialog, because that click returns only once the dialog is closed. Handlers passed
 * to inDialog end with the dialog accepted, while those held by OnNextDialog press okButton
 * themselves where something is to be stored. Answers and chosen values are queued in the shared
 * fixture before the step that asks for them.
 */
#include "core/settings/SessionSettings.h"
#include "core/settings/Settings.h"
#include "core/site/SiteSettings.h"
#include "core/widgets/RadioGroup.h"
#include "records/dicom/DicomUid.h"
#include "support/admin/RegisterTest.h"
#include "support/platform/DicomServers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gmock/gmock.h>

using namespace orvand;
using testing::ElementsAre;

using RegisterDicom = RegisterTest;

namespace {

// Fills in the server dialog without pressing OK, so the caller decides whether anything is
// stored. Local port and server name are fixed here, and the tests look up settings under that
// name.
void fillServer(QDialog& dialog, const DicomPeer& peer)
{
    typeInto(dialog, "localAe", peer.localAe);
    typeInto(dialog, "localPort", "11113");
    typeInto(dialog, "SERVERNAMN", "Arkivet");
    typeInto(dialog, "SERVERADDRESS", peer.host);
    typeInto(dialog, "SERVERPORT", QString::number(peer.port));
    typeInto(dialog, "REMOTEAE", peer.remoteAe);
}

} // namespace

TEST_F(RegisterDicom, TheConnectionTestAsksTheServerAndCancellingStoresNothing)
{
    OrthancServer server;
    // Another test in this process may have stored a server of that name.
    DeleteSetting("DICOMSettings");
    open("DicomServrar");
    const OnNextDialog next([&](QDialog& dialog) {
        fillServer(dialog, server.peer);
        click(dialog, "testConnection");
        EXPECT_EQ(prompts.lastText(), "Anslutningen fungerar!");
        // The second attempt runs in the same dialog with the server stopped, so its answer must
        // come from a new connection and not from a remembered result.
        server.stop();
        click(dialog, "testConnection");
        EXPECT_TRUE(prompts.lastText().startsWith("Det gick inte att ansluta till den valda DICOM-servern!"));
    });
    click(page(), "sources/addServer");
    EXPECT_FALSE(db.exists("SELECT 1 FROM DICOMSERVERS"));
    // The local AE title is a workstation setting whose key ends in the server's name, so a
    // cancelled dialog has both a row and a setting to leave unwritten.
    EXPECT_EQ(ReadSetting("DICOMSettings", "DICOMLocalAE-Arkivet"), missingSetting);
}

TEST_F(RegisterDicom, AServerKeepsItsStoredFormsAndStopsBeingStandardWhenDeleted)
{
    db.execute("DELETE FROM FIELDCOUNTERS WHERE TABLENAME = 'DICOMSERVERS'");
    const QString forms =
        "LOPNR, PATIENTIDTYPE, LOCALPORT, GETONLYTHUMBS, MAXPIXELDATASIZERGB, RGB_TRANSFERSYNTAX, "
        "M_TRANSFERSYNTAX, COLORSPACECONVERSIONRGB, COLORSPACECONVERSION, FARG";
    open("DicomServrar");
    inDialog("sources/addServer", [&](QDialog& dialog) {
        fillServer(dialog, {"RUM2", "PACS", "pacs", 104});
        for (const char* box : {"ownPacs", "DOSTORE", "COLORSPACECONVERSIONRGB"})
            child<QCheckBox>(dialog, box).setChecked(true);
        child<RadioGroup>(dialog, "PATIENTIDTYPE").setIndex(2);
        auto& size = child<QSpinBox>(dialog, "MAXPIXELDATASIZERGB");
        static_cast<QGroupBox*>(size.parent())->setChecked(true);
        size.setValue(12);
        child<QComboBox>(dialog, "RGB_TRANSFERSYNTAX").setCurrentText("Opackad");
        prompts.chooseColor(QColor(1, 0, 2));
        click(dialog, "chooseColor");
    });
    // The choice at index 2 of PATIENTIDTYPE is stored as 7, and the ticked
    // COLORSPACECONVERSIONRGB as F. The colour has red lowest and blue highest: QColor(1, 0, 2)
    // gives 1 + 0 * 256 + 2 * 65536 = 131073.
    EXPECT_THAT(saved(forms, "DICOMSERVERS"), ElementsAre("2|7|11113|M|12|0|25|F|T|131073"));
    EXPECT_EQ(dicomLocalAeFor("Arkivet"), "RUM2");

    inDialog("sources/edit", [](QDialog& dialog) {
        typeInto(dialog, "SERVERNAMN", "PACS");
        typeInto(dialog, "localPort", "4000");
        child<QCheckBox>(dialog, "DOSTORE").setChecked(false);
    });
    // Unticking DOSTORE takes the stored size from 12 to 0. The row keeps LOCALPORT 11113 although
    // 4000 was typed: the new port goes to this workstation's setting, and the settings follow the
    // server's new name.
    EXPECT_THAT(saved(forms, "DICOMSERVERS"), ElementsAre("2|7|11113|M|0|0|25|F|T|131073"));
    EXPECT_EQ(dicomLocalAeFor("PACS"), "RUM2");
    EXPECT_EQ(ReadSetting("DICOMSettings", "DICOMLocalPort-PACS"), "4000");

    click(page(), "sources/standard");
    EXPECT_EQ(GetCounterSetting("DICOMSERVER", "DEFAULT"), 2);
    // Series 1 points at server 2, which is about to be deleted, and series 2 at server 1. The
    // deletion may turn just the first into -1, the value that also means no standard server.
    db.execute("INSERT INTO BILDSERIER (LOPNR, NAMN, BILDFORMAT, DICOMSERVER) VALUES (1, 'A', 5, 2), (2, "
               "'B', 5, 1)");
    press("sources/delete", Answer::Yes);
    EXPECT_EQ(GetCounterSetting("DICOMSERVER", "DEFAULT"), -1);
    EXPECT_THAT(saved("DICOMSERVER", "BILDSERIER ORDER BY LOPNR"), ElementsAre("-1", "1"));

    // With the server gone, the same edit button opens a folder source, stored in DICOMDIRS with a
    // slash added at the end.
    inDialog("sources/edit", [&](QDialog& dialog) {
        prompts.choose("/srv/dicom");
        click(dialog, "chooseFolder");
    });
    EXPECT_THAT(saved("DICOMDIR", "DICOMDIRS"), ElementsAre("/srv/dicom/"));
}

TEST_F(RegisterDicom, SwitchesApplyAtOnceAndOnlyAValidUidRootIsSaved)
{
    WriteSetting("DICOM", "UpdateObjectSilently", -1);
    open("tsDicom");
    EXPECT_TRUE(child<QCheckBox>(page(), "DICOM/UpdateObjectSilently").isChecked());
    click(page(), "DICOMSETTINGS/USECPNAMEAE");
    click(page(), "RegenerateStyduUIDOnChangeModality/ONOFF");
    // No save has run yet, so both switches must have reached the running program from the click
    // itself.
    EXPECT_TRUE(dicomAeSwitches().useComputerName);
    EXPECT_FALSE(context.startup.regenerateStudyUid);

    // A component of a DICOM UID may not start with a zero unless it is 0 itself, so 02 makes this
    // root invalid and save() returns false.
    typeInto(page(), kDicomUidRootSetting, "1.02.3");
    EXPECT_FALSE(window->save());
    typeInto(page(), kDicomUidRootSetting, "1.2.752.99");
    // Leaving the page with an unsaved root asks a question. The queued Yes saves it, and new UIDs
    // then begin with the root and a dot.
    prompts.answer(Answer::Yes);
    window->showPage("DicomServrar");
    EXPECT_TRUE(GenerateDicomUID(context.CurrentSiteIDType, {}).startsWith("1.2.752.99."));
    EXPECT_FALSE(child<QLineEdit>(page(), "DICOMSettings/DICOMLocalAE").isEnabled());
    setDicomAeSwitches({});
}

TEST_F(RegisterDicom, AnAttributeIsPickedFromTheDictionaryAndBoundToAModality)
{
    db.execute("DELETE FROM DICOMTAGS");
    db.insert("DROPDOWNDATA", {{"LOPNR", 3}, {"GRUPPNAMN", "Status"}, {"DATATYP", 0}});
    const QString columns = "TAGNAME, GROUPID, ITEMID, TAGDATATYPE, DEFVALUE";
    open("DicomTaggar");
    inDialog("tags/add", [](QDialog& dialog) {
        // The picker is a second modal dialog on top of the tag dialog, so its handler is
        // registered inside the first one's.
        const auto pick = [&](const QString& button, const QString& searched) {
            const OnNextDialog next([&](QDialog& picker) {
                if (!searched.isEmpty())
                    typeInto(picker, "search", searched);
                click(picker, "okButton");
            });
            click(dialog, button);
        };
        pick("pickAttribute", "$0020,$000d");
        pick("pickDropDownGroup", {});
    });
    // The attribute is typed in hexadecimal but stored in decimal, 0x20 = 32 and 0x0d = 13. The
    // default value names the drop-down group as {number:name}.
    EXPECT_THAT(saved(columns + ", MODALITY", "DICOMTAGS"),
                ElementsAre("StudyInstanceUID|32|13|UI|{3:Status}|"));

    auto& filter = child<QComboBox>(page(), "modalityFilter");
    // Qt emits activated for a key press but not for setCurrentIndex, so the keys act as a user's
    // choice does. A tag bound to no modality is hidden while the filter names one.
    QTest::keyClick(&filter, Qt::Key_Down);
    EXPECT_THAT(listed("tags", "TAGNAME"), ElementsAre());
    QTest::keyClick(&filter, Qt::Key_Up);
    inDialog("tags/edit", [](QDialog& dialog) {
        EXPECT_EQ(child<QLineEdit>(dialog, "ITEMID").text(), "000D");
        // Read as hexadecimal: 1a is 16 + 10, listed below as 26.
        typeInto(dialog, "GROUPID", "1a");
        child<QComboBox>(dialog, "MODALITY").setCurrentIndex(1);
    });
    QTest::keyClick(&filter, Qt::Key_Down);
    EXPECT_THAT(listed("tags", "GROUPID"), ElementsAre("26"));
}

TEST_F(RegisterDicom, AModalityNamesItsSopClassByNumber)
{
    open("DicomSopKlasser");
    inDialog("sopClasses/add", [](QDialog& dialog) {
        typeInto(dialog, "SOPCLASSNAME", "Egen");
        typeInto(dialog, "SOPCLASSUID", "1.2.3");
    });
    window->showPage("DicomModalities");
    inDialog("modalities/add", [](QDialog& dialog) {
        typeInto(dialog, "MODALITY", "ZZ");
        child<QComboBox>(dialog, "SOPCLASSUID").setCurrentText("Egen");
    });
    // The modality row holds the LOPNR of the class and not its UID, hence the join on the number.
    EXPECT_THAT(saved("M.MODALITY", "DICOMMODALITIES M JOIN DICOMSOPCLASSES S ON S.LOPNR = M.SOPCLASSUID "
                                    "WHERE S.SOPCLASSUID = '1.2.3'"),
                ElementsAre("ZZ"));
    press("modalities/delete", Answer::Yes);
    EXPECT_EQ(prompts.lastText(), "Radera modalityn ZZ?");
    EXPECT_FALSE(db.exists("SELECT 1 FROM DICOMMODALITIES WHERE MODALITY = 'ZZ'"));
}

TEST_F(RegisterDicom, ARowDialogWritesOnlyWhatWasTypedAndNeverOverAnotherWorkstationsChange)
{
    open("DicomModalities");
    const int key = db.integer("SELECT MIN(LOPNR) FROM DICOMMODALITIES");
    select("modalities", key);
    const auto stored = [&] {
        return db.text("SELECT CONCAT_WS('|', BESKRIVNING, MODNOTE) FROM DICOMMODALITIES WHERE LOPNR = :nr",
                       {{"nr", key}});
    };
    // The other workstation acts while the dialog, opened on the row as the list read it, is open.
    const auto editMeanwhile = [&](const QString& otherWork, const QString& typed) {
        // Stays a null QString when OK is accepted, which Qt treats as equal to "". After a
        // refusal it holds what the field still shows.
        QString shown;
        prompts.clear();
        const OnNextDialog user([&](QDialog& dialog) {
            db.execute(otherWork, {{"nr", key}});
            typeInto(dialog, "BESKRIVNING", typed);
            click(dialog, "okButton");
            if (dialog.isVisible())
                shown = child<QLineEdit>(dialog, "BESKRIVNING").text();
        });
        click(page(), "modalities/edit");
        return shown;
    };

    // The two users change different columns, so both changes are kept: a dialog that wrote back
    // its whole row would erase the note.
    EXPECT_EQ(editMeanwhile("UPDATE DICOMMODALITIES SET MODNOTE = 'A:s notering' WHERE LOPNR = :nr", "B"),
              "");
    EXPECT_EQ(stored(), "B|A:s notering");

    // Here both change the same column. B, which the dialog was opened with, has become A in the
    // table, so OK is refused and the typed text stays in the dialog.
    EXPECT_EQ(editMeanwhile("UPDATE DICOMMODALITIES SET BESKRIVNING = 'A' WHERE LOPNR = :nr", "B igen"),
              "B igen");
    EXPECT_TRUE(prompts.lastText().contains("Uppgifterna kan ha ändrats av en annan användare."))
        << prompts.lastText().toStdString();
    EXPECT_EQ(stored(), "A|A:s notering");

    EXPECT_EQ(editMeanwhile("DELETE FROM DICOMMODALITIES WHERE LOPNR = :nr", "B"), "B");
    EXPECT_TRUE(prompts.lastText().contains("Uppgifterna har raderats från en annan arbetsstation!"));
    EXPECT_FALSE(db.exists("SELECT 1 FROM DICOMMODALITIES WHERE LOPNR = :nr", {{"nr", key}}));
}
