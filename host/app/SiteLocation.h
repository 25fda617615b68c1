// Where the site is: its data folder, and either a shared database server or the private one in
// that folder.
#pragma once

#include "platform/database/PrivateCluster.h"

#include <memory>
#include <optional>

namespace orvand {

struct HostOptions;

class SiteLocation {
public:
    /// A demo's folder is the one that its DemoFolder made, and the demo's database server keeps its
    /// socket there too. Throws Error.
    explicit SiteLocation(const HostOptions& options);

    const QString& folder() const { return folder_; }

    std::optional<ConnectionSettings> sharedServer() const;
    /// Nothing stands for the private server. The password is stored protected.
    void setSharedServer(const std::optional<ConnectionSettings>& server);

    /// Starts the private server when no shared one is set. Throws Error.
    ConnectionSettings reachDatabase();

    /// The name of the site's branch of the workstation's settings. Each site has its own, because
    /// settings such as the recent patients hold numbers that mean somebody else elsewhere.
    QString settingsBranch() const;

    /// Where the shared server is stored; without the file the site is private.
    QString serverFile() const { return folder_ + "/server.ini"; }

private:
    bool demo_;
    QString folder_;
    std::unique_ptr<PrivateCluster> cluster_;
};

} // namespace orvand
