// A clinic's first day, from an empty folder to the log-out, with the mouse and the keyboard. What the
// program leaves behind is read from outside it.
#include "annotations/kinds/TKCMeasureMouseSampleObjOnImg.h"
#include "annotations/storage/DrawLayerRows.h"
#include "core/settings/SessionSettings.h"
#include "core/site/FieldCounters.h"
#include "platform/database/Connection.h"
#include "platform/database/PrivateCluster.h"
#include "platform/files/Files.h"
#include "support/platform/DicomObjects.h"
#include "support/platform/Testing.h"
#include "support/records/DicomSite.h"
#include "support/shell/ProgramControls.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

#include <gmock/gmock.h>

namespace orvand {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const QString kPersonalNumber = "121212-1212";
const QString kMainWindow = "patient: Nora Nyberg " + kPersonalNumber;
const QString kEditor = "Redigera bild " + kPersonalNumber;

// The steps build on each other: they share one running program, and the patient, number and
// storedName that early steps read from the database are what later ones look for. Controls are
// worked through the program's windows, while the results are read through a separate connection,
// the files and the DICOM server.
class Journey : public testing::Test {
protected:
    void startANewSite()
    {
        // The page must not reach a real printer.
        program.setVariable("CUPS_SERVER", folder + "/no-printers");
        program.start({"--data-dir", site});
        program.waitForWindow("Första start");
        // Tabs lead from the user name through the password, given twice, and the signing code to
        // the full name. The code 4711 is asked for again when the picture is signed, and the full
        // name is what the signature must show.
        program.type("berit\thonung\thonung\t4711\tBerit Bi\r");
        program.waitForWindow("Logga in");

        // The database folder comes into being during the first start, so the cluster cannot be
        // set up earlier. The log-in waits until the DICOM server is entered and made the default.
        cluster.emplace(site + "/database");
        db.setSettings(cluster->settings());
        db.open();
        addDicomServer(db, orthanc);
        SetFieldCounter(db, "DICOMSERVER", "DEFAULT", kTestServerNumber);
        program.type("berit\thonung\r");
    }

    void registerThePatient()
    {
        program.waitForWindow("Välj patient");
        program.press("F1");
        program.waitForWindow("Patientregister");
        controls.fill("Efternamn:", "Nyberg");
        controls.fill("Förnamn:", "Nora");
        controls.fill("Personnr:", kPersonalNumber);
        program.press("F4");
        // Saving goes on in another process, so the row must be seen before its number is read. It
        // is the sole patient of a new site, which is why the next query needs no condition.
        waitForRow("KUNDER WHERE PERSONNR = '" + kPersonalNumber + '\'');
        patient = db.integer("SELECT PATIENTNR FROM KUNDER");
        leave("Patientregister", "Återgå");
    }

