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

    static void trigger(const QWidget& widget, const QString& name)
    {
        for (const QWidget* holder : widget.findChildren<QWidget*>())
            for (QAction* action : holder->actions())
                if (action->objectName() == name)
                    return action->trigger();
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

TEST_F(OutputWiring, AComparisonFromTheThumbnailsMenuClosesWithThePatient)
{
    Q_EMIT archive().grid().menuRequested(archive().grid().marked().front().id, {});
    trigger(window(), "compareMarked");
    const QPointer<QDialog> comparison = &child<QDialog>(window(), "frmFotoPreview2");
    EXPECT_TRUE(comparison->isVisible());
    archive().closePatient();
    EXPECT_TRUE(!comparison || !comparison->isVisible());
}

} // namespace
} // namespace orvand
