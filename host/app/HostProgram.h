// The host: opens the site, logs the user in and drives the module through its exports.
#pragma once

#include "core/update/SuiteCipher.h"
#include "host/app/HostOptions.h"
#include "host/app/LocalBrake.h"
#include "host/app/SiteLocation.h"
#include "orvand/orvand.h"

#include <QObject>

class QWidget;

namespace orvand {

class LoginWindow;

class HostProgram : public QObject {
public:
    explicit HostProgram(HostOptions options);
    ~HostProgram() override;

    /// Call from the running event loop; it exits the loop with 1 when the program cannot start.
    void start();

    /// Lets the user choose the site's database server in a window above `parent`, and stores the
    /// choice once the server answers. True when it changed. `proofs` brakes guesses of the stored
    /// password.
    static bool chooseServer(SiteLocation& location, LocalBrake& proofs, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool openSite();
    void connectToSite();
    bool chooseServer();
    void changeServer();

    void enter(const TUlvenorUser& user);
    TUlvDefaultData contextFor(const TUlvenorUser& user);
    bool createModule();
    void addHostCommands();
    void closeModule();
    bool receive(TSiteIDType target, const TUlvMsg& message);
    void quit();

    QString languageFile() const;

    HostOptions options_;
    std::optional<SiteLocation> location_;
    std::unique_ptr<LoginWindow> login_;
    SuiteCipher cipher_;
    LocalBrake serverProofs_;
    TUlvDLLProgram module_;
};

} // namespace orvand
