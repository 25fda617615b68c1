/*
 * Runs the HTML export and the save-to-folder command, then inspects what reaches the outbox: file
 * names, links, text, permissions, image formats and DICOM validity. The first fixture prepares a
 * patient and answers the folder question, so a test builds a list of items, calls a command and
 * reads the files back. A command that runs again in the same test gets its folder answer anew.
 * The second fixture stores pictures through intake first, so that an exported object can be
 * compared with the stored one.
 */
#include "acquisition/dicom/DicomIntake.h"
#include "acquisition/intake/Intake.h"
#include "core/patients/Patient.h"
#include "core/settings/Settings.h"
#include "output/OutputCommands.h"
#include "platform/files/Files.h"
#include "platform/text/Ansi.h"
#include "records/dicom/DicomImageData.h"
#include "records/dicom/ObjectCompletion.h"
#include "records/manager/TDicomImageManager.h"
#include "support/archive/ArchiveFixture.h"
#include "support/output/OutputSite.h"

#include <QDir>
#include <QRegularExpression>

#include <gmock/gmock.h>

namespace orvand {
namespace {

class Export : public OutputSite {
public:
    Export()
    {
        // Named pages are searched for these values and anonymous ones for their absence. The
        // birth date also turns up in the anonymous file names, as "Anonym_1912-12-12_".
        db.update(
            "KUNDER",
            {{"PERSONNR", "121212-1212"}, {"FODELSEDAG", QDate(1912, 12, 12)}, {"ADRESS", "Storgatan 1"}},
            {{"PATIENTNR", patient}});
        prompts.choose(outbox);
    }

    QString page(const QString& name) { return fromAnsi(readFile(outbox + name)); }

    /// The files that the page links to: previous, next, picture, thumbnail.
    QStringList links(const QString& name)
    {
        // Each target is resolved against the page's own URL and reduced to a decoded file name,
        // so an escaped link compares equal to the name on disk. The order is that of the page,
        // which the tests rely on.
        QStringList found;
        for (const auto& match : QRegularExpression("(?:href|src)=\"([^\"]*)\"").globalMatch(page(name)))
            found << QUrl::fromLocalFile(outbox + name).resolved(QUrl(match.captured(1))).fileName();
        return found;
    }

