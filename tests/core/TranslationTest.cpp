/*
 * Checks translation through a language file of text;translation lines, from single look-ups to a
 * whole window. A test writes the file and loads it with use(), then asks for texts; an unknown
 * text comes back unchanged and may be appended to the file, whereupon a listener is told. File,
 * listener and enabled state are shared by the whole process, so the fixture resets them.
 */
#include "core/translation/Translation.h"

#include "core/forms/Forms.h"
#include "core/prompts/Prompts.h"
#include "platform/files/Files.h"
#include "support/core/ScriptedPrompts.h"
#include "support/platform/Testing.h"

#include <QDateEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace orvand;

namespace {

class Translation : public testing::Test {
protected:
    // A listener may capture a test's local variables by reference, so it must not outlive the
    // test.
    ~Translation() override
    {
        setTranslationEnabled(false);
        setLanguageFileListener({});
    }

    // Translation is switched on only if the file could be loaded.
    void use(const QByteArray& content)
    {
        replaceFile(file, content);
        setTranslationEnabled(LoadLanguageFile(file));
    }

    const QString file = scratchFolder() + "/language.txt";
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(Translation, FindsExactEntriesAfterTheFirstLine)
{
    // The first semicolon divides a line, so the rest may contain more. Of two entries for Spara
    // the first counts. The file is in a one-byte encoding, where C5 is Å, and a lone carriage
    // return is a line break within a text.
    use("Rubrik;Heading\r\nSpara;Save; now\r\nSpara;Second\r\n\xC5ngra\r\rNu;Undo\r\rNow\r\nSist;Last");
    // Rubrik stays as it is because the first line is no entry. Sist is asked for again after two
    // unknown texts, and must still be found.
    const std::pair<QString, QString> cases[] = {{"Spara", "Save; now"}, {"Ångra\r\rNu", "Undo\r\rNow"},
                                                 {"Sist", "Last"},       {"spara", "spara"},
                                                 {"Rubrik", "Rubrik"},   {"Sist", "Last"}};
    for (const auto& [text, translation] : cases)
        EXPECT_EQ(TranslateText(text), translation);
}

TEST_F(Translation, AppendsANewTextOnceAndTellsTheHost)
{
    use("\r\nSist;Last");
    int notices = 0;
    setLanguageFileListener([&] { return ++notices > 0; });
    for (int round = 0; round < 2; ++round) {
        // Numbers, a lone sign and the empty text are never added. The other four are, once each
        // despite two rounds, which gives four notices.
        for (const QString text : {"42", "-7", "$FF", "(", "", "A", "två\nrader", "a;b", "α"})
            EXPECT_EQ(TranslateText(text), text);
    }
    // The unfinished last line is closed before anything is appended, line feeds become carriage
    // returns, and α, which the encoding lacks, is written as a question mark.
    EXPECT_EQ(readFile(file), "\r\nSist;Last\r\nA;A\r\ntv\xE5\rrader;tv\xE5\rrader\r\na;b;a;b\r\n?;?\r\n");
    EXPECT_EQ(notices, 4);

    setTranslationEnabled(false);
    EXPECT_EQ(TranslateText("Sist"), "Sist");
}

TEST_F(Translation, ReportsARefusingHostAndALostFile)
{
    use("\r\nDet gick inte att uppdatera huvudprogrammet!;No host\r\n");
    setLanguageFileListener([] { return false; });
    TranslateText("Ny");
    QFile::remove(file);
    EXPECT_EQ(TranslateText("Ett"), "Ett");
    EXPECT_EQ(TranslateText("Två"), "Två");
    // The first message is itself translated by the file. The lost file is reported once, though
    // two texts were asked for.
    EXPECT_EQ(prompts.texts(), (QStringList{"No host", "The language file could not be found!"}));
}

TEST_F(Translation, ReachesEveryTextOfAWindowOnceButNoData)
{
    use("\r\nEtt;One\r\nOne;Twice\r\n");
    QWidget window;
    window.setWindowTitle("Ett");
    auto* tabs = new QTabWidget(&window);
    auto* label = new QLabel("Ett");
    tabs->addTab(label, "Ett");
    // The label is treated here and again with the window below; a second translation would turn
    // One into Twice.
    InitializeForm(label);
    auto* edit = new QLineEdit("Ett", &window);
    edit->setPlaceholderText("Ett");
    auto* texts = new QComboBox(&window);
    texts->addItem("Ett");
    auto* data = new QComboBox(&window);
    data->addItem("Ett");
    keepUntranslated(data);
    auto* grid = new QTreeWidget(&window);
    grid->setHeaderLabel("Ett");
    auto* action = new QAction("Ett", &window);
    auto* button = new QToolButton(&window);
    button->setDefaultAction(action);
    QMenu* menu = (new QMenu(&window))->addMenu("Ett");
    auto* date = new QDateEdit(QDate(2024, 5, 9), &window);
    InitializeForm(&window);

    for (const QString& text :
         {window.windowTitle(), label->text(), tabs->tabText(0), edit->placeholderText(), texts->itemText(0),
          grid->headerItem()->text(0), button->text(), action->toolTip(), menu->title()})
        EXPECT_EQ(text, "One");
    // What a user has typed is data and stays, while the placeholder of the same field is
    // translated.
    EXPECT_EQ(edit->text(), "Ett");
    EXPECT_EQ(data->itemText(0), "Ett");
    EXPECT_EQ(date->text(), "2024-05-09");
}
