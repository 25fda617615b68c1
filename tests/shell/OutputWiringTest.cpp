/*
 * Checks that printing, printer settings and picture comparison work from the commands of the
 * running module's window. The fixture opens a patient with two stored pictures and marks both,
 * and the tests then fire commands by object name through one shared search.
 */
#include "core/settings/Settings.h"
#include "support/output/PdfPrinter.h"
#include "support/shell/RunningModule.h"

#include <QMenu>

namespace orvand {
namespace {

class OutputWiring : public ModuleTest {
public:
    OutputWiring()
    {
        const int patient = addPatient();
        storePicture(patient);
        storePicture(patient);
        start(patient);
        for (const Thumbnail& item : archive().grid().items())
            archive().grid().select(item.id, true);
    }

    // Searches breadth first: the child widgets' own actions come first, and an action with a menu
    // adds that menu's actions to the end of the list. The first match is triggered and ends the
    // search. FAIL leaves only this function, so the calling test runs on.
    static void trigger(const QWidget& widget, const QString& name)
    {
        QList<QAction*> actions;
        for (const QWidget* holder : widget.findChildren<QWidget*>())
            actions << holder->actions();
        while (!actions.isEmpty()) {
            QAction* action = actions.takeFirst();
            if (action->objectName() == name)
                return action->trigger();
            if (action->menu())
                actions << action->menu()->actions();
        }
        FAIL() << "no command " << qPrintable(name);
    }
};

TEST_F(OutputWiring, TheButtonPrintsTheMarkedPictures)
{
    const PdfPrinter printer;
    trigger(window(), "printMarked");
    EXPECT_EQ(printer.text().count("Bilden tagen"), 2);
    EXPECT_TRUE(printer.text().contains("Karin Åberg"));
    EXPECT_TRUE(offers("printerSettings"));
    EXPECT_FALSE(offers("clinicPrinterSettings"));
}

TEST_F(OutputWiring, TheEditorOffersTheStoredPhotoPrinterInThePrintDialog)
{
    PdfPrinter printer;
    printer.user = [](QPrinter& chosen) { return chosen.setPageSize(QPageSize(QPageSize::A5)); };
    trigger(window(), "printerSettingsPhoto");

    WriteSetting("BildEditor", "ToolsReset", 1);
    const OnNextDialog editor([&](QDialog& dialog) {
        // Declining comes first, because hasPrinted could not show that nothing was printed once a
        // print had been made.
        for (const bool confirmed : {false, true}) {
            printer.user = [confirmed](QPrinter&) { return confirmed; };
            click(dialog, "Skrivut1");
            EXPECT_EQ(printer.hasPrinted(), confirmed);
        }
    });
    archive().openThumbnail(archive().grid().marked().front().id);
    // The answers given in the editor set no page size, so A5 has to come from the photo printer
    // settings stored earlier.
    EXPECT_TRUE(printer.info("Page size").endsWith("(A5)"));
}

TEST_F(OutputWiring, AComparisonFromTheThumbnailsMenuClosesWithThePatient)
{
    Q_EMIT archive().grid().menuRequested(archive().grid().marked().front().id, {});
    trigger(window(), "compareMarked");
    // A QPointer becomes null if closing deletes the dialog, so the last check accepts a deleted
    // or a hidden one.
    const QPointer<QDialog> comparison = &child<QDialog>(window(), "frmFotoPreview2");
    EXPECT_TRUE(comparison->isVisible());
    archive().closePatient();
    EXPECT_TRUE(!comparison || !comparison->isVisible());
}

} // namespace
} // namespace orvand