    QByteArray identify(const QString& name)
    {
        // Gives format and width, as "JPEG 400". The format is read from the file's content, so a
        // wrong extension cannot hide a picture that was not converted.
        return runTool("identify", {"-format", "%m %w", outbox + name});
    }
};

TEST_F(Export, PagesAreChainedPastPicturesThatCannotBeHad)
{
    // Four pictures numbered 1 to 4. The second is deleted and the third damaged below, which
    // leaves two pages with a picture and a thumbnail each: 2 * 3 = 6 files.
    const OutputItems items{fileItem(Qt::red, ".jpg"), fileItem(), fileItem(),
                            fileItem(Qt::blue, ".bmp", {1, 2})};
    QFile::remove(items[1].path);
    replaceFile(items[2].path, "damaged");
    db.insert("PATREG", {{"PATIENTNR", patient}, {"LOPNR", 1}, {"ORTODONTIST", 1}});
    // Held during the export, so that the mode 0600 expected below has to come from the export and
    // not from a strict umask.
    const PermissiveUmask umask;
    ExportToHtml(context, items, false);

    const QString first = "Karin Åberg_121212-1212_4711_1";
    // Pictures that drop out do not renumber the rest: the second page is still number 4.
    const QString last = "Karin Åberg_121212-1212_4711_4";
    EXPECT_EQ(filesIn(outbox).size(), 6);
    // At either end of the chain the missing neighbour is replaced by a link to the page itself,
    // while the label for that direction is left out.
    EXPECT_EQ(links(first + ".htm"),
              (QStringList{first + ".htm", last + ".htm", first + ".jpg", first + "_tmb.jpg"}));
    EXPECT_EQ(links(last + ".htm").mid(0, 2), (QStringList{first + ".htm", last + ".htm"}));
    EXPECT_FALSE(page(first + ".htm").contains("FÖREGÅENDE"));
    EXPECT_FALSE(page(last + ".htm").contains("NÄSTA"));
    for (const QString& text :
         QStringList{"Storgatan 1", userFullName, "Bilden tagen: 2024-05-06\r\nOriginalbildnamn: 4711_4.bmp",
                     "a &lt; b", categoryName(1) + "\r\n" + categoryName(2), "<title>Orvand bildbank</title>",
                     "Powered by Orvand"})
        EXPECT_TRUE(page(last + ".htm").contains(text)) << qPrintable(text);

    // A JPEG goes out byte for byte, whereas the BMP is converted.
    EXPECT_EQ(readFile(outbox + first + ".jpg"), readFile(items[0].path));
    EXPECT_EQ(identify(last + ".jpg"), "JPEG 400");
    EXPECT_EQ(identify(last + "_tmb.jpg"), "JPEG 300");
    // The book names the patient on every page and is made for the user alone.
    for (const QString& name : filesIn(outbox))
        EXPECT_EQ(modeOf(outbox + name), 0600u) << name.toStdString();
    // Two pictures failed, but the user gets a single message.
    EXPECT_EQ(prompts.texts().size(), 1);
    EXPECT_EQ(opened.folders.size(), 1);
    EXPECT_EQ(ReadSetting("HTMLExport", "Lastdir"), outbox);
}

TEST_F(Export, ANameCanBeNeitherMarkupNorAPath)
{
    // The name combines a path step, markup, braces, a letter that the page's character set lacks,
    // and "#" and "%", which have a meaning of their own in a URL.
    db.update("KUNDER", {{"F_RNAMN", "../<b>{phone}"}, {"EFTERNAMN", "Łuk #1%"}}, {{"PATIENTNR", patient}});
    // The same item twice: six files are still expected, so the second copy must not overwrite the
    // first.
    ExportToHtml(context, OutputItems(2, fileItem()), false);

    ASSERT_EQ(filesIn(outbox).size(), 6);
    const QString name = filesIn(outbox).filter(".htm").first();
    // The letter U+0141 comes out as its decimal reference, 321. The braces stay as they are, so
    // the name is not taken for a placeholder.
    EXPECT_TRUE(page(name).contains("../&lt;b&gt;{phone} &#321;uk #1%"));
    for (const QString& link : links(name))
        EXPECT_TRUE(QFile::exists(outbox + link)) << qPrintable(link);
}

TEST_F(Export, OnlyPagesWithPersonalDataListTheAttributes)
{
    const OutputItems items{dicomItem(), fileItem()};
    items[0].record->SetDcmValue(tags::PatientName, "Åberg^Karin");
    // Exactly 64 one-byte characters, the lowest length at which the page gives a note in place of
    // the value.
    items[0].record->SetDcmValue(tags::ImageComments, QString(64, 'k'));
    ExportToHtml(context, items, true);

    ASSERT_EQ(filesIn(outbox).size(), 6);
    // Goes through the pictures and thumbnails too, not just the pages.
    for (const QString& name : filesIn(outbox)) {
        EXPECT_TRUE(name.startsWith("Anonym_1912-12-12_"));
        for (const char* secret : {"Karin", "121212-1212", "Storgatan", "DICOM-Tags"})
            EXPECT_FALSE(page(name).contains(secret)) << secret;
    }

    prompts.choose(outbox);
    ExportToHtml(context, items, false);
    // The anonymous files are still in the outbox, so the page is fetched by its full name. For a
    // DICOM object the UID stands where a file has its patient and picture number.
    const QString named = page("Karin Åberg_121212-1212_" + TestObject().uid() + ".htm");
    EXPECT_TRUE(named.contains(" - Åberg^Karin"));
    EXPECT_TRUE(named.contains("Comments - Value &gt;= 64 bytes"));
    EXPECT_FALSE(named.contains(QRegularExpression("Pixel ?Data")));
}

TEST_F(Export, SavedFilesAreNamedByCategoryAndLeaveOtherFilesAlone)
{
    // The slash cannot be part of a file name and becomes "_" in the copy.
    db.update("PATBILDKATEGORI", {{"KATEGORI", "ÖK/UK"}}, {{"KATNR", 2}});
    // The missing file stands in the middle, which shows that the run goes on after a failure. The
    // last item has no patient, number or category, hence "ny_.png" with nothing after the
    // underscore.
    const OutputItems items{
        fileItem(Qt::red, ".png", {1, 2}), {.path = inbox + "gone.png"}, {.path = pictureFile("ny.png")}};
    replaceFile(outbox + "4711_1.png", "somebody else's");
    SaveToFolder(context, items);

    const QString copy = "4711_1_" + categoryName(1) + " - ÖK_UK.png";
    EXPECT_EQ(filesIn(outbox), (QStringList{"4711_1.png", copy, "ny_.png"}));
    EXPECT_EQ(readFile(outbox + copy), readFile(items[0].path));
    EXPECT_EQ(readFile(outbox + "4711_1.png"), "somebody else's");
    EXPECT_EQ(prompts.texts(), QStringList{"Det gick inte att kopiera filen " + items[1].path + " till " +
                                           outbox + "gone_.png!"});
}

TEST_F(Export, DicomObjectsAreSavedWholeAndAFailedFetchIsReported)
{
    // The failing object comes first and must not stop the last one. The plain picture between
    // them leaves no file in the outbox.
    const OutputItems items{lostDicomItem(), fileItem(), dicomItem()};
    const QString file = TestObject().uid() + ".dcm";
    // Yes asks for the deflated syntax, No for implicit little endian. The "]" that dcmdump prints
    // after the UID is part of the second text, because the bare UID is also the beginning of
    // longer ones.
    for (const auto& [answer, syntax] :
         {std::pair{Answer::Yes, "1.2.840.10008.1.2.1.99"}, {Answer::No, "1.2.840.10008.1.2]"}}) {
        // Without this the error of the first round would be counted again in the second.
        prompts.clear();
        prompts.choose(outbox);
        prompts.answer(answer);
        SaveToFolder(context, items);
        EXPECT_EQ(filesIn(outbox), QStringList{file});
        EXPECT_TRUE(runTool("dcmdump", {"-Un", "+P", "0002,0010", outbox + file}).contains(syntax));
        EXPECT_EQ(pixelsByGdcm(outbox + file), TestObject().make()->GetBytes(tags::PixelData));
        EXPECT_EQ(prompts.errors().filter("Det gick inte att spara till mapp!").size(), 1);
    }
}

TEST_F(Export, OurDicomObjectsStayValidInEitherSyntaxAndOthersAsTheyCame)
{
    const DicomDataSetPtr ours =
        TestObject{.instance = 2, .modality = "XC", .bits = 24, .sopClass = "1.2.840.10008.5.1.4.1.1.77.1.4"}
            .make();
    // Only this object is completed for its class; the foreign one must come out with exactly the
    // attributes it has now.
    completeForClass(*ours);
    const DicomDataSetPtr foreign = TestObject{.instance = 3}.make();
    // Flattens an object to one text per attribute, so that a failed comparison shows which value
    // differs.
    const auto attributes = [](const DicomDataSet& object) {
        QStringList texts;
        for (const DicomAttribute& attribute : object.GetAllAttributes())
            texts << QString("%1,%2=%3")
                         .arg(attribute.tag.group)
                         .arg(attribute.tag.element)
                         .arg(attribute.value);
        return texts;
    };
    const OutputItems items{
        {.record = std::make_shared<DicomImageData>(nullptr, ours), .patient = patient},
        {.record = std::make_shared<DicomImageData>(nullptr, foreign), .patient = patient}};
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        prompts.choose(outbox);
        prompts.answer(answer);
        SaveToFolder(context, items);
        EXPECT_THAT(iodErrors(outbox + ours->GetText(tags::SOPInstanceUID) + ".dcm"), testing::IsEmpty());
        const QString other = outbox + foreign->GetText(tags::SOPInstanceUID) + ".dcm";
        EXPECT_EQ(attributes(*DicomDataSet::LoadFromFile(other)), attributes(*foreign));
        EXPECT_EQ(pixelsByGdcm(other), foreign->GetBytes(tags::PixelData));
    }
}

/// Objects as intake stores them from a new picture, in the patient's folder.
class ExportOfStoredObjects : public ArchiveFixture {
protected:
    ExportOfStoredObjects()
    {
        archive.updateActivePatient(patient, false);
        // The base fixture of this class is another one, so the outbox has to be made here before
        // it can be chosen.
        makeFolder(outbox);
    }

