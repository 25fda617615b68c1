#pragma once
// The fields of a linear filter: its weights, divisor and bias. A row of the filter's matrix is
// shown as a column, and the mirroring is named as it is seen.

#include "imaging/filters/FilterTypes.h"

#include <QWidget>

class QLineEdit;

namespace orvand {

class MatrixEditor : public QWidget {
public:
    MatrixEditor();

    /// Fields that mirror others show their values and are disabled.
    void MakeEditFields(const TGraphicFilter& filter, bool mirrorTopToBottom, bool mirrorLeftToRight);

    /// `filter` with the values of the fields. Throws when one holds no integer.
    TGraphicFilter edited(TGraphicFilter filter) const;

private:
    std::array<QLineEdit*, 49> weights_{};
    QLineEdit* divisor_;
    QLineEdit* bias_;
};

} // namespace orvand
