/*
 * Exercises a picture record backed by a file and the window in which a user signs pictures. The
 * record tests put files in a scratch folder, ask the record for its icon or graphic and then
 * store it, because reading and storing share one loaded picture. The signing tests set a stored
 * code hash on the site's user and drive the real window with scripted prompts, so the text of a
 * prompt is what tells a refusal apart from an acceptance.
 */
#include "core/credentials/Credential.h"
#include "core/credentials/WrongTries.h"
#include "imaging/codecs/PictureFiles.h"
#include "records/images/PictureFileImageData.h"
#include "records/images/Placeholders.h"
#include "records/signing/TfrmBildSignering.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/Widgets.h"
#include "support/records/PictureSite.h"

#include <QFile>

#include <gmock/gmock.h>

namespace orvand {
namespace {

TEST(PictureFileImageData, AMissingFileDrawsAPlaceholderThatIsNeverStored)
{
    ScriptedPrompts prompts;
    PictureFileImageData record;
    record.loadedfilename = scratchFolder() + "/gone.png";
    EXPECT_EQ(record.GetIconGraphic().size(), QSize(105, 92));
    EXPECT_EQ(record.GetGraphic().size(), QSize(450, 400));
    EXPECT_TRUE(isPlaceholder(record.GetGraphic32().convertToFormat(QImage::Format_RGB32)));

    QString error;
    // Handing the placeholder back as the picture must not make it storable, or a lost file would
    // be replaced by the drawing that stands in for it.
    record.setPicture(record.GetGraphic());
    EXPECT_FALSE(record.Store(false, error));
    EXPECT_TRUE(prompts.shown("Det gick inte att spara bilden!"));
    EXPECT_FALSE(QFile::exists(record.loadedfilename));
}

TEST(PictureFileImageData, TheIconDropsThePictureButStoringBringsItBack)
{
    const QString folder = scratchFolder();
    SaveGraphicFile(plainPicture(Qt::red, {680, 340}), folder + "/a.png");
    SaveGraphicFile(plainPicture(Qt::red, {170, 20}), folder + "/thumbnail.jpg");
    PictureFileImageData record;
    record.LoadFromFile(folder + "/a.png");
    // The icon is scaled from the picture here: 680x340 divided by four gives 170x85.
    EXPECT_EQ(record.GetIconGraphic().size(), QSize(170, 85));
    // The thumbnail has other proportions than the picture, so a height of 20 instead of 85 proves
    // that the icon came from this file.
    record.thumbfilename = folder + "/thumbnail.jpg";
    EXPECT_EQ(record.GetIconGraphic().size(), QSize(170, 20));
    EXPECT_FALSE(record.isLoaded());

    QString error;
    EXPECT_TRUE(record.Store(true, error));
    EXPECT_EQ(LoadGraphicFile(folder + "/a.png").size(), QSize(680, 340));
}

class SignatureWindow : public SiteTest {
protected:
    /// What the window said, empty when it accepted.
    QString sign(const QString& typed)
    {
        ScriptedPrompts prompts;
        TfrmBildSignering window(context);
        typeInto(window, "signfield", typed);
        click(window, "okButton");
        // A window that closes must have said nothing, and one that refuses must have said why.
        EXPECT_EQ(window.result() == QDialog::Accepted, prompts.texts().isEmpty());
        return prompts.lastText();
    }
};

TEST_F(SignatureWindow, AcceptsOnlyTheUsersOwnCode)
{
    const QString code = Credential::hash("abc");
    // Typing the stored hash itself is refused, and a user without a code cannot sign by leaving
    // the field empty. Complaints are cut to eight characters for the comparison.
    const std::tuple<QString, QString, QString> cases[] = {
        {code, "abc", ""}, {code, "ABC", "Felaktig"}, {code, code, "Felaktig"}, {"", "", "Ingen si"}};
    for (const auto& [stored, typed, complaint] : cases) {
        context.user.Signeringskod = stored;
        EXPECT_EQ(sign(typed).left(8), complaint);
    }
}

TEST_F(SignatureWindow, WrongCodesMakeTheNextTriesWaitAsWrongPasswordsDo)
{
    context.user.Signeringskod = Credential::hash("abc");
    EXPECT_EQ(sign("fel"), "Felaktig signeringskod!");
    sign("fel");
    EXPECT_THAT(sign("fel").toStdString(), testing::EndsWith("kan göras om 5 sekunder."));
    // During the wait even the right code is turned down.
    EXPECT_THAT(sign("abc").toStdString(),
                testing::StartsWith("För många felaktiga lösenord för användaren. Vänta"));
    // The log-in of the same user is braked apart.
    EXPECT_EQ(claimSecretTry(db, SecretCheck::LogIn, userName).secondsToWait, 0);

    // Moving the stored time back ends the wait without the test having to sleep.
    db.execute("UPDATE INLOGGNINGSFORSOK SET NEXTTRY = NEXTTRY - interval '6 minutes'");
    EXPECT_EQ(sign("abc"), "");
    EXPECT_EQ(sign("fel"), "Felaktig signeringskod!");
}

} // namespace
} // namespace orvand
