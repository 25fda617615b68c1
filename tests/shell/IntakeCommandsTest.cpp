/*
 * Pastes two pictures into the running module and checks that they hold it to their patient until
 * a quick save has stored both.
 */
#include "archive/Archive.h"
#include "shell/window/TOrvandMainForm.h"
#include "support/core/Widgets.h"
#include "support/records/PictureSite.h"
#include "support/shell/RunningModule.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>

namespace orvand {
namespace {

using IntakeCommands = ModuleTest;

TEST_F(IntakeCommands, TwoPastedPicturesHoldThePatientUntilTheyAreQuickSaved)
{
    const int patient = addPatient();
    const int other = addPatient("Bo", "Ek");
    start(patient);
    for (const Qt::GlobalColor colour : {Qt::red, Qt::blue}) {
        QGuiApplication::clipboard()->setImage(plainPicture(colour));
        const OnNextDialog pictureType([](QDialog& dialog) { click(dialog, "ordinaryButton"); });
        click(window(), "FrnKlippbordet1");
    }
    EXPECT_FALSE(archive().switchToPatient(other));

    const OnNextDialog user([](QDialog& dialog) {
        child<QListWidget>(dialog, "categories").item(0)->setCheckState(Qt::Checked);
        // The save is started for one thumbnail; with this box off it takes the other one along,
        // hence two stored pictures.
        child<QCheckBox>(dialog, "selectedOnly").setChecked(false);
        click(dialog, "okButton");
    });
    // A copy is passed, because saving can change the grid's items while the call is still
    // running.
    archive().hooks().quickSave(Thumbnail(archive().grid().items().at(0)));

    EXPECT_EQ(PictureCatalog(db).pictures(patient).size(), 2);
    EXPECT_TRUE(archive().switchToPatient(other));
}

} // namespace
} // namespace orvand
