/*
 * Checks that the running module's patient dialogs act on the archive and the window: searching,
 * editing the card and unlocking. Each dialog is answered by a handler that must exist before the
 * step that opens it.
 */
#include "support/shell/RunningModule.h"

#include <QPushButton>

namespace orvand {
namespace {

class PatientWiringTest : public ModuleTest {};

TEST_F(PatientWiringTest, TheFirstSearchOpensTheChosenPatientAndTheCardChangesHer)
{
    const int karin = addPatient("Karin", "Åberg");
    {
        // The search opens inside start, so its handler is made first. The inner scope ends it
        // before the card gets a handler of its own.
        const OnNextDialog searches([](QDialog& search) {
            EXPECT_FALSE(child<QPushButton>(search, "logOutButton").isEnabled());
            typeInto(search, "nameField", "åberg k");
            click(search, "chooseButton");
        });
        start(0, true);
    }
    ASSERT_EQ(archive().patientNr(), karin);

    const OnNextDialog renames([](QDialog& card) {
        click(card, "editbutton");
        typeInto(card, "EFTERNAMN", "Lund");
        click(card, "Spara");
    });
    click(window(), "patientCard");
    EXPECT_TRUE(window().windowTitle().contains("Karin Lund"));
}

TEST_F(PatientWiringTest, ALockedPatientOpensOnceSheIsUnlocked)
{
    const int karin = addPatient();
    lockPatient(karin);
    data.PatientDataLockable = true;
    // Both answers are queued ahead, since the questions come while start is still running.
    prompts.answer(Answer::Yes);
    prompts.answer(Answer::Yes);
    const OnNextDialog unlocks([](QDialog& dialog) {
        click(dialog, "unaware");
        click(dialog, "withoutEnd");
        typeInto(dialog, "signatureCode", signatureCode);
        click(dialog, "saveButton");
    });
    start(karin);
    EXPECT_EQ(archive().patientNr(), karin);
}

} // namespace
} // namespace orvand
