#include "core/translation/StandardTexts.h"
#include "support/AnsweringWindows.h"
#include "support/core/Widgets.h"
#include "support/output/CupsServer.h"
#include "support/platform/Testing.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>

#include <gtest/gtest.h>

#include <set>

namespace orvand {
namespace {

/// Asked last of all translators, so it hears only what the program's own left in English.
class Untranslated : public QTranslator {
public:
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // Key names and shortcuts are asked for too, which are not shown, and which a translation
        // would break; so are the layout direction and a socket's complaint.
        static const QRegularExpression shortcut("^(Alt|Ctrl|Shift|Meta)\\+");
        const QString text = QString::fromUtf8(source);
        if (!text.isEmpty() && !shortcut.match(text).hasMatch() &&
            !QByteArrayList{"QGuiApplication", "QShortcut", "QLocalSocket"}.contains(context))
            heard.insert(QString("%1: %2").arg(context, text));
        return {};
    }

    mutable std::set<QString> heard;
};

/// Qt's windows that the program opens, with the module's translator over them.
class StandardWindows : public testing::Test {
public:
    StandardWindows()
    {
        removeStandardTexts();
        QCoreApplication::installTranslator(&spy);
        installStandardTexts();
    }

    ~StandardWindows() override
    {
        // As a test finds it on its own, so that later windows read Qt's own words again.
        removeStandardTexts();
        QCoreApplication::removeTranslator(&spy);
    }

    /// Shows a window, lets it lay itself out, and walks its tabs, so that what each tab builds on
    /// showing is asked for too.
    void visit(QWidget& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
            }
        }
        for (QLineEdit* edit : window.findChildren<QLineEdit*>())
            delete edit->createStandardContextMenu();
        window.hide();
    }

    QStringList english() const { return {spy.heard.begin(), spy.heard.end()}; }

    /// Answers each message that a window shows, with No where it asks, and keeps its text.
    void answerMessages()
    {
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            messages << box->text();
            QAbstractButton* no = box->button(QMessageBox::No);
            (no ? no : box->buttons().first())->click();
        });
        answerer.start(10);
    }

    Untranslated spy;
    QTimer answerer;
    QStringList messages;
};

TEST_F(StandardWindows, PrintAndPageSetUpWindowsLeaveNothingInEnglish)
{
    CupsServer cups;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName("Foto");
    {
        QPrintDialog print(&printer);
        // The properties open as a window of their own, which waits; walk it while it waits.
        bool walked = false;
        const AnsweringWindows answering;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!shown || shown == &print || walked)
                return;
            walked = true;
            visit(*shown);
            shown->reject();
        });
        watch.start(10);
        print.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&print));
        for (QAbstractButton* button : print.findChildren<QAbstractButton*>()) {
            if (button->text().endsWith(">>"))
                button->click();
        }
        visit(print);
        print.show();
        child<QAbstractButton>(print, "properties").click();
        EXPECT_TRUE(walked) << "the properties window opened";
        // A file as the printer builds the other half of the window.
        auto& printers = child<QComboBox>(print, "printers");
        printers.setCurrentIndex(printers.count() - 1);
        visit(print);

        // What it says when it is accepted with a wrong entry: a folder as the file, pages that are no
        // pages.
        answerMessages();
        print.show();
        child<QLineEdit>(print, "filename").setText(QDir::tempPath());
        QAbstractButton& ok = *print.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ok.click();
        printers.setCurrentIndex(0);
        child<QAbstractButton>(print, "pagesRadioButton").click();
        child<QLineEdit>(print, "pagesLineEdit").setText("3-1");
        ok.click();
        EXPECT_TRUE(print.isVisible()) << "neither was accepted";
        print.hide();
        ASSERT_EQ(messages.size(), 2) << qPrintable(messages.join('\n'));
        EXPECT_EQ(messages[0], QDir::tempPath() + " är en katalog.\nVälj ett annat filnamn.");
        EXPECT_TRUE(messages[1].startsWith("3-1 är inte rätt skrivet.")) << qPrintable(messages[1]);
    }
    QPageSetupDialog setup(&printer);
    visit(setup);

    // The driver's own names are asked for too, and told apart in the test of the driver's options.
    const QStringList qts = english().filter(QRegularExpression("^(?!PrinterDriver: )"));
    EXPECT_EQ(qts, QStringList()) << qPrintable(qts.join('\n'));
}

