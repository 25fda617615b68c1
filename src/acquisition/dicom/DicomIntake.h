#pragma once
// Turns a picture or a DICOM file into a DICOM object of the open patient. The object is stored at
// once when a series or the caller says what it is, and otherwise becomes a red thumbnail.

#include "acquisition/intake/IntakeRoutes.h"
#include "records/dicom/DicomAttributes.h"
#include "records/sources/ImageHandler.h"

#include <QObject>

#include <map>

namespace orvand {

class Intake;
class TDicomImageManager;

/// What an object is and where it goes.
struct DicomFiling {
    QString modality{};
    /// A name in DICOMSOPCLASSES.
    QString sopclass{};
    /// For a series: each category followed by a carriage return.
    QString kategorier{};
    QString studydesc{};
    /// Bits for ApplyImageOperations.
    int efterbehandling = 0;
    /// The target's LOPNR; below 1 the site's default.
    int dcmserver = 0;
};

struct DicomSeriesRoute {
    /// Nothing while no series runs.
    std::function<std::optional<DicomFiling>()> currentStep;
    /// An untranslated status text, and the position of a progress bar that ends at 6.
    std::function<void(const QString& status, int position)> report;
};

class DicomIntake : public QObject {
public:
    struct Result {
        std::optional<ThumbnailId> thumbnail{};
        DicomRecord stored{};
    };

    /// Becomes the DICOM route of `intake`.
    DicomIntake(Intake& intake, TDicomImageManager& manager);

    /// A series fills this as well as the intake's own route, whose `advance` is called from here.
    DicomSeriesRoute& series() { return series_; }
    /// The open patient's numbering. Throws when no patient is open.
    DicomStudy& study();
    /// The next object begins a new study and series, as far as the site wants that.
    void beginSeries();
    /// The numbering of an object that the user gives another image type. Empty for the first of a study,
    /// and for an object of another patient than the open one.
    std::map<DicomTag, QString> renumber(const QString& patientId, const QString& modality);

    /// Reports its own failures, and deletes the file only once the object is stored.
    Result createDicomThumbNail(const IntakeFile& file, const DicomFiling& filing = {},
                                bool wantsThumbnail = true);

    /// "Lägg till DICOM-fil..."
    void addDicomFiles();

private:
    struct Job;

    Result create(Job& job);
    bool loadObject(Job& job);
    bool makeObject(Job& job);
    /// False when the object may not be stored under the filing's class, which has been said.
    bool describe(Job& job);
    std::optional<int> targetNumber(const Job& job) const;
    DicomRecord storeAtOnce(Job& job);
    void eraseSource(const Job& job, const DicomImageData& stored) const;
    ThumbnailId addRedThumbnail(const Job& job);
    void report(const Job& job, const QString& status, int position) const;
    Patient openPatient() const;

    Intake& intake_;
    TDicomImageManager& manager_;
    ModuleContext& context_;
    DicomSeriesRoute series_;
    DicomStudy study_;
};

} // namespace orvand
