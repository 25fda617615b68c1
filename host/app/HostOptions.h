// The host's command line.
#pragma once

#include <QStringList>

namespace orvand {

struct HostOptions {
    bool demo = false;
    QString dataFolder;
    int patient = 0;
    int picture = 0;

    /// Ends the process after --help, --version or a mistake.
    static HostOptions fromCommandLine(const QStringList& arguments);
};

QString standardDataFolder();

} // namespace orvand
