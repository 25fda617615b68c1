/*
 * Gives the helpers for texts, numbers, dates, file searches, address searches, input masks and
 * lists small fixed inputs and compares the results with literal answers. The texts, formats and
 * masks need nothing around them but a plain Qt widget. The file search works in a scratch folder,
 * and the address test first writes the setting that addressSearchUrl reads. The last test runs on
 * the database of the SiteTest fixture, into which it puts its own rows before it fills a combo
 * box from them.
 */
#include "core/lookups/PickLists.h"
#include "core/settings/Settings.h"
#include "core/util/AddressSearch.h"
#include "core/util/FileSearch.h"
#include "core/util/Formats.h"
#include "core/util/Texts.h"
#include "core/widgets/PictureMask.h"
#include "core/widgets/TUppfoljning.h"
#include "platform/files/Files.h"
#include "support/core/TestSite.h"
#include "support/core/Widgets.h"

#include <QRadioButton>

using namespace orvand;

TEST(Texts, FieldsFiltersAndEncodings)
{
    // Fields count from zero and are trimmed, so field 1 of "a; b ;c" is "b". One step past the
    // end, index 3 of three, gives an empty text, but index 5 gives the first field. Lists are
    // joined with '|' so that they fit the same table.
    const std::pair<QString, QString> cases[] = {
        {GetField("a; b ;c", 1, ';'), "b"},
        {GetField("a;b;c", 3, ';'), ""},
        {GetField("a;b;c", 5, ';'), "a"},
        {SplitString("a;;c;", ';').join('|'), "a||c"},
        {TextBefore("abc", "x"), ""},
        {RemoveInvalidChars("a\r\nb--c/\\"), "abc"},
        {ReplaceInvalidChars("a:\"b?", '_'), "a_\"b_"},
        {splitParameters("prog \"\"  /P\"von Ek\"x\tb").join('|'), "prog|/Pvon Ekx|b"},
        {UrlEncodeSearch("Åsa Ö+%"), "%C5sa+%D6%2B%25"},
        {UrlEncodeUtf8("Ú a\u00AD"), "%c3%9a a\u00AD"},
        {formatDecimal(100.0), "100"},
        {formatDecimal(-0.001, 2), "0"},
        {formatFixed(1.5, 2), "1,50"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);

    // These are the 128 codes beyond ASCII. iconv decodes them independently of the program, and
    // StringToOem must lead each one back to its byte.
    QByteArray upperHalf;
    for (int code = 128; code < 256; ++code)
        upperHalf += char(code);
    EXPECT_EQ(StringToOem(QString::fromUtf8(runTool("iconv", {"-f", "CP850", "-t", "UTF-8"}, upperHalf))),
              upperHalf);
}

TEST(Formats, NumbersColoursAndStamps)
{
    EXPECT_EQ(parseDecimal("1,25"), 1.25);
    EXPECT_FALSE(parseDecimal("inf"));
    EXPECT_EQ(parseInt("$8080FF"), 0x8080FF);
    // The number lies beyond 32 bits, and must be refused rather than wrapped round to another.
    EXPECT_FALSE(parseInt("99999999999"));
    // Red lies in the lowest byte: 0xE6 is blue 230, 0xCA green 202 and 0xFF red 255.
    EXPECT_EQ(colorFromStored(0xE6CAFF), QColor(255, 202, 230));
    EXPECT_EQ(storedColor(QColor(255, 202, 230)), 0xE6CAFF);

    // A set drops duplicates, so its size shows that 500 stamps for one and the same second all
    // differ.
    QSet<QString> stamps;
    for (int count = 0; count < 500; ++count)
        stamps << DateTimeToStampString({QDate(2024, 5, 9), QTime(14, 0, 7)});
    EXPECT_EQ(stamps.size(), 500);
    EXPECT_TRUE(stamps.begin()->startsWith("2024.5.9.14.0.7."));
}

TEST(FileSearch, FindsBelowAFolderButDeletesOnlyInIt)
{
    const QString folder = scratchFolder();
    makeFolder(folder + "/z");
    // The link leads back to its own parent, so a search that followed it would go round or count
    // files twice.
    QFile::link(folder, folder + "/z/loop");
    for (const char* name : {"/a.TMB", "/.b.tmb", "/c.jpg", "/z/d.tmb"})
        replaceFile(folder + name, "x");
    // The three are a.TMB, .b.tmb and z/d.tmb: case does not matter, and hidden files and
    // subfolders count.
    EXPECT_EQ(FindFiles(folder + '/', "*.tmb").size(), 3);
    DeleteFilesByMask(folder, "*.tmb");
    EXPECT_EQ(FindFiles(folder), (QStringList{folder + "/z/d.tmb", folder + "/c.jpg"}));
}

TEST(AddressSearch, PatientDataCannotChangeTheAddress)
{
    WriteSetting("Miscellaneous", "AddressSearchURL",
                 "https://example.org/s?who=%SearchName%&where=%searchadress%");
    // The name holds the other placeholder as plain text. Its percent signs must come out as %25
    // and not be replaced by the address. Å becomes the single byte C5, as in Latin-1.
    EXPECT_EQ(addressSearchUrl("Åberg&x=%searchadress%", "Gatan 1#").toEncoded(),
              "https://example.org/s?who=%C5berg%26x%3D%25searchadress%25&where=Gatan+1%23");
}

TEST(PictureMask, ShapesWhatIsTyped)
{
    // Here # is a digit, & a letter made upper case, brackets hold what may be left out and braces
    // hold alternatives. For "191212121212" the eight digit places fill up first, so the dash is
    // put in before the ninth digit.
    const QString personalNumber = "#[#][#][#][#][#][#][#]-[#,&][#,&][#][#,&]";
    const std::tuple<QString, QString, QString, bool> cases[] = {
        {personalNumber, "191212121212", "19121212-1212", true},
        {personalNumber, "121212-tf12x", "121212-TF12", true},
        {personalNumber, "x1212", "1212", false},
        {"### ##", "123456", "123 45", true},
        {"{M,K}", "xk", "K", true},
        {"&*?", "åsa1", "Åsa", true},
        {"*3#;#!", "123a", "123#A", true},
        {"*{[#]}[,", "12a", "12", true},
        {"*999{*999#}", "too large", "too large", true},
    };
    QWidget window;
    auto* edit = new QLineEdit(&window);
    edit->setObjectName("edit");
    // One field serves all cases, so a new mask has to displace the one before it.
    for (const auto& [mask, typed, shown, complete] : cases) {
        setPictureMask(edit, mask);
        typeInto(window, "edit", typed);
        EXPECT_EQ(edit->text(), shown);
        EXPECT_EQ(edit->hasAcceptableInput(), complete) << typed.toStdString();
    }

    setPictureMask(edit, "### ##");
    edit->setText("123 45");
    // Backspace leaves "23 45", which does not fit the mask. It must stay as it is, so that the 9
    // can fill the gap.
    edit->setCursorPosition(1);
    edit->backspace();
    edit->insert("9");
    EXPECT_EQ(edit->text(), "923 45");
    // Typing supplies the space of the mask, but matches() wants it to be there already.
    EXPECT_FALSE(PictureMask("### ##").matches("12345"));
}

TEST(FilterBox, GivesItsTicksAndDisablesThemWhenOff)
{
    TUppfoljning box("Bildkategorier");
    box.setValues({"Bitewing", "Foto"});
    box.checkList().item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(box.tickedValues(), QStringList{"Foto"});
    EXPECT_EQ(box.AndOr(), "OR");
    box.findChild<QRadioButton*>()->click();
    EXPECT_EQ(box.AndOr(), "AND");
    box.setChecked(false);
    EXPECT_FALSE(box.checkList().isEnabled());
}

using PickLists = SiteTest;

TEST_F(PickLists, OfferTheActiveValuesAndKeepWhatIsShown)
{
    db.insert(
        "DROPDOWNDATA",
        {{"LOPNR", 90}, {"GRUPPNAMN", "Sida"}, {"DATATYP", 0}, {"DROPDOWNTYP", 2}, {"DEFVALUELOPNR", 3}});
    db.execute("INSERT INTO DROPDOWNVALUES (GROUPLOPNR, LOPNR, DROPDOWNTEXT, AKTIV) "
               "VALUES (90, 1, 'Höger', 'T'), (90, 2, 'Gammal', 'F'), (90, 3, 'Vänster', 'T')");
    QComboBox combo;
    SetupDropDownCombo(db, combo, 90);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentText(), "Vänster");
    EXPECT_EQ(GetDropDownDefault(db, 90), "Vänster");

    // "Gammal" is inactive and thus not in the list, so the box must be editable to show it.
    // Filling the box again must keep that text instead of going back to the default.
    combo.setEditable(true);
    combo.setEditText("Gammal");
    SetupDropDownCombo(db, combo, 90);
    EXPECT_FALSE(combo.isEditable());
    EXPECT_EQ(combo.currentText(), "Gammal");
    db.execute("UPDATE DICOMMODALITIES SET SOPCLASSUID = 2 WHERE MODALITY = 'IO'");
    EXPECT_EQ(GetDefaultSOPClassName(db, "IO"),
              db.text("SELECT SOPCLASSNAME FROM DICOMSOPCLASSES WHERE LOPNR = 2"));
    // Pasted into the query as it stands, this text would make the condition true for any row and
    // yield a name.
    EXPECT_EQ(GetDefaultSOPClassName(db, "' OR '1'='1"), "");
}
