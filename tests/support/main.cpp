// Starts every test program: no display, no desktop bus, no scanners, and folders of its own.
#include "support/AnsweringWindows.h"
#include "support/platform/CaptureDevices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>

#include <gmock/gmock.h>

namespace {

/// The folders that settings, keys, caches, sockets, temporary files and scanner set-ups are found
/// through. Each test gets them empty, so that nothing one test stored (the recent patients, a scanner's
/// options, a clipboard picture) reaches the next when a program runs many tests in one process, in any
/// order.
constexpr const char* kDesktopFolders[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",
                                           "XDG_CACHE_HOME",  "XDG_STATE_HOME",  "XDG_RUNTIME_DIR",
                                           "TMPDIR",          "SANE_CONFIG_DIR"};

void giveFolders(const QString& parent)
{
    for (const char* name : kDesktopFolders) {
        const QString folder = parent + '/' + QString(name).toLower();
        QDir().mkpath(folder);
        qputenv(name, folder.toUtf8());
    }
    QFile::setPermissions(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

/// Keeps what is attached to the machine from the tests: cameras on USB, serial or network ports, whose
/// port drivers are not loaded; memory cards mounted as cameras (libsealed_machine.so, preloaded into every
/// program that a test starts, such as the device helper); and video and sound devices. Scanners are
/// sealed by the SANE folder of each test.
void sealFromTheMachine(const QString& home)
{
    const QString ports = home + "/camera-ports";
    QDir().mkpath(ports);
    QFile::link(ORVAND_CAMERA_PORTS "/disk.so", ports + "/disk.so");
    qputenv("IOLIBS", ports.toUtf8());
    const QString self = QFileInfo("/proc/self/exe").canonicalPath();
    QByteArray preloaded = QFile::encodeName(self + "/../lib/libsealed_machine.so");
    if (const QByteArray earlier = qgetenv("LD_PRELOAD"); !earlier.isEmpty())
        preloaded += ':' + earlier;
    qputenv("LD_PRELOAD", preloaded);
    orvand::hideTheMachinesCaptureDevices(home);
    // A print server that nobody runs, so that no test sees the machine's printers or their options;
    // a test that prints starts a server of its own.
    const QByteArray noPrintServer = QFile::encodeName(home + "/no-print-server");
    qputenv("ORVAND_TEST_NO_PRINT_SERVER", noPrintServer);
    qputenv("CUPS_SERVER", noPrintServer);
}

/// Folders of earlier tests stay until the program ends: a helper process may still be leaving.
/// Its threads may also still read the environment. main() sets every one of these names before any
/// thread starts, so a later change only replaces the value of a name that exists: the C library then
/// swaps one pointer and keeps the old text, and never moves the table that a reader walks.
class FreshFolders : public testing::EmptyTestEventListener {
public:
    explicit FreshFolders(QString home) : home_(std::move(home)) {}

    void OnTestStart(const testing::TestInfo&) override
    {
        giveFolders(home_ + "/test" + QString::number(++count_));
    }

private:
    QString home_;
    int count_ = 0;
};

/// Fails the test in which a dialog waits for an answer that no script of the test gives, and closes it.
/// A dialog waits when it runs an event loop of its own and has buttons to answer with; a modal one that
/// is only shown, or a notice of progress that lets events through meanwhile, is left alone.
class UnansweredWindows : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(object);
        if (event->type() == QEvent::Show && dialog && dialog->isModal()) {
            const int level = QThread::currentThread()->loopLevel();
            // Runs in the dialog's own loop, if it has one.
            QTimer::singleShot(0, dialog, [dialog = QPointer(dialog), level] {
                if (!dialog || !dialog->isVisible() || QThread::currentThread()->loopLevel() <= level ||
                    dialog->findChildren<QAbstractButton*>().isEmpty() || orvand::AnsweringWindows::anyone())
                    return;
                ADD_FAILURE() << "The test does not answer the window \""
                              << dialog->windowTitle().toStdString() << "\" ("
                              << dialog->metaObject()->className() << "), which would wait for ever";
                dialog->QDialog::done(QDialog::Rejected);
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    // A run that stands in for a file system which refuses some calls must have the library that refuses
    // them, or it would test nothing.
    if (const QString refused = qEnvironmentVariable("ORVAND_TEST_REFUSE"); !refused.isEmpty()) {
        QFile maps("/proc/self/maps");
        if (refused != "links" && refused != "share") {
            std::fprintf(stderr, "ORVAND_TEST_REFUSE names nothing that can be refused: %s\n",
                         qPrintable(refused));
            return 1;
        }
        if (!maps.open(QIODevice::ReadOnly) || !maps.readAll().contains("librefusing_file_system.so")) {
            std::fputs("ORVAND_TEST_REFUSE is set, but librefusing_file_system.so is not loaded\n", stderr);
            return 1;
        }
    }

    const QTemporaryDir home(QDir::tempPath() + "/orvand-test-XXXXXX");
    // A database server started by root runs under another account and must get through.
    QFile::setPermissions(home.path(), QFile::permissions(home.path()) | QFile::ExeGroup | QFile::ExeOther);
    giveFolders(home.path());
    sealFromTheMachine(home.path());
    // Screens that clinics have: a wide one of the least size that the windows must fit, and beside it
    // an older, squarer one. A test that needs one of them puts its window there.
    QFile screens(home.path() + "/screens.json");
    screens.open(QIODevice::WriteOnly);
    screens.write(R"({"screens": [
        {"name": "office", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "dpr": 1},
        {"name": "wide", "x": 1280, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "dpr": 1}]})");
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("LC_ALL", "C.UTF-8");
    testing::UnitTest::GetInstance()->listeners().Append(new FreshFolders(home.path()));

    QApplication application(argc, argv);
    UnansweredWindows unanswered;
    application.installEventFilter(&unanswered);
    return RUN_ALL_TESTS();
}
