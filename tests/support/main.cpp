// Starts every test program: no display, no desktop bus, no scanners, and folders of its own.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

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

/// Folders of earlier tests stay until the program ends: a helper process may still be leaving.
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

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);

    const QTemporaryDir home(QDir::tempPath() + "/orvand-test-XXXXXX");
    // A database server started by root runs under another account and must get through.
    QFile::setPermissions(home.path(), QFile::permissions(home.path()) | QFile::ExeGroup | QFile::ExeOther);
    giveFolders(home.path());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("LC_ALL", "C.UTF-8");
    testing::UnitTest::GetInstance()->listeners().Append(new FreshFolders(home.path()));

    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
