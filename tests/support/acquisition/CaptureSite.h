#pragma once
// An archive with one patient open and a second to change to, and the intake that devices deliver to.

#include "acquisition/intake/Intake.h"
#include "support/archive/ArchiveFixture.h"
#include "support/core/Widgets.h"
#include "support/platform/Testing.h"

#include <QFileInfo>

#include <gmock/gmock.h>

namespace orvand {

class CaptureSite : public ArchiveFixture {
protected:
    CaptureSite() { open(patient); }

    /// Drops the red thumbnails.
    void open(int patientNr) { EXPECT_TRUE(archive.updateActivePatient(patientNr, false)); }

    QStringList redNames() const
    {
        QStringList names;
        for (const Thumbnail& item : grid.itemsWhere(&Thumbnail::isRed))
            names.append(QFileInfo(item.FileName).fileName());
        return names;
    }

    const int other = addPatient("Erik", "von Ek");
    const QString folder = scratchFolder() + '/';
    Intake intake{archive};
};

} // namespace orvand
