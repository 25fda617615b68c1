/*
 * Checks that a printer setting survives being edited, stored, read back and matched to the
 * installed printers. PrinterSettings scripts the print dialog as a callback on a PdfPrinter,
 * while QueuedPrinterSettings clicks through Qt's own dialogs from a timer and asks a CupsServer
 * which paper came out. The plain PrinterSetting tests feed bytes straight to fromBytes. Expected
 * bytes are spelled out at fixed offsets, so a change to the stored layout has to be made here as
 * well.
 */
#include "core/settings/Settings.h"
#include "output/printing/StoredPrinters.h"
#include "output/printing/TPrinterSettingsDialog.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "support/AnsweringWindows.h"
#include "support/core/Widgets.h"
#include "support/output/CupsServer.h"
#include "support/output/OutputSite.h"
#include "support/output/PdfPrinter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QScopeGuard>
#include <QtEndian>

namespace orvand {
namespace {

class PrinterSettings : public OutputSite {
public:
    /// What the user does in the next print dialog.
    void userChooses(const QString& name, QPageSize::PageSizeId paper)
    {
        // Name and paper are copied into the callback, because it runs later, when an edit opens
        // the dialog. Returning true is the OK button.
        printer.user = [=, this](QPrinter& chosen) {
            printer.chosen = name;
            chosen.setPageSize(QPageSize(paper));
            chosen.setPageOrientation(QPageLayout::Landscape);
            chosen.setPageMargins({1, 2, 3, 4}, QPageLayout::Millimeter);
            return true;
        };
    }

    QPageSize::PageSizeId paperOf(const QString& setting)
    {
        return LoadPrinterSettingFile(context, setting)->pageLayout().pageSize().id();
    }

    PdfPrinter printer;
};

/// Landscape A5 with five private bytes, as stored settings hold them.
QByteArray oldImage(const QByteArray& name)
{
    // Makes 156 bytes with single-byte text, then the five private ones, then a trailer of 761 +
    // 255 = 1016 bytes, 1177 in all. The name stands twice: cut to 31 bytes in front, so that a
    // zero still ends it, and in full in the trailer.
    QByteArray mode(156, '\0');
    mode.replace(0, name.left(31).size(), name.left(31));
    // Offsets 36 and 38 hold the lengths of the first two parts, 156 and 5, and must agree with
    // the bytes that follow. As in a Windows DEVMODE, 3 marks orientation and paper size as filled
    // in, 2 is landscape and 11 is A5.
    for (const auto& [offset, value] : {std::pair{36, 156}, {38, 5}, {40, 3}, {44, 2}, {46, 11}})
        qToLittleEndian<quint16>(value, mode.data() + offset);
    mode.replace(70, 2, "A5");
    return mode + "extra" + QByteArray(761, '\0') + name.leftJustified(255, '\0');
}

TEST_F(PrinterSettings, AreStoredAsDeviceModeAndTrailerAndComeBack)
{
    userChooses("Foto", QPageSize::A5);
    editPrinterSetting(context, kPhotoPrinter, nullptr);

    const SettingPlace place = settingPlaces("PrinterSettingFiles")[0];
    const QByteArray image = ReadRegistryBinary(place.root, place.key, "foto.prn");
    ASSERT_EQ(image.size(), 220 + 1016);
    // The name is UTF-16 with the low byte first. The length 10 is given because the text itself
    // holds zeros.
    EXPECT_EQ(image.left(10), QByteArray("F\0o\0t\0o\0\0\0", 10));
    EXPECT_EQ(image.mid(76, 4).toHex(), "02000b00");
    // Margins are stored as four-byte hundredths of a millimetre in the order left, right, top,
    // bottom: 0x64 = 100, 0x12c = 300, 0xc8 = 200, 0x190 = 400. QMarginsF has another order, left,
    // top, right, bottom, hence 1, 2, 3, 4 in the dialog.
    EXPECT_EQ(image.mid(220, 16).toHex(), "640000002c010000c800000090010000");
    EXPECT_EQ(image.mid(236),
              "VERSION:02" + QByteArray(735, '\0') + QByteArray("Foto").leftJustified(255, '\0'));

    const QPageLayout layout = LoadPrinterSettingFile(context, kPhotoPrinter)->pageLayout();
    EXPECT_EQ(printer.chosen, "Foto");
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A5);
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(layout.margins(QPageLayout::Millimeter), QMarginsF(1, 2, 3, 4));
    EXPECT_EQ(paperOf(kStandardPrinter), QPageSize::A4);