TEST_F(StandardWindows, ThePrinterDriversStandardOptionsReadInSwedishAndItsOwnAsItNamesThem)
{
    CupsServer cups;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName("Foto");
    QPrintDialog print(&printer);
    QStringList shown;
    const AnsweringWindows answering;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* properties = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!properties || properties == &print || !shown.isEmpty())
            return;
        for (const QScrollArea* area : properties->findChildren<QScrollArea*>()) {
            if (!area->widget())
                continue;
            for (const QGroupBox* group : area->widget()->findChildren<QGroupBox*>())
                shown << group->title();
            for (const QLabel* label : area->widget()->findChildren<QLabel*>())
                shown << label->text();
            for (const QComboBox* choices : area->widget()->findChildren<QComboBox*>())
                for (int i = 0; i < choices->count(); ++i)
                    shown << "  " + choices->itemText(i);
        }
        properties->reject();
    });
    watch.start(10);
    print.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&print));
    child<QAbstractButton>(print, "properties").click();
    print.hide();

    for (const char* swedish :
         {"Allmänt", "Papperstyp", "  Vanligt papper", "  Glättat fotopapper", "  OH-film", "Pappersfack",
          "  Automatiskt", "  Fack 1", "  Manuell matning", "Upplösning", "  600 DPI", "Färgmodell",
          "  Färg (RGB)", "  Gråskala", "Utmatningsfack", "  Textsidan nedåt"})
        EXPECT_TRUE(shown.contains(swedish) || shown.contains(swedish + QString(':')))
            << swedish << " in:\n"
            << qPrintable(shown.join('\n'));
    // The maker's own option has no Swedish name, and keeps the one that the driver gives it.
    for (const char* own : {"  Silk Lustre", "  Pearl Sheen"})
        EXPECT_TRUE(shown.contains(own)) << own << " in:\n" << qPrintable(shown.join('\n'));
    EXPECT_TRUE(shown.contains("Glaze Finish") || shown.contains("Glaze Finish:"));
    for (const char* english :
         {"Media Type", "  Plain Paper", "Media Source", "  Auto Select", "Color Model"})
        EXPECT_FALSE(shown.contains(english) || shown.contains(english + QString(':'))) << english;
    // Only the maker's own words reached the spy, asked for by the same translator as Qt's texts.
    for (const QString& heard : english())
        EXPECT_TRUE(heard.startsWith("PrinterDriver: ") &&
                    QStringList({"Glaze Finish", "Silk Lustre", "Pearl Sheen"})
                        .contains(heard.section(": ", 1).remove(':')))
            << qPrintable(heard);
}

TEST_F(StandardWindows, FileColourAndMessageWindowsLeaveNothingInEnglish)
{
    for (const auto mode : {QFileDialog::ExistingFiles, QFileDialog::AnyFile, QFileDialog::Directory}) {
        QFileDialog files(nullptr, "Öppna", QDir::tempPath(), "Bilder (*.jpg)");
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setFileMode(mode);
        files.setAcceptMode(mode == QFileDialog::AnyFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        visit(files);
        for (QAbstractButton* button : files.findChildren<QAbstractButton*>())
            (void)button->toolTip();
    }
    // A file that is to be deleted is asked about, and the places visited before are offered.
    const QString folder = scratchFolder();
    const QString picture = folder + "/bild.jpg";
    QFile(picture).open(QIODevice::WriteOnly);
    {
        // The question is answered by the fixture's own script.
        const AnsweringWindows answering;
        QFileDialog files(nullptr, "Öppna", folder);
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setHistory({QDir::tempPath()});
        files.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&files));
        files.selectFile(picture);
        answerMessages();
        auto& list = child<QAbstractItemView>(files, "listView");
        ASSERT_TRUE(eventually([&] { return list.model()->rowCount(list.rootIndex()) == 1; }));
        list.setCurrentIndex(list.model()->index(0, 0, list.rootIndex()));
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Delete);
        ASSERT_TRUE(eventually([&] { return !messages.isEmpty(); }));
        EXPECT_EQ(messages.first(), "Vill du verkligen radera 'bild.jpg'?");
        EXPECT_TRUE(QFile::exists(picture)) << "the question was answered No";
        auto& places = child<QComboBox>(files, "lookInCombo");
        places.showPopup();
        places.hidePopup();
        answerer.stop();
        files.hide();
    }

    QColorDialog colours;
    visit(colours);
    QFontDialog fonts;
    visit(fonts);
    QTextEdit text;
    delete text.createStandardContextMenu();
    QPlainTextEdit plain;
    delete plain.createStandardContextMenu();
    QCalendarWidget calendar;
    visit(calendar);

    QMessageBox box(QMessageBox::Question, "Orvand", "Fråga", QMessageBox::NoButton);
    box.setDetailedText("Mer");
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                             QDialogButtonBox::No | QDialogButtonBox::Save | QDialogButtonBox::Close |
                             QDialogButtonBox::Open | QDialogButtonBox::Apply | QDialogButtonBox::Retry |
                             QDialogButtonBox::Ignore | QDialogButtonBox::Abort | QDialogButtonBox::YesToAll |
                             QDialogButtonBox::NoToAll | QDialogButtonBox::Help | QDialogButtonBox::Discard |
                             QDialogButtonBox::RestoreDefaults | QDialogButtonBox::Reset |
                             QDialogButtonBox::SaveAll);
    box.layout()->addWidget(&buttons);
    visit(box);
    QSpinBox spin;
    spin.show();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, {1, 1}, spin.mapToGlobal(QPoint(1, 1)));
    QTimer::singleShot(0, [] {
        if (auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            shown->close();
    });
    QCoreApplication::sendEvent(&spin, &menu);

    EXPECT_EQ(english(), QStringList()) << qPrintable(english().join('\n'));
}

} // namespace
} // namespace orvand
