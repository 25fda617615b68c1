// Starts every test program: no display, no desktop bus, no scanners, and folders of its own.
#include "support/FreshSettings.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);

    const QTemporaryDir home(QDir::tempPath() + "/orvand-test-XXXXXX");
    // A database server started by root runs under another account and must get through.
    QFile::setPermissions(home.path(), QFile::permissions(home.path()) | QFile::ExeGroup | QFile::ExeOther);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "TMPDIR", "SANE_CONFIG_DIR"}) {
        const QString folder = home.filePath(QString(name).toLower());
        QDir().mkpath(folder);
        qputenv(name, folder.toUtf8());
    }
    QFile::setPermissions(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("LC_ALL", "C.UTF-8");

    testing::UnitTest::GetInstance()->listeners().Append(new orvand::FreshSettings(home.path()));
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
