#include "core/credentials/Credential.h"
#include "imaging/codecs/PictureFiles.h"
#include "records/images/PictureFileImageData.h"
#include "records/images/Placeholders.h"
#include "records/signing/TfrmBildSignering.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/Widgets.h"
#include "support/records/PictureSite.h"

#include <QFile>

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
    EXPECT_EQ(record.GetIconGraphic().size(), QSize(170, 85));
    record.thumbfilename = folder + "/thumbnail.jpg";
    EXPECT_EQ(record.GetIconGraphic().size(), QSize(170, 20));
    EXPECT_FALSE(record.isLoaded());

    QString error;
    EXPECT_TRUE(record.Store(true, error));
    EXPECT_EQ(LoadGraphicFile(folder + "/a.png").size(), QSize(680, 340));
}

TEST(SignatureWindow, AcceptsOnlyTheUsersOwnCode)
{
    const QString code = Credential::hash("abc");
    const std::tuple<QString, QString, QString> cases[] = {
        {code, "abc", ""}, {code, "ABC", "Felaktig"}, {code, code, "Felaktig"}, {"", "", "Ingen si"}};
    for (const auto& [stored, typed, complaint] : cases) {
        ScriptedPrompts prompts;
        TfrmBildSignering window(stored);
        typeInto(window, "signfield", typed);
        click(window, "okButton");
        EXPECT_EQ(window.result() == QDialog::Accepted, complaint.isEmpty());
        EXPECT_EQ(prompts.lastText().left(8), complaint);
    }
}

} // namespace
} // namespace orvand
