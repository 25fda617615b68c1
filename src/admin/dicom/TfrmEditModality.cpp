#include "admin/dicom/TfrmEditModality.h"

namespace orvand {

TfrmEditModality::TfrmEditModality(RegisterSession& session, std::optional<Row> row, QWidget* parent)
    : RowDialog(session, "DICOMMODALITIES", Saving::AtOnce, std::move(row), parent)
{
    beginGroup("DICOM-server egenskaper");
    addRequiredText("Modality:", "MODALITY");
    addText("Beskrivning:", "BESKRIVNING");
    addChoice("SOPClassUID:", "SOPCLASSUID",
              choicesOf("SELECT CONCAT_WS(' - ', SOPCLASSNAME, NULLIF(BESKRIVNING, '')), LOPNR "
                        "FROM DICOMSOPCLASSES ORDER BY SOPCLASSNAME",
                        Choices(1)));
    addText("Egen notering:", "MODNOTE");
    addFlag("Visa som standard (även som flik)", "ALWAYSVISIBLE");
    addFlag("Göm bilder av denna modality-typen", "ALWAYSHIDE");
    finish("frmEditModality", "Ny/redigera Modality");
}

} // namespace orvand