    // setPageSize gives true, so the callback returns false: the user cancels after the paper has
    // already become A3, and that change must not reach the setting.
    printer.user = [](QPrinter& chosen) { return !chosen.setPageSize(QPageSize(QPageSize::A3)); };
    editPrinterSetting(context, kPhotoPrinter, nullptr);
    EXPECT_EQ(paperOf(kPhotoPrinter), QPageSize::A5) << "cancelled";
}

TEST_F(PrinterSettings, AMissingPhotoPrinterIsReportedOnceAndTheStandardPrinterStandsIn)
{
    userChooses("Kontor", QPageSize::A3);
    editPrinterSetting(context, kStandardPrinter, nullptr);
    userChooses("Foto", QPageSize::A5);
    editPrinterSetting(context, kPhotoPrinter, nullptr);

    // Foto is gone, and "Foto 2" is not taken for it, so the standard setting with its A3 is used.
    printer.installed = {"Kontor", "Foto 2"};
    EXPECT_EQ(paperOf(kPhotoPrinter), QPageSize::A3);
    EXPECT_EQ(prompts.texts(),
              QStringList{"Den valda skrivaren Foto kunde inte hittas i listan med skrivare!"});
}

TEST_F(PrinterSettings, ARemoteSessionPrefersTheClientsSettingToTheClinics)
{
    // The environment belongs to the whole process, so the guard clears the variable however the
    // test is left; later tests would otherwise run as remote sessions.
    const auto leaveSession = qScopeGuard([] { qunsetenv("CLIENTNAME"); });
    qputenv("CLIENTNAME", "RUM_1");
    context.user.AdUserName = "anna";
    userChooses("Kontor", QPageSize::A3);
    editClinicPrinterSetting(context, kPhotoPrinter, nullptr);
    userChooses("Foto", QPageSize::A5);
    editPrinterSetting(context, kPhotoPrinter, nullptr);
    EXPECT_EQ(db.texts("SELECT USERPATH FROM PRINTERSETTINGS ORDER BY USERPATH"),
              (QStringList{"\\\\Kliniknr_1", "\\\\Kliniknr_1\\anna", "\\\\RUM_1\\anna"}));

    context.user.AdUserName = "bo";
    EXPECT_EQ(paperOf(kPhotoPrinter), QPageSize::A5) << "another user's on this client";
    // As an SQL LIKE pattern, RUM__ would also fit RUM_1 and bring back the A5. Taken literally it
    // fits no client row, so the clinic's A3 counts.
    qputenv("CLIENTNAME", "RUM__");
    EXPECT_EQ(paperOf(kPhotoPrinter), QPageSize::A3) << "an underscore is no wildcard";

    printer.installed = {"Foto"};
    // The clinic's printer Kontor is now missing, and both answers end in A4. Yes comes first
    // because it leaves all three rows; No then removes one.
    for (const auto& [answer, rowsLeft] : {std::pair{Answer::Yes, 3}, {Answer::No, 2}}) {
        prompts.answer(answer);
        EXPECT_EQ(paperOf(kPhotoPrinter), QPageSize::A4);
        EXPECT_EQ(db.integer("SELECT COUNT(*) FROM PRINTERSETTINGS"), rowsLeft);
    }
}

TEST_F(PrinterSettings, AnOldFileIsConvertedAndKeepsTheDriversBytes)
{
    replaceFile(inbox + "foto.prn", oldImage("FOTO"));
    TPrinterSettingsDialog settings;
    // The ending given is replaced: foto.x is read from foto.prn, and saving as foto.prn writes
    // foto.PR2.
    ASSERT_TRUE(settings.LoadPrinterSettings(inbox + "foto.x", false));
    EXPECT_EQ(settings.printer()->pageLayout().fullRect(QPageLayout::Millimeter).toRect().size(),
              QSize(210, 148));

    ASSERT_TRUE(settings.SavePrinterSettings(inbox + "foto.prn", false));
    const QByteArray image = readFile(inbox + "foto.PR2");
    // The printer's name in front now takes 64 bytes instead of 32, so the lengths move from 36 to
    // 68 and the paper's name from 70 to 102. 0xdc is 220, the new length of the first part, and
    // the driver's five bytes follow there instead of at 156.
    EXPECT_EQ(image.mid(68, 4).toHex(), "dc000500");
    EXPECT_EQ(image.mid(102, 4), QByteArray("A\0005\0", 4));
    EXPECT_EQ(image.mid(220, 5), "extra");

    EXPECT_FALSE(settings.LoadPrinterSettings(inbox + "none", true));
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_FALSE(settings.SavePrinterSettings(inbox + "vad?", true));
    EXPECT_TRUE(prompts.lastText().endsWith("vad?.PR2 is not a valid filename!"));
}

TEST(PrinterSetting, SizesAreCheckedAgainstTheBytesThatThereAre)
{
    const QByteArray wide = PrinterSetting().toBytes();
    // In turn: a trailer one byte short, a trailer with nothing in front, one with only 84 bytes
    // in front, a private part said to be 65535 bytes long, a first part said to be 2 bytes long,
    // and an old image with four private bytes where five are announced.
    for (const QByteArray& damaged :
         {wide.right(1015), wide.right(1016), wide.right(1100), QByteArray(wide).replace(70, 2, "\xff\xff"),
          QByteArray(wide).replace(68, 1, "\x02"), oldImage("x").remove(156, 1)})
        EXPECT_THROW(PrinterSetting::fromBytes(damaged), Error);
}

TEST(PrinterSetting, ALongNameMayHaveAnotherEnding)
{
    // The name has 32 characters, one more than the first part holds, so its last digit survives
    // in the trailer alone. That digit is what tells room 1 from room 2.
    const QByteArray name = "Fotoskrivaren i behandlingsrum 1";
    const PrinterSetting setting = PrinterSetting::fromBytes(oldImage(name));
    EXPECT_EQ(setting.printerAmong({"Kontor", name + " (session 7)"}), name + " (session 7)");
    EXPECT_EQ(setting.printerAmong({name, name + " (session 7)"}), name);
    EXPECT_FALSE(setting.printerAmong({"Fotoskrivaren i behandlingsrum 2"}));
}

/// What a window's page controls show, as "paper|orientation|units left right top bottom".
QString shownIn(const QDialog& setup)
{
    const bool landscape = child<QAbstractButton>(setup, "landscape").isChecked();
    QStringList margins;
    // This order is not that of QMarginsF: margins {10, 15, 20, 25} show as "10 20 15 25".
    for (const char* side : {"leftMargin", "rightMargin", "topMargin", "bottomMargin"})
        margins << QString::number(child<QDoubleSpinBox>(setup, side).value());
    return child<QComboBox>(setup, "pageSizeCombo").currentText() + '|' +
           (landscape ? "landscape" : "portrait") + '|' + child<QComboBox>(setup, "unitCombo").currentText() +
           ' ' + margins.join(' ');
}

void press(QDialog& dialog, QDialogButtonBox::StandardButton which = QDialogButtonBox::Ok)
{
    // A dialog's own buttons, not those of the windows that it may open.
    const auto* buttons = dialog.findChild<QDialogButtonBox*>({}, Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(buttons);
    buttons->button(which)->click();
}

void chooseUprightA5(QDialog& window)
{
    auto& paper = child<QComboBox>(window, "pageSizeCombo");
    paper.setCurrentIndex(paper.findText("A5"));
    child<QAbstractButton>(window, "portrait").click();
    child<QDoubleSpinBox>(window, "leftMargin").setValue(3);
}

/// Whether, and how, the user leaves the print dialog's properties.
enum class Properties { Unseen, Confirmed, Cancelled };

/// The desktop's own print and page set-up dialogs, in front of a real print server.
class QueuedPrinterSettings : public OutputSite {
public:
    /// Opens "Skrivarinställningar" for the photo printer and presses OK in the print dialog and the page
    /// set-up. `change` is done in the properties when the user opens them, else in the page set-up.
    /// Gives what the page controls of each showed when they opened.
    QStringList visit(Properties properties = Properties::Unseen,
                      const std::function<void(QDialog&)>& change = {})
    {
        const bool viaProperties = properties != Properties::Unseen;
        QStringList dialogs;
        QStringList shown;
        // A QPointer turns null when its dialog is destroyed, so a later dialog at the same
        // address still counts as new.
        QList<QPointer<QDialog>> seen;
        const AnsweringWindows answering;
        QTimer user;
        // The edit blocks in the dialogs' own event loops, so the user is a timer that acts on
        // whichever modal dialog is in front. A dialog is recorded and changed at the first tick
        // that sees it, and its button may be pressed at a later one.
        QObject::connect(&user, &QTimer::timeout, [&] {
            const QPointer dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            const bool isProperties = dialog->inherits("QPrintPropertiesDialog");
            if (!seen.contains(dialog)) {
                seen << dialog;
                dialogs << dialog->metaObject()->className();
                if (dialog->findChild<QComboBox*>("pageSizeCombo"))
                    shown << shownIn(*dialog);
                if (change && (viaProperties ? isProperties : dialog->inherits("QPageSetupDialog")))
                    change(*dialog);
                if (viaProperties && qobject_cast<QPrintDialog*>(dialog)) {
                    // It opens as a dialog of its own, so the click must not wait here.
                    QMetaObject::invokeMethod(&child<QAbstractButton>(*dialog, "properties"), "click",
                                              Qt::QueuedConnection);
                    return;
                }
            }
            // When the properties are to be visited, the print dialog must not be closed while it
            // is the only one seen. Once they have closed it is in front again, seen.size() is 2,
            // and it gets the OK that leads on to the page set-up.
            if (!viaProperties || seen.size() > 1)
                press(*dialog, isProperties && properties == Properties::Cancelled ? QDialogButtonBox::Cancel
                                                                                   : QDialogButtonBox::Ok);
        });
        user.start(5);
        editPrinterSetting(context, kPhotoPrinter, nullptr);
        QStringList expected{"QPrintDialog", "QPageSetupDialog"};
        if (viaProperties)
            expected.insert(1, "QPrintPropertiesDialog");
        EXPECT_EQ(dialogs, expected);
        return shown;
    }

    /// As an earlier visit stored them: A4, landscape, margins 10/20/15/25 mm, and six bytes of the
    /// driver's own, which this program cannot make.
    QByteArray storeLandscapeA4()
    {
        QPrinter earlier(QPrinter::HighResolution);
        earlier.setPrinterName("Foto");
        earlier.setPageSize(QPageSize(QPageSize::A4));
        earlier.setPageOrientation(QPageLayout::Landscape);
        setPrinterMargins(earlier, {10, 15, 20, 25});
        QByteArray stored = PrinterSetting::of(earlier, "Foto").toBytes();
        // The private bytes go between the 220 fixed ones and the trailer. The count at offset 70
        // has to become 6 along with them, since lengths that do not fit the bytes are refused on
        // reading.
        stored.insert(220, "privat");
        qToLittleEndian<quint16>(6, stored.data() + 70);
        EXPECT_TRUE(WriteRegistryBinary(place.root, place.key, kPhotoPrinter, stored));
        return stored;
    }

    QByteArray storedSetting() const { return ReadRegistryBinary(place.root, place.key, kPhotoPrinter); }

    QString printPhoto()
    {
        const auto printer = openPrinter(context, kPhotoPrinter, nullptr);
        printJob(*printer, "Orvand", [](QPainter& painter) { painter.drawText(100, 100, "Foto"); });
        return cups.printedPaper();
    }

    CupsServer cups;
    const SettingPlace place = settingPlaces("PrinterSettingFiles")[0];
    const QString a4 = "A4|landscape|Millimeters (mm) 10 20 15 25";
    const QString a5 = "A5|portrait|Millimeters (mm) 3 20 15 25";
};

TEST_F(QueuedPrinterSettings, ReopeningShowsTheStoredPaperAndOkWithoutChangesKeepsItsBytes)
{
    const QByteArray stored = storeLandscapeA4();
    EXPECT_EQ(visit(), QStringList{a4});
    EXPECT_EQ(storedSetting(), stored);
    EXPECT_EQ(visit(Properties::Confirmed), (QStringList{a4, a4}));
    EXPECT_EQ(storedSetting(), stored);
    // Qt turns the page and the server fits it to the paper.
    EXPECT_EQ(printPhoto(), "842 x 595 pts (A4) on 595 x 842 pts (A4)");

    visit(Properties::Unseen, chooseUprightA5);
    EXPECT_EQ(visit(), QStringList{a5});
    EXPECT_EQ(printPhoto(), "420 x 595 pts (A5) on 420 x 595 pts (A5)");
}

// Whatever the user did in the properties before "Avbryt", the page set-up goes on from the stored
// paper, and so does what OK stores; once they are confirmed, it goes on from them.
TEST_F(QueuedPrinterSettings, CancelledPropertiesChangeNothingAndConfirmedOnesAreStored)
{
    const QByteArray stored = storeLandscapeA4();
    EXPECT_EQ(visit(Properties::Cancelled), (QStringList{a4, a4}));
    EXPECT_EQ(storedSetting(), stored);
    // The first entry shows the properties as they opened, before the change; the second is the
    // page set-up, which did not take over the A5.
    EXPECT_EQ(visit(Properties::Cancelled, chooseUprightA5), (QStringList{a4, a4}));
    EXPECT_EQ(storedSetting(), stored);
    EXPECT_EQ(printPhoto(), "842 x 595 pts (A4) on 595 x 842 pts (A4)");

    EXPECT_EQ(visit(Properties::Confirmed, chooseUprightA5), (QStringList{a4, a5}));
    EXPECT_EQ(visit(), QStringList{a5});
    EXPECT_EQ(printPhoto(), "420 x 595 pts (A5) on 420 x 595 pts (A5)");
}

TEST_F(QueuedPrinterSettings, OkWithoutChangesKeepsAStoredNameThatOnlyLooselyMatchesTheQueue)
{
    // These differ from the queue Foto by case, by surrounding spaces and by an ending in
    // brackets. Each still leads to that queue, and OK has to write back the stored name, not the
    // queue's.
    for (const QString& name : {QString("FOTO"), QString(" Foto "), QString("Foto (omdirigerad 2)")}) {
        SCOPED_TRACE(name.toStdString());
        QPrinter earlier(QPrinter::HighResolution);
        earlier.setPrinterName("Foto");
        earlier.setPageSize(QPageSize(QPageSize::A4));
        setPrinterMargins(earlier, {10, 15, 20, 25});
        PrinterSetting setting = PrinterSetting::of(earlier, "Foto");
        setting.printerName = name;
        const QByteArray stored = setting.toBytes();
        ASSERT_TRUE(WriteRegistryBinary(place.root, place.key, kPhotoPrinter, stored));

        EXPECT_EQ(visit(), QStringList{"A4|portrait|Millimeters (mm) 10 20 15 25"});
        EXPECT_EQ(ReadRegistryBinary(place.root, place.key, kPhotoPrinter), stored);
    }
}

} // namespace
} // namespace orvand
