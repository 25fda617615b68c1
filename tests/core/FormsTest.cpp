/*
 * Shows a dialog at three sizes after InitializeForm and checks that it is cut down to the
 * available screen area only in the direction where it is too large.
 */
#include "core/forms/Forms.h"

#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orvand;

TEST(Forms, AWindowTooLargeForItsScreenIsShownWithinItAndOneThatFitsKeepsItsSize)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // Too large both ways, too wide only, and half the screen. The second must lose width but keep
    // its height of 200.
    for (const QSize asked : {screen * 2, QSize(screen.width() * 2, 200), screen / 2}) {
        SCOPED_TRACE(asked.width());
        QDialog dialog;
        (new QVBoxLayout(&dialog))->addWidget(new QLabel("Patientregister"));
        dialog.resize(asked);
        InitializeForm(&dialog);
        dialog.show();
        EXPECT_LE(dialog.width(), screen.width());
        EXPECT_LE(dialog.height(), screen.height());
        if (asked.width() < screen.width()) {
            EXPECT_EQ(dialog.width(), asked.width());
        }
        if (asked.height() < screen.height()) {
            EXPECT_EQ(dialog.height(), asked.height());
        }
    }
}
