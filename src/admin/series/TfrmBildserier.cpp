/*
 * Builds the dialog for one picture series, whose name, format and DICOM target are tied to
 * columns of BILDSERIER.
 */
#include "admin/series/TfrmBildserier.h"

#include "core/translation/Translation.h"
#include "core/widgets/RadioGroup.h"

#include <QComboBox>
#include <QFormLayout>

namespace orvand {

TfrmBildserier::TfrmBildserier(RegisterSession& session, std::optional<Row> row, QWidget* parent)
    : RowDialog(session, "BILDSERIER", Saving::WithThePage, std::move(row), parent)
{
    beginGroup("Bildserie egenskaper");
    addRequiredText("Namn:", "NAMN");
    // A choice is stored by its position: DICOM is at 5, counted from 0, which dicomFormat
    // repeats, so a format inserted before it would break that match.
    form()->addRow(
        radioField("Bildformat", "BILDFORMAT", {"JPG", "TIF", "BMP", "TGA", "PNG", "DICOM", "Original"}, 2));

    // Standard, stored as -1, is the only target when DICOM is not available.
    Choices targets{{TranslateText("Standard"), -1}};
    if (session.context.startup.dicomAvailable)
        targets = choicesOf(
            "SELECT SERVERNAMN, LOPNR FROM DICOMSERVERS UNION SELECT SERVERNAMN, LOPNR FROM DICOMDIRS "
            "ORDER BY SERVERNAMN",
            targets);
    beginGroup("DICOM-server att spara bildserien till");
    form()->addRow(choiceField("DICOMSERVER", targets));
    finish("frmBildserier", "Ny/redigera bildserie");
}

} // namespace orvand
