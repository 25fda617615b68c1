/*
 * Exercises the text protocol spoken with Digora over the clipboard, first as plain parsing and
 * formatting, then as whole exchanges in which the test plays Digora. The fixture waits for a
 * command from the import on the clipboard and answers by setting text of its own there. An
 * exchange runs from a picture list through a choice in a window to one export command per chosen
 * picture. A picture ends with a written file, an error reply or silence, and only then is the
 * next one asked for.
 */
#include "acquisition/digora/DigoraImport.h"
#include "core/util/Texts.h"
#include "platform/files/Files.h"
#include "support/acquisition/CaptureSite.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>

namespace orvand {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Kind = DigoraReply::Kind;

const QString kTwoPictures =
    "$$DFWOUT$$0\r\nIMGCNT 2\r\nIMGNUM 7\r\nTIMEST 2024-01-02 10:00\r\nimgnum\t12\r\nTIMEST\t2024-03-04\r\n";

TEST(DigoraProtocol, Replies)
{
    // In the case with IMGCNT 9 the count is not held against the entries: "../1" is no number and
    // goes together with its time a, and 3 has no time, which leaves only 2 with b. kTwoPictures
    // names 7 first, yet 12, with the later time, is expected first.
    const struct {
        QString text;
        DigoraReply reply;
    } cases[] = {
        {"$$DFWIN$$ INFO", {}},
        {"$$DFWOUT$$0", {Kind::Success}},
        {"$$DFWOUT$$987\r\n",
         {Kind::Error, {}, "987\tPatientLocked\tPatient locked from some other workstation"}},
        {"$$DFWOUT$$98", {Kind::Error, {}, "98"}},
        {kTwoPictures, {Kind::PictureList, {{"12", "2024-03-04"}, {"7", "2024-01-02 10:00"}}}},
        {"$$DFWOUT$$0 IMGCNT 9\nIMGNUM ../1\nTIMEST a\nIMGNUM 2\nTIMEST b\nIMGNUM 3",
         {Kind::PictureList, {{"2", "b"}}}},
        {"$$DFWOUT$$IMGCNT -1\nIMGNUM 1\nTIMEST a", {Kind::PictureList}},
        {"$$DFWOUT$$IMGCNT", {Kind::PictureList}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        const DigoraReply reply = parseDigoraReply(text);
        EXPECT_EQ(reply.kind, expected.kind);
        EXPECT_EQ(reply.pictures, expected.pictures);
        EXPECT_EQ(reply.error, expected.error);
    }
}

TEST(DigoraProtocol, NoValueCanEndItsArgument)
{
    EXPECT_EQ(digoraListRequest(digoraPatientCode("1970\"01-01\r\n&")), R"($$DFWIN$$ INFO -c"19700101")");
    EXPECT_EQ(digoraExportRequest("1", {"7 -x", "a\" -f\"b\n"}, "/t/å.bmp"),
              R"($$DFWIN$$ EXPORT_IMG -c"1" -i7 -f"/t/å.bmp" -t"a -fb")");
}

class DigoraTest : public CaptureSite {
protected:
    /// The words of the next command, as Digora would read them.
    QStringList nextCommand()
    {
        // Replies start with $$DFWOUT$$, so the test's own last answer is never taken for the next
        // command.
        EXPECT_TRUE(eventually([&] { return clipboard.text().startsWith("$$DFWIN$$"); }));
        return splitParameters(clipboard.text());
    }

    void chooseBothFromList()
    {
        clipboard.setText(kTwoPictures);
        ASSERT_TRUE(eventually([&] { return archive.panel()->findChild<QListWidget*>("digoraPictures"); }));
        auto& list = child<QListWidget>(*archive.panel(), "digoraPictures");
        EXPECT_EQ(list.item(0)->text(), "Bildnummer: 12 Datum: 2024-03-04");
        EXPECT_EQ(clipboard.text(), " ");
        list.selectAll();
        click(*list.window(), "okButton");
    }

    QClipboard& clipboard = *QGuiApplication::clipboard();
};

TEST_F(DigoraTest, AListAndItsPicturesStayWithThePatientTheyWereAskedFor)
{
    DigoraImport digora(intake, 600000);
    digora.requestList();
    // Word 2 is the -c argument with the patient code. It is kept from before the switch to the
    // other patient, to be compared with the later export command.
    const QString code = nextCommand().value(2);
    open(other);
    chooseBothFromList();

    // An error ends the first picture at once, and the second is asked for.
    EXPECT_EQ(nextCommand().value(3), "-i12");
    clipboard.setText("$$DFWOUT$$979");
    const QStringList command = nextCommand();
    EXPECT_TRUE(prompts.shown("ImageNotFound"));
    ASSERT_EQ(command.mid(2, 2), QStringList({code, "-i7"}));

    // An empty file is not a finished one, however long it stays so.
    const QString file = command[4].mid(2);
    // Drops the ImageNotFound message, so that the check for silence below sees only what the
    // empty file causes.
    prompts.clear();
    replaceFile(file, "");
    clipboard.setText("$$DFWOUT$$0");
    const QDeadlineTimer fewChecks(900);
    ASSERT_TRUE(eventually([&] { return fewChecks.hasExpired(); }));
    EXPECT_THAT(prompts.texts(), IsEmpty());

    writePlainPicture(file);
    ASSERT_TRUE(eventually([&] { return prompts.shown("annan patient"); }));
    EXPECT_THAT(redNames(), IsEmpty());
    open(patient);
    EXPECT_THAT(redNames(), ElementsAre("Bild_från_Digora_7.bmp"));
}

TEST_F(DigoraTest, SilenceEndsEachPictureAndAnUnsavedFileIsLeftAlone)
{
    const QString unsaved = temporaryFolder() + "/Bild_från_Digora_12.bmp";
    replaceFile(unsaved, "not stored yet");
    // The limit of 1 runs out before any answer, whereas the test above passes 600000 to keep
    // silence out of play.
    DigoraImport digora(intake, 1);
    chooseBothFromList();
    ASSERT_TRUE(eventually([&] { return prompts.texts().size() == 2; }));
    EXPECT_TRUE(prompts.texts()[0].startsWith("Hittade inte den exporterade filen "));
    EXPECT_EQ(readFile(unsaved), "not stored yet");
    EXPECT_THAT(redNames(), IsEmpty());
}

} // namespace
} // namespace orvand
