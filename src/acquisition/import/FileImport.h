// "Från fil...": opens the import window, and lets other sources add themselves to it.
#pragma once

#include "acquisition/import/TImportFile.h"

#include <QObject>

namespace orvand {

class FileImport : public QObject {
    Q_OBJECT

public:
    explicit FileImport(Intake& intake) : intake_(intake) {}

    void run();

Q_SIGNALS:
    /// The window is about to be shown: the time for TImportFile::addSourceGroup.
    void opening(orvand::TImportFile& window);

private:
    Intake& intake_;
};

} // namespace orvand
