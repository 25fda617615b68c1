/*
 * Checks the watch that keeps a test from hanging on a modal window nobody answers: it must record
 * a failure naming the window's title and close it. The first test opens one window of each kind
 * in a blocking loop and expects exactly that failure. The second covers windows the watch must
 * leave alone, because a script answers them, nothing waits for them, or their work ends by
 * itself.
 */
#include "support/platform/UnansweredWindows.h"
#include "support/core/Widgets.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <functional>
#include <utility>

namespace orvand {
namespace {

TEST(UnansweredWindows, AnyModalWindowThatWaitsForAnAnswerNoScriptGivesFailsTheTestWithItsTitleAndCloses)
{
    // Each shows a window of that title and waits in a loop of its own until the window is gone.
    const struct {
        const char* title;
        std::function<void(const QString&)> wait;
    } cases[] = {
        {"Välj enhet",
         [](const QString& title) {
             QMessageBox chooser(QMessageBox::Question, title, "Vilken enhet?",
                                 QMessageBox::Ok | QMessageBox::Cancel);
             EXPECT_EQ(chooser.exec(), QDialog::Rejected);
         }},
        {"Öppna bild",
         [](const QString& title) {
             QFileDialog files(nullptr, title);
             // Keeps the dialog a Qt widget, which the application can find and close; a native
             // one may lie outside its reach.
             files.setOption(QFileDialog::DontUseNativeDialog);
             EXPECT_EQ(files.exec(), QDialog::Rejected);
         }},
        {"Ange namn",
         [](const QString& title) {
             QInputDialog input;
             input.setWindowTitle(title);
             EXPECT_EQ(input.exec(), QDialog::Rejected);
         }},
        {"Läser bilder",
         [](const QString& title) {
             // One that shows progress is given a while for its work to end it.
             const int patience = std::exchange(UnansweredWindows::progressPatienceMs(), 50);
             QProgressDialog progress("Läser", "Avbryt", 0, 10);
             progress.setWindowTitle(title);
             progress.exec();
             UnansweredWindows::progressPatienceMs() = patience;
         }},
        {"Utan knappar",
         [](const QString& title) {
             QDialog bare;
             bare.setWindowTitle(title);
             EXPECT_EQ(bare.exec(), QDialog::Rejected);
         }},
        {"Ett fönster",
         [](const QString& title) {
             auto* window = new QWidget;
             window->setWindowTitle(title);
             window->setWindowModality(Qt::ApplicationModal);
             // Closing deletes the window, and its destroyed signal ends the loop below; if it
             // were only hidden, the loop would run on.
             window->setAttribute(Qt::WA_DeleteOnClose);
             QEventLoop closed;
             QObject::connect(window, &QObject::destroyed, &closed, &QEventLoop::quit);
             window->show();
             closed.exec();
         }},
        {"Visa",
         [](const QString& title) {
             QMenu menu(title);
             menu.addAction("Expandera alla");
             // A menu closed without a choice returns no action.
             EXPECT_EQ(menu.exec(QPoint(10, 10)), nullptr);
         }},
    };
    for (const auto& [title, wait] : cases) {
        SCOPED_TRACE(title);
        // Passes only if the call records exactly one non-fatal failure containing this text, so a
        // wrong result inside wait, which would add a second, is caught too.
        EXPECT_NONFATAL_FAILURE(wait(title), "does not answer the window \"" + std::string(title) + '"');
        // A window left open would still be there when the next case begins.
        EXPECT_THAT(QApplication::topLevelWidgets(),
                    testing::Not(testing::Contains(testing::Property(&QWidget::isVisible, true))));
    }
}

TEST(UnansweredWindows, OneThatTheScriptAnswersOrThatOnlyShowsProgressIsLeftAlone)
{
    QMessageBox question(QMessageBox::Question, "Fråga", "Spara?", QMessageBox::Yes | QMessageBox::No);
    // Must be in place before exec, which does not return until the dialog has been answered.
    const OnNextDialog user([](QDialog& dialog) { dialog.accept(); });
    EXPECT_EQ(question.exec(), QDialog::Accepted);

    QDialog notice;
    notice.setWindowTitle("Väntar");
    notice.setModal(true);
    // Modal but merely shown: no loop waits for it, so it must still be visible after the events
    // of 20 ms.
    notice.show();
    QTest::qWait(20);
    EXPECT_TRUE(notice.isVisible());

    // Progress whose work ends it in its own loop.
    QProgressDialog progress("Läser", "Avbryt", 0, 10);
    progress.setWindowTitle("Läser bilder");
    // Set up before exec blocks. Ten is the maximum, and reaching it makes the dialog reset and
    // hide itself.
    QTimer::singleShot(50, &progress, [&] { progress.setValue(10); });
    progress.exec();
    EXPECT_FALSE(progress.isVisible());
}

} // namespace
} // namespace orvand
