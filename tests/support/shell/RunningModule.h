#pragma once
// The whole module in the test's own process, driven through its exports as a host would drive it,
// on a site of its own. Commands and widgets are found by name: click(window(), "Spara1").

#include "archive/Archive.h"
#include "shell/module/Module.h"
#include "shell/window/TOrvandMainForm.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/TestSite.h"
#include "support/core/Widgets.h"
#include "support/platform/Testing.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>

#include <gmock/gmock.h>

namespace orvand {

class RunningModule : public TestSite {
public:
    class Login : public TUlvLoginWindow {
    public:
        explicit Login(Connection& connection) : connection_(connection) {}
        Connection& Database1() override { return connection_; }
        void prepareForLogin() override { ++timesPrepared; }

        int timesPrepared = 0;

    private:
        Connection& connection_;
    };

    struct HostMessage {
        TSiteIDType target;
        TUlvMsg message;
    };

    RunningModule();
    ~RunningModule();

    /// Creates the module from `data` and shows the patient. The patient search is replaced by one
    /// that counts and cancels; `realSearch` keeps it.
    void start(int patient = 0, bool realSearch = false);

    /// These throw before start().
    Module& module() const;
    TOrvandMainForm& window() const { return module().window(); }
    Archive& archive() const { return module().archive(); }

    /// Whether the current user can reach the command through a menu or a button.
    bool offers(const QString& actionName) const;

    /// Stores a small picture for the patient, with the given extension, and gives its path.
    QString storePicture(int patient, const QString& extension = ".png");
    /// Puts a picture that is not stored yet on the shown tab.
    void addRedThumbnail();

    ScriptedPrompts prompts;
    Login login;
    /// What the host hands over; change it before start() or another export.
    TUlvDefaultData data;
    QList<HostMessage> hostMessages;
    bool hostAccepts = true;
    int searches = 0;
};

class ModuleTest : public testing::Test, public RunningModule {};

} // namespace orvand
