#pragma once
// Adds the century to every stored personal number that lacks it.

#include <QDialog>

class QProgressBar;
class QSpinBox;

namespace orvand {

struct ModuleContext;

class Tpersonnrform : public QDialog {
public:
    explicit Tpersonnrform(const ModuleContext& context, QWidget* parent = nullptr);

private:
    struct RangeBoxes {
        QSpinBox* century;
        QSpinBox* from;
        QSpinBox* to;
    };

    QLayout* createRange(int century, int from, int to);
    void convert();

    const ModuleContext& context_;
    QList<RangeBoxes> ranges_;
    QProgressBar* progress_;
};

} // namespace orvand
