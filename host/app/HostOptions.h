// The host's command line.
#pragma once

#include <QStringList>

namespace orvand {

struct HostOptions {
    bool demo = false;
    QString dataFolder;
    int patient = 0;
    int picture = 0;

    /// Ends the process after --help, --version or a mistake. The demonstration opens on a patient
    /// with a full archive unless another is asked for.
    static HostOptions fromCommandLine(const QStringList& arguments);
    /// Whether the command line asks for --help or --version, which need no windows.
    static bool asksOnlyForText(int argc, const char* const* argv);
};

QString standardDataFolder();

} // namespace orvand
