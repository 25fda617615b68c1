#pragma once
// "Återställ till originalbild". A picture file is put back at once; a DICOM object shows its kept
// original under its own identity, as a change that is still to be saved.

#include "records/sources/ImageHandler.h"

#include <QObject>

class QAction;

namespace orvand {

class EditorDocument;
class EditorFrame;

class RestoreOriginal : public QObject {
public:
    explicit RestoreOriginal(EditorFrame& frame);

private:
    void updateAction();
    void findDicomOriginal();
    void restoreFile();
    void offerToRemoveAnnotations();
    void restoreDicom();

    EditorFrame& frame_;
    EditorDocument& document_;
    QAction* action_;
    /// Nothing until it has been looked for; null when there is none.
    std::optional<DicomRecord> dicomOriginal_;
};

} // namespace orvand
