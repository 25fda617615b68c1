/*
 * Checks how a patient's data goes out to an XML file and comes back from one, and how a personal
 * number is matched to a patient. Most tests write a small file, import it and compare the
 * patient's stored values with those read before. The last two cover adding a patient when the
 * module starts and telling centuries apart.
 */
#include "shell/exchange/PatientExchange.h"
#include "core/patients/Patient.h"
#include "platform/files/Files.h"
#include "platform/text/Ansi.h"
#include "shell/exchange/PatientXml.h"
#include "support/shell/RunningModule.h"

namespace orvand {
namespace {

class PatientExchange : public ModuleTest {
protected:
    std::optional<int> import(const QString& items)
    {
        // The opening and closing tags differ in case on purpose, so every import through here
        // also needs a reader that ignores case in names.
        replaceFile(file, toAnsi(QString("<FORMS><kunder>" + items + "</Kunder></FORMS>")));
        return UpdatePatientFromXML(context, file);
    }

    // Gives the values in column order without their names, so two lists can be compared whole and
    // one value replaced by its position.
    QVariantList values(int patient)
    {
        QVariantList all;
        for (const Param& column : loadPatient(db, patient).value().row.toParams())
            all << column.value;
        return all;
    }

    const int karin = addPatient("Karin", "Åberg", "790315-9007", {{"PATSTATUS", 4}, {"ORT", "Uppsala"}});
    const QString karinsNumber = "<personnr value = '790315-9007'/>";
    const QString file = scratchFolder() + "/patient.xml";
};

TEST_F(PatientExchange, AnExportedFileComesBackWithOnlyTheEditedValueChanged)
{
    // Quotes, a line break, a false element, an entity and a bare ampersand must all come back as
    // plain text. If the value ended early, AKTIV could be read from inside the note.
    const QString hostile = "a\"/>\r\n<AKTIV value=\"F\"/> &quot; B&B 'x'";
    db.update("KUNDER", {{"NOTERINGAR", hostile}}, {{"PATIENTNR", karin}});
    QVariantList expected = values(karin);
    ASSERT_TRUE(ExportPatientToXML(context, karin, file));

    QByteArray bytes = readFile(file);
    EXPECT_TRUE(
        bytes.startsWith("<?xml version='1.0' encoding='us-ascii' ?>\r\n<!-- Ulvenor Data File -->\r\n"
                         "<FORMS>\r\n  <KUNDER>\r\n    <PATIENTNR value=\"1\"/>\r\n"));
    // The literal is split after \xC5 because the b and e that follow are hex digits and would be
    // taken into the escape. The single byte C5 is Å in the ANSI text.
    EXPECT_TRUE(bytes.contains("<EFTERNAMN value=\"\xC5"
                               "berg\"/>") &&
                bytes.contains("B&B") && bytes.contains("<FODELSEDAG value=\"1979-03-15\"/>"));
    // The patient number in the file becomes 99, yet the import must still find karin and keep her
    // own number, so the personal number decides who is updated.
    replaceFile(file, bytes.replace("Uppsala", "Lund").replace("NR value=\"1\"", "NR value=\"99\""));

    EXPECT_EQ(UpdatePatientFromXML(context, file), karin);
    expected[expected.indexOf("Uppsala")] = "Lund";
    EXPECT_EQ(values(karin), expected);
    EXPECT_FALSE(ExportPatientToXML(context, 99, file + "2") || QFile::exists(file + "2"));
}

TEST_F(PatientExchange, AnOldFileKeepsItsOtherSectionsButNoStaleValues)
{
    const QByteArray old = "<!-- mine -->\r\n<FORMS>\r\n  <A>\r\n  </A>\r\n  <KUNDER>\r\n"
                           "    <TEL1 value=\"1\"/>\r\n  </KUNDER>\r\n</FORMS>\r\n";
    // The KUNDER section is replaced as a whole: TEL1 disappears because it is not among the new
    // values, while the comment and section A stay as they were.
    EXPECT_EQ(writePatientXml({{"ORT", "Lund"}}, old),
              QByteArray(old).replace("TEL1 value=\"1", "ORT value=\"Lund"));
}

TEST_F(PatientExchange, AbsentItemsAndTheLockAreLeftAlone)
{
    lockPatient(karin);
    const QVariantList before = values(karin);
    EXPECT_EQ(import(karinsNumber + "<PATLOCKED value='F'/><UNKNOWN value='1'/>"), karin);
    EXPECT_FALSE(import("<ORT value='Lund'/>"));
    EXPECT_TRUE(prompts.texts().isEmpty());

    // One unreadable date refuses the whole import, so the valid ORT beside it must not be stored
    // either. The comparison at the end covers this and every import above it.
    EXPECT_FALSE(import(karinsNumber + "<ORT value='Lund'/><FODELSEDAG value='i går'/>"));
    EXPECT_TRUE(prompts.shown("Det gick inte att uppdatera/lägga till 790315-9007!"));
    context.user.userTypeIsReadOnly = true;
    EXPECT_FALSE(import(karinsNumber + "<ORT value='Lund'/>"));
    EXPECT_EQ(values(karin), before);
}

TEST_F(PatientExchange, TheHostsFileAddsAPatientUnlessTheSiteForbidsIt)
{
    context.startup.noAddPatients = true;
    EXPECT_FALSE(import("<PERSONNR value='121212-1212'/><EFTERNAMN value='von Ek'/>"));

    // The refused import has left its file on disk, and the starting module now gets that same
    // file as its input.
    data.GlobalXMLInputFile = file;
    data.GlobalPersonnr = "121212-1212";
    start();
    EXPECT_EQ(archive().patient().value().lastName, "von Ek");
}

TEST_F(PatientExchange, ANumberWithACenturyNeverFindsSomeoneOfAnotherCentury)
{
    const int child = addPatient("Ung", "Ek", "20121212-1212");
    // Both numbers share their last ten digits, but 1912 is not 2012, so the result is 0. Without
    // a century the same digits find the child.
    EXPECT_EQ(GetPatientNr(db, "191212121212"), 0);
    EXPECT_EQ(GetPatientNr(db, "1212121212"), child);
}

} // namespace
} // namespace orvand