    void importAndStoreAPicture()
    {
        importAs("Vanlig bild");
        openEditor("ctrl+b");
        // This question is expected at the first opening of the editor; the later steps go
        // straight on to its window.
        answer("Återställa positionen på alla verktygspaneler?", "Ja");
        program.waitForWindow(kEditor);
        controls.click("Kategorier");
        controls.tick("Apikal");
        leave(kEditor, "Spara");

        const Rows rows = db.rows("SELECT B.PATIENTNR, B.LOPNR, K.KATEGORI, B.BILDNAMN FROM PATBILDER B "
                                  "JOIN PATBILDKATEGORI K ON K.KATNR = B.KATEGORI");
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].integer("PATIENTNR"), patient);
        EXPECT_EQ(rows[0].text("KATEGORI"), "Apikal");
        number = rows[0].integer("LOPNR");
        storedName = rows[0].text("BILDNAMN");
        // The stored file must equal the imported one byte for byte, so storing may not encode the
        // picture anew.
        EXPECT_EQ(readFile(site + "/Bilder/" + storedName), readFile(photo));
    }

    void measureAnnotateAndSign()
    {
        openEditor("ctrl+b");
        program.waitForWindow(kEditor);
        // At 1:1 a pixel on the screen is a pixel of the picture, and 254 DPI makes 10 pixels a
        // millimetre. The two clicks 100 pixels apart thus measure 10 mm, the value that is
        // checked below.
        controls.click("Skala 1:1");
        controls.click("Rita");
        controls.fill("DPI:", "254");
        const QPoint middle = controls.middleOfWindow();
        controls.tick("Skapar ett mätobjekt");
        program.click(middle);
        program.click(middle + QPoint(100, 0));
        program.click(middle + QPoint(100, 0), RealProgram::Button::Right);
        controls.waitFor("Mätning");
        controls.tick("Skapar ett textobjekt");
        // The text goes 100 pixels below the start of the line, clear of the measurement.
        program.click(middle + QPoint(0, 100));
        controls.typeInNewField("Karies distalt");

        controls.click("Arkiv");
        controls.click("Signera...");
        program.waitForWindow("Signatur");
        program.type("4711\r");
        program.waitUntilClosed("Signatur");
        program.waitForWindow(kEditor);
        leave(kEditor, "Spara");

        // One text per row lets a single comparison cover the signed flag, who signed and the
        // resolution.
        EXPECT_THAT(db.texts("SELECT E.SIGNERAD || ' ' || V.VARDGIVARE || ' ' || E.RESOLUTION FROM "
                             "PATBILDEREXTRA E JOIN VARDGIVARE V ON V.VARDGIVARENR = E.VARDGIVARE"),
                    ElementsAre("T Berit Bi 254"));
        const AnnotationList drawn = LoadDrawLayer(db, patient, number).objects;
        ASSERT_EQ(drawn.size(), 2);
        // The objects come back in the order they were drawn. The cast to a reference throws if
        // the first one is not a measurement.
        EXPECT_NEAR(dynamic_cast<const TKCMeasureMouseSampleObjOnImg&>(drawn.at(0)).MeasurementValue(), 10,
                    1e-9);
        EXPECT_EQ(drawn.at(1).editableText()->Text, "Karies distalt");
        EXPECT_EQ(readFile(site + "/Bilder/" + storedName), readFile(photo)) << "nothing is burnt in";
    }

    void sendAPictureToTheServer()
    {
        importAs("Dicom-bild");
        openEditor("ctrl+b");
        answer("Inga bildserier hittades!\nGå in i systemregistret och skapa en bildserie samt markera den "
               "som standard",
               "OK");
        program.waitForWindow(kEditor);
        controls.click("User Edit");
        controls.fill("Modality", "XC");
        controls.fill("SOPClassUID", kSecondaryCaptureClass);
        leave(kEditor, "Spara");

        // The ordinary picture from the earlier steps must not have been sent along, so there is
        // one instance and no more.
        const QJsonArray instances = QJsonDocument::fromJson(orthanc.get("/instances")).array();
        ASSERT_EQ(instances.size(), 1);
        const QString instance = "/instances/" + instances[0].toString();
        const QJsonDocument tags = QJsonDocument::fromJson(orthanc.get(instance + "/simplified-tags"));
        EXPECT_EQ(tags["PatientID"].toString(), kPersonalNumber);
        EXPECT_EQ(tags["PatientName"].toString(), "Nyberg^Nora");
        EXPECT_EQ(tags["Modality"].toString(), "XC");
        // Decoded pictures are compared here, since the server renders its preview as a file of
        // its own.
        EXPECT_EQ(QImage::fromData(orthanc.get(instance + "/preview")), QImage(photo));
    }

    void printTheSignedPicture()
    {
        const QString pdf = folder + "/sida.pdf";
        openEditor("ctrl+n");
        program.waitForWindow(kEditor);
        controls.click("Arkiv");
        controls.click("Skriv ut");
        program.waitForWindow("Skriv ut");
        // The line break at the end confirms the dialog, so no button is clicked here.
        controls.fill("Fil:", pdf + '\r');
        answer("Rita ut ritobjekten på bilden?", "Ja");
        program.waitForWindow(kEditor);
        leave(kEditor, "Återgå");

        const std::string page = runTool("pdftotext", {pdf, "-"}).toStdString();
        EXPECT_THAT(page, HasSubstr("Nora Nyberg 121212-1212"));
        EXPECT_THAT(page, HasSubstr("Bilden tagen: " + storedDate().toStdString()));
        // pdfimages lists the width and height of each embedded picture. Finding 1200 by 900 shows
        // that the photo was not scaled down for the page.
        EXPECT_THAT(runTool("pdfimages", {"-list", pdf}).toStdString(), testing::ContainsRegex("1200 +900"));
    }

    void reportTheSignedPictures()
    {
        program.waitForWindow(kMainWindow);
        controls.click("Rapporter");
        controls.click("Bildrapport");
        program.waitForWindow("Rapport bilder");
        // The second picture was neither signed nor put under Apikal, so the report must count
        // one.
        for (const char* choice : {"Sign.", "Apikal", "Visa personuppgifter", "Lista"})
            controls.tick(choice);
        controls.click("Skapa rapport");
        program.waitForWindow("antal bilder i rapporten 1");
        controls.waitFor("Nora Nyberg, " + storedName + ' ' + storedDate());
        leave("Rapport bilder", "Återgå");
    }

    void logOut()
    {
        program.waitForWindow(kMainWindow);
        program.press("ctrl+l");
        // The log-out does not go on until this question is answered.
        answer("Spara ändringar?", "Ja");
        program.waitForWindow("Logga in");
        program.waitUntilClosed("Nora Nyberg");
        // Entries with other actions are left out, and the order by time makes the sequence itself
        // part of the check.
        EXPECT_THAT(db.texts("SELECT UACTION FROM LOGGTBL WHERE PATNR = :patient AND UACTION IN "
                             "('Sparar', 'Redigerar') ORDER BY LOGGDT",
                             {{"patient", patient}}),
                    ElementsAre("Sparar", "Sparar", "Redigerar", "Sparar"))
            << "the patient, the picture twice, and the object";
        program.terminate();
        EXPECT_EQ(program.waitForExit(), 0);
    }

