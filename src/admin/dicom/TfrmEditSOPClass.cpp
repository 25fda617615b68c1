#include "admin/dicom/TfrmEditSOPClass.h"

namespace orvand {

TfrmEditSOPClass::TfrmEditSOPClass(RegisterSession& session, std::optional<Row> row, QWidget* parent)
    : RowDialog(session, "DICOMSOPCLASSES", Saving::AtOnce, std::move(row), parent)
{
    beginGroup("SOP Klass egenskaper");
    addRequiredText("Namn:", "SOPCLASSNAME");
    addRequiredText("UID:", "SOPCLASSUID");
    addText("Beskrivning:", "BESKRIVNING");
    addText("Egen notering:", "MODNOTE");
    addFlag("Valbar", "ALWAYSVISIBLE", isNew());
    finish("frmEditSOPClass", "Ny/redigera SOP Klass");
}

} // namespace orvand
