#pragma once
// Stores new pictures at once through a panel of a grouping, as that panel says: as files under its
// categories, or as DICOM objects. Every call reports its own failures.

#include "acquisition/intake/IntakeRoutes.h"
#include "archive/groupings/tab/PanelTarget.h"

namespace orvand {

class Archive;
class DicomIntake;

class PanelIntake {
public:
    PanelIntake(Archive& archive, DicomIntake& dicom) : archive_(archive), dicom_(dicom) {}

    /// Tells the user why not.
    bool mayStore(const PanelTarget& target) const;

    /// An X-ray keeps its original, and its file is deleted once it is stored. False when the panel can
    /// take nothing, so that further files need not be tried.
    bool SaveFileToBildGrupp(const PanelTarget& target, const QString& path, bool xray);

    void storeFiles(const PanelTarget& target, const QStringList& paths);
    /// "Lägg till bild(er) till denna grupp..."
    void chooseAndStoreFiles(const PanelTarget& target);
    /// A thumbnail of the archive, which goes away once its picture is stored.
    void GruppImageDragDrop(const PanelTarget& target, const Thumbnail& item);

private:
    bool storeAsFile(const PanelTarget& target, const IntakeFile& file);
    bool storeAsDicom(const PanelTarget& target, const IntakeFile& file, bool redOnFailure);
    /// Commits the host's pending work, as a single archive action does.
    void settlePending();

    Archive& archive_;
    DicomIntake& dicom_;
};

} // namespace orvand
