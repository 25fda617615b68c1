/*
 * Checks that two report commands and the audit report each open with the active patient's
 * personal number already filled in.
 */
#include "admin/register/RegisterHooks.h"
#include "support/shell/RunningModule.h"

#include <QLineEdit>

namespace orvand {
namespace {

using ReportWiring = ModuleTest;

TEST_F(ReportWiring, EveryReportOpensWithTheActivePatientsNumber)
{
    start(addPatient("Åsa", "Öberg", "121212-1212"));
    const auto proposesHerNumber = [](QDialog& report) {
        EXPECT_EQ(child<QLineEdit>(report, "personalNumber").text(), "121212-1212");
    };
    for (const char* command : {"Bildrapport1", "BildrapportDICOM1"}) {
        ASSERT_TRUE(offers(command));
        // Made anew in each round, because one handler answers one dialog and must be there before
        // the click.
        const OnNextDialog shown(proposesHerNumber);
        click(window(), command);
    }
    const OnNextDialog shown(proposesHerNumber);
    module().feature<RegisterHooks>().showAuditReport(&window());
}

} // namespace
} // namespace orvand
