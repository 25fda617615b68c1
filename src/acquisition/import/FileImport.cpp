/*
 * Opens the modal import window for the current patient, after listeners to opening have had their
 * chance to extend it.
 */
#include "acquisition/import/FileImport.h"

#include "archive/Archive.h"

namespace orvand {

void FileImport::run()
{
    const int patient = intake_.patientForCapture();
    if (patient == 0)
        return;
    TImportFile window(intake_, patient, intake_.archive().panel());
    Q_EMIT opening(window);
    window.exec();
}

} // namespace orvand
