/*
 * Shows a filter's 49 weights, divisor and bias as text boxes and reads them back into a filter.
 * The boxes exist from the start; showing another filter changes their text, whether they can be
 * edited and whether they are visible. Reading goes through all of them, hidden and disabled ones
 * included, so their text must be kept valid as well.
 */
#include "imaging/dialogs/MatrixEditor.h"

#include "imaging/dialogs/Controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvand {

namespace {

/// Hidden, it still takes its room, so that nothing else moves.
void keepRoomFor(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

} // namespace

MatrixEditor::MatrixEditor() : divisor_(newNumberEdit("divisorEdit")), bias_(newNumberEdit("biasEdit"))
{
    setObjectName("matrixEditor");
    keepRoomFor(this);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            // Counts down the columns, so that a matrix row appears as a column: the field in row
            // 1, column 2 is weight 7 * 2 + 1 = 15.
            const int index = 7 * column + row;
            QLineEdit* field = weights_[index] = newNumberEdit(QString("weight%1").arg(index));
            field->setFixedWidth(fontMetrics().horizontalAdvance("00000"));
            field->setParent(this);
            keepRoomFor(field);
            grid->addWidget(field, row, column);
        }
    }
    auto* scaling = new QHBoxLayout;
    scaling->addWidget(new QLabel("Divisor"));
    scaling->addWidget(divisor_);
    scaling->addStretch();
    scaling->addWidget(new QLabel("Bias"));
    scaling->addWidget(bias_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addLayout(grid);
    layout->addLayout(scaling);
    layout->addStretch();
}

void MatrixEditor::MakeEditFields(const TGraphicFilter& filter, bool mirrorTopToBottom,
                                  bool mirrorLeftToRight)
{
    for (int across = -3; across <= 3; ++across) {
        for (int down = -3; down <= 3; ++down) {
            const int index = matrixIndex(across, down);
            // The left and upper halves lead when mirrored. With left-to-right mirroring, across =
            // 2 shows the weight at -2 and is disabled because shown differs from index, while
            // across = -2 shows its own and stays open.
            const int shown = matrixIndex(mirrorLeftToRight ? -std::abs(across) : across,
                                          mirrorTopToBottom ? -std::abs(down) : down);
            weights_[index]->setText(QString::number(filter.Matrix[shown]));
            weights_[index]->setEnabled(shown == index);
            // The distance from the centre is the larger of the two offsets, so a radius of 1
            // leaves the middle 3 by 3 fields visible.
            weights_[index]->setVisible(std::max(std::abs(across), std::abs(down)) <=
                                        radiusOf(filter.MatrixSize));
        }
    }
    divisor_->setText(QString::number(filter.Divisor));
    bias_->setText(QString::number(filter.Bias));
}

// Works on its own copy, which keeps the members that have no field here. The first box without an
// integer throws, and the caller's filter is then unchanged.
TGraphicFilter MatrixEditor::edited(TGraphicFilter filter) const
{
    std::ranges::transform(weights_, filter.Matrix.begin(),
                           [](const QLineEdit* field) { return integerIn(*field); });
    filter.Divisor = integerIn(*divisor_);
    filter.Bias = integerIn(*bias_);
    return filter;
}

} // namespace orvand
