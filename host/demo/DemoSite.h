// A site with invented content, for --demo, tests and benchmarks. Each kind of content has a file
// of its own beside this one, and a line in fillDemoSite.
#pragma once

#include <QString>

namespace orvand {

struct ModuleContext;

/// The demo's only user. The site is thrown away, so the secrets are printed on its log-in window.
struct DemoUser {
    static constexpr const char* name = "demo";
    static constexpr const char* password = "demo";
    static constexpr const char* signatureCode = "1234";
    static constexpr const char* fullName = "Doris Demosson";
};

/// Sets up an empty database as a demo site whose files lie in `dataFolder`. Throws Error.
void createDemoSite(const QString& connectionString, const QString& dataFolder);

/// Adds the invented content to a site that has no patients yet.
void fillDemoSite(ModuleContext& context);

} // namespace orvand
