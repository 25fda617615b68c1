/*
 * Runs capture commands in the started module's window and judges them by the prompts they raise
 * or by a child window's visibility.
 */
#include "support/shell/RunningModule.h"

#include <QClipboard>

namespace orvand {
namespace {

class CaptureWiringTest : public ModuleTest {};

TEST_F(CaptureWiringTest, WithoutDevicesEveryCommandSaysSo)
{
    start(addPatient());
    for (const char* command : {"Enbild1", "Flerabilder1", "Instllningar1"}) {
        // The three commands expect the same text, so a leftover prompt would let a silent one
        // pass.
        prompts.clear();
        click(window(), command);
        EXPECT_EQ(prompts.lastText(), "Du måste först välja en TWAIN-källa!") << command;
    }
    const OnNextDialog user([](QDialog& wia) { click(wia, "selectDevice"); });
    click(window(), "FrnWIA1");
    EXPECT_EQ(prompts.lastText(), "Ingen skanner eller kamera är ansluten!");
}

TEST_F(CaptureWiringTest, AReaderCannotScanByKey)
{
    start(addPatient());
    module().SetReadOnly(true);
    // With write access this command raises the TWAIN prompt, so an empty list means it stopped
    // earlier.
    child<QAction>(window(), "Enbild1").trigger();
    EXPECT_THAT(prompts.texts(), testing::IsEmpty());
}

TEST_F(CaptureWiringTest, ADigoraListClosesWhenNoPatientIsOpen)
{
    start(addPatient());
    QApplication::clipboard()->setText("$$DFWOUT$$0 IMGCNT 0");
    // Looked up anew at each call, so a deleted list counts as closed too.
    const auto shown = [&] {
        const auto* list = window().findChild<QWidget*>("frmImportFileFromDigora");
        return list && list->isVisible();
    };
    ASSERT_TRUE(eventually(shown));
    archive().closePatient();
    EXPECT_FALSE(shown());
}

} // namespace
} // namespace orvand
