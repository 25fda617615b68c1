#pragma once
// Edits one ready-made text for stamps or measurements.

#include "admin/register/RowDialog.h"

namespace orvand {

class TfrmNewObjektTMall : public RowDialog {
public:
    /// By MALLTYP.
    static inline const QStringList typeNames{"Bitmapobjekt", "Mätobjekt"};

    TfrmNewObjektTMall(RegisterSession& session, std::optional<Row> row, QWidget* parent);
};

} // namespace orvand
