#include "support/core/Widgets.h"

#include <QMessageBox>
#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace orvand {
namespace {

TEST(UnansweredWindows, OneThatWaitsForAnAnswerNoScriptGivesFailsTheTestWithItsTitleAndCloses)
{
    QMessageBox chooser(QMessageBox::Question, "Välj enhet", "Vilken enhet?",
                        QMessageBox::Ok | QMessageBox::Cancel);
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = chooser.exec(), "does not answer the window \"Välj enhet\"");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(chooser.isVisible());
}

TEST(UnansweredWindows, OneThatTheScriptAnswersOrThatOnlyShowsProgressIsLeftAlone)
{
    QMessageBox question(QMessageBox::Question, "Fråga", "Spara?", QMessageBox::Yes | QMessageBox::No);
    const OnNextDialog user([](QDialog& dialog) { dialog.accept(); });
    EXPECT_EQ(question.exec(), QDialog::Accepted);

    QDialog notice;
    notice.setWindowTitle("Väntar");
    notice.setModal(true);
    notice.show();
    QTest::qWait(20);
    EXPECT_TRUE(notice.isVisible());
}

} // namespace
} // namespace orvand