    // Files a fresh red picture under the given modality and class. The result can be empty, so
    // callers check it before use.
    DicomRecord stored(const DicomFiling& filing)
    {
        const QString file = writePlainPicture(scratchFolder() + "/new.png", Qt::red);
        return dicom.createDicomThumbNail({.patient = patient, .path = file, .eraseSource = true}, filing)
            .stored;
    }

    Intake intake{archive};
    TDicomImageManager manager{context};
    // Built from the two members above, so it must be declared after them.
    DicomIntake dicom{intake, manager};
    const QString outbox = scratchFolder() + "/out/";
};

TEST_F(ExportOfStoredObjects, APhotographAndAnIntraOralXRayLeaveAsValidAsTheyWereStored)
{
    for (const DicomFiling& filing :
         {DicomFiling{.modality = "XC", .sopclass = "VL Photographic Image Storage"},
          DicomFiling{.modality = "IO", .sopclass = "Digi Intra Oral Pres Image Storage"}}) {
        SCOPED_TRACE(filing.sopclass.toStdString());
        const DicomRecord record = stored(filing);
        ASSERT_TRUE(record) << prompts.lastText().toStdString();
        // The errors of the stored file are the yardstick: the export may neither add nor remove
        // any, in either syntax.
        const QStringList errors = iodErrors(record->GetLocation());
        // Only an intra-oral X-ray lacks anything: what a plain picture cannot tell of it.
        EXPECT_EQ(errors.isEmpty(), filing.modality == "XC");
        for (const Answer deflate : {Answer::Yes, Answer::No}) {
            prompts.choose(outbox);
            prompts.answer(deflate);
            SaveToFolder(context, {{.record = record, .patient = patient}});
            EXPECT_EQ(iodErrors(outbox + record->text(tags::SOPInstanceUID) + ".dcm"), errors);
        }
    }
}

} // namespace
} // namespace orvand
