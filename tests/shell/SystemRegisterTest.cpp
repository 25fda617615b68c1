/*
 * Opens the TSystReg dialog by two routes, a click in the main window and a direct call with no
 * window started, each time with an OnNextDialog handler set up before the call that brings the
 * dialog up.
 */
#include "admin/register/TSystReg.h"
#include "support/shell/RunningModule.h"

using namespace orvand;

using SystemRegisterWiring = ModuleTest;

TEST_F(SystemRegisterWiring, AnOrdinaryUserReachesTheirOwnSettingsAndGetsThePicturesBack)
{
    data.CurrentUser.CurrentUserType = TUserTypes::utOrdinary;
    const int patient = addPatient();
    storePicture(patient);
    start(patient);
    EXPECT_FALSE(offers("Systemregister1"));
    ASSERT_TRUE(offers("Diverseinstllningar1") && offers("Bytlsenord1"));

    const OnNextDialog user([](QDialog& dialog) {
        EXPECT_FALSE(QApplication::overrideCursor());
        click(*dynamic_cast<TSystReg&>(dialog).showPage("ovrigt"), "Miscellaneous/UseTextCompletion");
        click(dialog, "closeButton");
    });
    click(window(), "Diverseinstllningar1");
    // The module was not started again, so the switch turned off in the dialog has to reach the
    // running context.
    EXPECT_FALSE(module().context().startup.textCompletion);
    EXPECT_EQ(archive().grid().items().size(), 1u);
    EXPECT_EQ(prompts.texts(), QStringList());
}

TEST_F(SystemRegisterWiring, TheExportWorksWithoutAMainWindow)
{
    const OnNextDialog user([](QDialog& dialog) {
        const QWidget* log = dynamic_cast<TSystReg&>(dialog).showPage("tsActivityLogg");
        EXPECT_TRUE(log && log->findChild<QWidget*>("auditReportButton"));
    });
    ShowSystemRegister(&login, &data);
    EXPECT_EQ(prompts.texts(), QStringList());
}
