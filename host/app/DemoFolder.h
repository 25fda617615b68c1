// The folder of a throw-away site, which holds everything that the demo writes.
#pragma once

#include <QTemporaryDir>

namespace orvand {

class DemoFolder {
public:
    /// Whether the command line asks for a demo. Read before the application exists.
    static bool wanted(int argc, const char* const* argv);

    /// Makes the folder and points the home, temporary, settings, data, cache, state and runtime folders
    /// of this process and of the programs that it starts into it. Must come before the application,
    /// which reads some of them as it is made. Throws Error.
    DemoFolder();

    const QString& path() const { return path_; }

    /// Where the private database server of the demo in `folder` keeps its socket folder: in the demo's
    /// folder, where the socket's path fits the limit of a Unix socket's address; else in the temporary
    /// folder that the demo was started in.
    static QString socketParent(const QString& folder);

private:
    QTemporaryDir folder_;
    QString path_;
};

} // namespace orvand
