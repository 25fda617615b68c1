/*
 * Checks the message boxes, the input box and the progress display. ScriptedPrompts records
 * messages instead of showing them, while OnNextDialog acts as the user in front of a real dialog.
 * Progress has two forms: a window of the program's own, and a separate program that is told what
 * to show over a message bus. In the second case a small shell script stands in for the program on
 * disk and a BusPeer for the one that listens. The setup of progress outlasts a test, so a test
 * that changes it puts it back.
 */
#include "core/prompts/Prompts.h"

#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "platform/files/Files.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/Widgets.h"
#include "support/platform/BusPeer.h"
#include "support/platform/PrivateBus.h"
#include "support/platform/Testing.h"

#include <QMessageBox>
#include <QtConcurrentRun>

#include <gtest/gtest.h>

using namespace orvand;

namespace {

QWidget* progressWindow()
{
    // Also finds a window that is merely hidden, so a null result means that none exists.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "progressWindow")
            return window;
    }
    return nullptr;
}

/// A program that writes its arguments beside itself.
QString installProgressProgram(const QString& folder, const QByteArray& version)
{
    const QString path = folder + "/ULV_ProgressApp.exe";
    // The version is written in a comment of the script, where it can be read without running it.
    // The arguments go to another name first and are then moved, so a test that sees the file
    // finds it complete.
    replaceFile(path,
                QByteArray("#!/bin/sh\n# @(#)")
                    .append("version-info:FileVersion=")
                    .append(version)
                    .append("\nprintf '%s|' \"$@\" > partial; mv partial arguments\n"),
                0755);
    return path;
}

} // namespace

TEST(Prompts, AFailureIsASentenceAndItsReasonAndAChangedRowIsExplained)
{
    ScriptedPrompts prompts;
    const auto fail = [] {
        throw Error(
            "Row cannot be located for updating. Some values may have been changed since it was last read.");
    };
    // The same failure is shown as an error by default and as a warning when the function for
    // showing it is passed in. The English reason is replaced by the Swedish explanation.
    EXPECT_FALSE(guarded("Det gick inte!", fail));
    EXPECT_FALSE(guarded("Det gick inte!", fail, ShowMessageText));
    ShowMessageText("Annat");
    EXPECT_EQ(prompts.messages[0].text,
              "Det gick inte!\r\rUppgifterna kan ha ändrats av en annan användare.\rOm möjligt, kopiera dina "
              "ändringar till klippbordet.\r\rTryck sedan Ångra för att se de aktuella uppgifterna..");
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(prompts.messages[1].kind, MessageKind::Warning);
    EXPECT_EQ(prompts.messages[2].kind, MessageKind::Information);
}

TEST(Prompts, ARealBoxIsSwedishPlainTextAndAnswersAWorker)
{
    StartProgressApp("Arbetar", "Vänta");
    const OnNextDialog user([](QDialog& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        // The question must have taken the progress window away before it appears.
        EXPECT_FALSE(progressWindow());
        EXPECT_EQ(box.windowTitle(), "Fråga");
        // Carriage returns become line breaks, and the tag stays visible as text.
        EXPECT_EQ(box.text(), "<b>a\n\nb");
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.button(QMessageBox::No)->text(), "Nej");
        // Closing the box without choosing a button has to give Cancel.
        box.close();
    });
    // Asked on a worker thread while the box runs on this one. The wait below must keep handling
    // events, as blocking on the result would leave the box unshown and both threads waiting.
    const QFuture<Answer> answer = QtConcurrent::run([] { return AskYesNoCancel("<b>a\r\rb"); });
    ASSERT_TRUE(eventually([&] { return answer.isFinished(); }));
    EXPECT_EQ(answer.result(), Answer::Cancel);
}

TEST(Prompts, TheInputBoxMasksLimitsAndReturnsItsTextEvenWhenCancelled)
{
    const OnNextDialog user([](QDialog& dialog) {
        typeInto(dialog, "valueEdit", "hemligt");
        EXPECT_EQ(child<QLineEdit>(dialog, "valueEdit").displayText(), "****");
        click(dialog, "cancelButton");
    });
    QString value = "x";
    EXPECT_FALSE(InputQueryForm("Lösenord", "Ange:", value, '*', 4));
    // Four characters are the limit, so hemligt is cut to heml. The text is handed back although
    // the answer was no.
    EXPECT_EQ(value, "heml");
}

