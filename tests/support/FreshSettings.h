#pragma once
// Gives each test settings files of its own, so that a recent-patient list or a stored choice of one
// test never carries over into the next that runs in the same process.

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

namespace orvand {

class FreshSettings : public testing::EmptyTestEventListener {
public:
    explicit FreshSettings(QString folder) : folder_(std::move(folder)) {}

    void OnTestStart(const testing::TestInfo&) override
    {
        ++tests_;
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
            const QString folder =
                QStringLiteral("%1/%2-%3").arg(folder_, QString(name).toLower()).arg(tests_);
            QDir().mkpath(folder);
            qputenv(name, folder.toUtf8());
        }
    }

private:
    QString folder_;
    int tests_ = 0;
};

} // namespace orvand
