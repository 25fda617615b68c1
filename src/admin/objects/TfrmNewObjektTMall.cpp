/*
 * Builds the dialog for one OBJEKTTMALL row: a required text and a choice of type, labelled from
 * the same typeNames that the page's list looks up by MALLTYP.
 */
#include "admin/objects/TfrmNewObjektTMall.h"

#include "core/widgets/RadioGroup.h"

#include <QFormLayout>

namespace orvand {

TfrmNewObjektTMall::TfrmNewObjektTMall(RegisterSession& session, std::optional<Row> row, QWidget* parent)
    : RowDialog(session, "OBJEKTTMALL", Saving::WithThePage, std::move(row), parent)
{
    beginGroup("Textmall egenskaper");
    addRequiredText("Textmall:", "MALLTEXT");
    form()->addRow(radioField("Malltyp", "MALLTYP", typeNames, 2));
    finish("frmNewObjektTMall", "Ny/redigera textmall");
}

} // namespace orvand