TEST(Progress, TheOwnWindowStandsInForAMissingProgramAndRunsNoEvents)
{
    // With true as the last argument no window of its own is opened when the program is missing.
    StartProgressApp("Ett", "Vänta", true);
    EXPECT_FALSE(progressWindow());

    QObject context;
    // Would fire as soon as events were handled between here and the end of the test. The context
    // then goes out of scope and cancels it.
    QTimer::singleShot(0, &context, [] { ADD_FAILURE() << "the event loop ran"; });
    StartProgressApp("Ett", "Vänta");
    QWidget* window = progressWindow();
    StartProgressApp("Två", "Snart");
    // The second start reuses the window and changes its text. A single stop then closes it and
    // restores the cursor.
    ASSERT_TRUE(window && window == progressWindow());
    EXPECT_EQ(child<QLabel>(*window, "statusLabel").text(), "Snart");
    StopProgressApp();
    EXPECT_FALSE(progressWindow());
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST(Progress, ARunningProgramIsHiddenOnlyByTheLastStop)
{
    // Declared before the peer, which needs the bus to connect to and must leave before it ends.
    const PrivateBus daemon;
    const BusPeer program("TProgressAppMessageWindow",
                          {"ULV_SET_ACTIVE_STATUS", "ULV_INACTIVATE_PROGRESSAPP", "ULV_HIDENOW_PROGRESSAPP"});
    setUpProgress({installProgressProgram(scratchFolder(), "4.1.0.6")});
    StartProgressApp("Ett", "a");
    StartProgressApp("Två", "b");
    EXPECT_FALSE(progressWindow());
    StopProgressApp();
    StopProgressApp();
    ASSERT_TRUE(program.waitFor(5));
    QStringList seen;
    for (const BusMessage& message : program.received())
        seen << message.name.section('_', 1, 1) + message.text;
    // Each stop sends INACTIVATE, but HIDENOW follows only the second, which matches the last open
    // start.
    EXPECT_EQ(seen, (QStringList{"SETa", "SETb", "INACTIVATE", "INACTIVATE", "HIDENOW"}));
    setUpProgress({});
}

TEST(Progress, TheProgramIsFetchedOnceStartedAndHiddenEvenIfItListensLate)
{
    const PrivateBus daemon;
    const QString folder = scratchFolder();
    int fetches = 0;
    const QString downloads = scratchFolder();
    installProgressProgram(folder, "4.1.0.5");
    setUpProgress({.appDataFolder = downloads + '/', .applicationFolder = folder + '/'});
    // Counts a fetch only if it is asked to write to the path in the download folder. The lambda
    // refers to local variables, so it has to be removed before the test ends.
    setProgressProgramFetcher(
        [&](const QString& path) { fetches += path == installProgressProgram(downloads, "4.1.0.9"); });
    StartProgressApp("Hämtar bild", "von \"Ek\"");
    // The second start must not fetch again.
    StartProgressApp("Hämtar bild", "von \"Ek\"");
    StopProgressApp();
    EXPECT_EQ(fetches, 1);
    ASSERT_TRUE(eventually([&] { return QFile::exists(folder + "/arguments"); }));
    EXPECT_FALSE(QFile::exists(downloads + "/arguments")) << "an unsigned download is never run";
    const QByteArrayList arguments = readFile(folder + "/arguments").split('|');
    EXPECT_EQ(arguments.value(0), "CAPTION=Hämtar bild");
    // The space and the quotes arrive within one argument.
    EXPECT_EQ(arguments.value(2), "STATUS=von \"Ek\"");

    // Begins to listen only after the stop, and must still be told to hide.
    const BusPeer program("TProgressAppMainForm", {"ULV_HIDENOW_PROGRESSAPP"});
    EXPECT_TRUE(program.waitFor(1));
    setProgressProgramFetcher({});
    setUpProgress({});
}