private:
    // `kind` is the button that answers the question about what sort of picture it is. That answer
    // also ends the import, so leave() waits for the import window to close and not for the
    // question.
    void importAs(const QString& kind)
    {
        program.waitForWindow(kMainWindow);
        controls.openMenuOf("Lägg till bild...");
        program.press("Down Return");
        program.waitForWindow("Importera Fil");
        controls.click("Välj specifik bildfil...");
        program.waitForWindow("Välj bildfil");
        program.type(photo + '\r');
        program.waitForWindow("Fråga");
        leave("Importera Fil", kind);
    }

    /// `step` is the key that selects the thumbnail.
    void openEditor(const QString& step)
    {
        program.waitForWindow(kMainWindow);
        // An answer shows that the program is idle, and has brought its thumbnails up to date.
        controls.waitFor("Redigera bild...");
        program.press(step + " ctrl+Return");
    }

    void answer(const QString& message, const QString& button)
    {
        // A box with "OK" is a piece of information and one with any other button a question, so
        // the button settles the title to wait for.
        const QString box = button == "OK" ? "Information" : "Fråga";
        program.waitForWindow(box);
        // The text is awaited before the click, so that a different box with the same title is not
        // answered by mistake.
        controls.waitFor(message);
        leave(box, button);
    }

    // Waiting for the window to go matters because titles come back: the editor opens several
    // times under the same one, and the next step could otherwise take the closing window for its
    // own.
    void leave(const QString& window, const QString& button)
    {
        controls.click(button);
        program.waitUntilClosed(window);
    }

    void waitForRow(const QString& source)
    {
        program.await("a row in " + source, [&] { return db.exists("SELECT 1 FROM " + source); });
    }

    // The printed page and the report both show the date in this form.
    QString storedDate() { return db.text("SELECT TO_CHAR(DATUM, 'YYYY-MM-DD') FROM PATBILDER"); }

    /// Larger than the editor's view at 1:1, so that the middle of the window is on it.
    QString savedPhoto() const
    {
        const QString path = folder + "/tand.png";
        EXPECT_TRUE((TestObject{.bits = 24, .size = {1200, 900}}.picture().save(path)));
        return path;
    }

    // The order counts: the photo is saved into the folder above it, and the controls refer to the
    // program. Destruction runs the other way, so the connection closes before its cluster goes,
    // and the DICOM server outlives the program.
    const QString folder = scratchFolder();
    const QString site = folder + "/site";
    const QString photo = savedPhoto();
    /// It knows the workstation by the title that a new one has.
    OrthancServer orthanc{GetDicomLocalAE()};
    RealProgram program;
    ProgramControls controls{program};
    std::optional<PrivateCluster> cluster;
    Connection db;

    int patient = 0;
    int number = 0;
    QString storedName;
};

TEST_F(Journey, FromTheFirstStartToTheLogOut)
{
    startANewSite();
    registerThePatient();
    // A fatal failure leaves just the step it occurs in. These three steps contain such checks, so
    // the journey has to stop here rather than go on with values that were never read.
    ASSERT_NO_FATAL_FAILURE(importAndStoreAPicture());
    ASSERT_NO_FATAL_FAILURE(measureAnnotateAndSign());
    ASSERT_NO_FATAL_FAILURE(sendAPictureToTheServer());
    printTheSignedPicture();
    reportTheSignedPictures();
    logOut();
}

} // namespace
} // namespace orvand
