/*
 * Drives the log report window from selections to printout: rows go straight into LOGGTBL, choices
 * are made through the window's named widgets, and the result is read from the dialog that the
 * create button opens. The fixture's constructor fills the table and sets the range of days before
 * the test body runs. The window keeps its choices within a test, so later expectations build on
 * earlier ones.
 */
#include "output/reports/TrptfrmLoggRPT.h"
#include "support/output/PdfPrinter.h"
#include "support/output/ReportSite.h"

#include <QComboBox>
#include <QListWidget>
#include <QTextEdit>

#include <gmock/gmock.h>

namespace orvand {
namespace {

using testing::ElementsAre;

class AuditReport : public OutputSite {
public:
    AuditReport()
    {
        // The rows probe both ends of the range 5 to 6 May: 23:59 the day before and 00:00 the day
        // after must stay out, 00:00 on the first day and 23:59 on the last must be in. The row
        // with program 2 lies inside the range and must still be missing, which leaves three of
        // six.
        log("2024-05-04 23:59", "Bo", "EARLY");
        log("2024-05-05 00:00", "Bo", "OPEN", ulla, "Hemlig.jpg");
        log("2024-05-05 08:00", "Okänd", "LOGIN", 0, "Failed login");
        log("2024-05-06 23:59", "Ada", "LOGIN");
        log("2024-05-07 00:00", "Bo", "LATE");
        log("2024-05-05 09:00", "Annat", "OTHER", 0, {}, 2);
        setDays(window, "logged", {2024, 5, 5}, {2024, 5, 6});
    }

    void log(const QString& time, const QString& user, const QString& action, int about = 0,
             const QString& text = {}, int program = 6)
    {
        db.insert("LOGGTBL", {{"LOGGDT", time},
                              {"UNAME", user},
                              {"PATNR", about},
                              {"UACTION", action},
                              {"PRGPOS", text},
                              {"APP_NAME", program}});
    }

    /// With single blanks, and without empty lines.
    QStringList report()
    {
        QStringList lines;
        // Registered before the click, since the text has to be read while the dialog is there.
        const OnNextDialog shown([&](QDialog& dialog) {
            for (const QString& line :
                 child<QTextEdit>(dialog, "reportText").toPlainText().split('\n', Qt::SkipEmptyParts))
                lines << line.simplified();
        });
        click(window, "createReportButton");
        return lines;
    }

    // Members are initialised in this order and before the constructor's body, so the patient
    // exists when the window and the log rows refer to her.
    const int ulla = addPatient("Ulla", "Hemlig", "550101-1234");
    TrptfrmLoggRPT window{context, ulla};
};

TEST_F(AuditReport, ListsTheChosenDaysUsersAndPatient)
{
    const QString opened = "2024-05-05 00:00:00 OPEN Hemlig.jpg Bo 550101-1234 Ulla Hemlig";
    EXPECT_THAT(report(),
                ElementsAre("Antal poster = 3", "Vårdgivare = Alla", "Aktiviteter = Alla",
                            "Dateparams = FD > 2024-05-04 TD < 2024-05-07",
                            "Loggdatum Aktivitet PrgPos Användare Personnr Patient", opened,
                            "2024-05-05 08:00:00 LOGIN Failed login Okänd", "2024-05-06 23:59:00 LOGIN Ada"));
    EXPECT_EQ(child<QWidget>(window, "users").findChild<QListWidget*>()->count(), 2);

    tick(window, "users", {"Ada", "Bo"});
    child<QComboBox>(window, "order").setCurrentIndex(1);
    // Five lines of selections and column headings come before the data, hence mid(5). The row of
    // Okänd has gone with the ticks.
    EXPECT_THAT(report().mid(5), ElementsAre("2024-05-06 23:59:00 LOGIN Ada", opened));
    child<QGroupBox>(window, "byPatient").setChecked(true);
    EXPECT_THAT(report().mid(5), ElementsAre(opened));
    // The ticked users and the patient still apply, which leaves the OPEN row alone, so asking for
    // LOGIN matches nothing.
    tick(window, "actions", {"LOGIN"});
    click(window, "createReportButton");
    EXPECT_EQ(prompts.lastText(), "Inga loggade poster med de gjorda urvalen!");
}

TEST_F(AuditReport, ShowsWhatWasDoneToALockedPatientButNotWhoSheIs)
{
    lockPatient(ulla);
    // The file name is masked too: here it holds her surname.
    EXPECT_EQ(report().value(5), "2024-05-05 00:00:00 OPEN (Låst) Bo ########-#### (Låst) (Låst)");
    // A hit here would tell whose the masked row is.
    child<QGroupBox>(window, "byPatient").setChecked(true);
    click(window, "createReportButton");
    EXPECT_EQ(prompts.lastText(), "Inga loggade poster med de gjorda urvalen!");
}

TEST_F(AuditReport, EachPrintIsLoggedUnlessItIsCancelled)
{
    PdfPrinter printer;
    const OnNextDialog shown([&](QDialog& dialog) {
        click(dialog, "printButton");
        click(dialog, "printButton");
        // From here on the print is declined, so three clicks leave two log entries.
        printer.user = [](QPrinter&) { return false; };
        click(dialog, "printButton");
    });
    click(window, "createReportButton");
    EXPECT_TRUE(printer.text().contains(QRegularExpression("2024-05-05 00:00:00 +OPEN .* Ulla Hemlig")))
        << "the first margins leave room for a row on one line";
    EXPECT_EQ(printer.info("Title"), "Orvand - LOGG");
    EXPECT_EQ(auditLog().filter(QString("PRINT|%1|RPT LOGG").arg(ulla)).size(), 2);
}

} // namespace
} // namespace orvand
