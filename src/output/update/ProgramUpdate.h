#pragma once
// Keeps a program file of the suite current: asks the update server for its newest version, and
// downloads a newer one, with its signature, into the application-data folder.

#include "core/update/Downloads.h"

#include <QCoreApplication>
#include <QVersionNumber>

namespace orvand {

struct ModuleContext;
class TUlvCipher;
class UpdateConnection;

enum class UpdateResult {
    NothingUsable = 0,
    Restarted = 1, ///< a newer version has been started, and this program is to end
    NotSaved = 2,
    Usable = 3,
};

class ProgramUpdate {
public:
    struct Setup {
        Downloads files;
        const TUlvCipher* cipher = nullptr;
        int programId = 0;
        QString loginName;
        QString runningProgram = QCoreApplication::applicationFilePath();
    };

    explicit ProgramUpdate(Setup setup) : setup_(std::move(setup)) {}
    explicit ProgramUpdate(const ModuleContext& context);

    /// Without a server nothing is contacted, and a check only looks for the file.
    static bool isServerConfigured();

    /// An empty `file` stands for the running program. It comes back as the path to use.
    UpdateResult UlvCheckForNewExeFile(QString& file) const;

private:
    /// Refused: its signature does not fit, and nothing was written.
    enum class Fetched { Stored, Refused, NotWritten };

    UpdateResult update(QString& file, const QString& name, bool present, const QVersionNumber& local) const;
    Fetched download(UpdateConnection& server, const QString& name, const QString& version) const;
    UpdateResult startNewVersion(const QString& name) const;
    QStringList restartParameters() const;

    Setup setup_;
};

} // namespace orvand
