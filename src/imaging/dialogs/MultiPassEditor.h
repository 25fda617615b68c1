#pragma once
// The controls of a multipass filter: a filter for each pass, the arithmetic that joins them and
// the number of passes.

#include "imaging/dialogs/Controls.h"
#include "imaging/filters/FilterTypes.h"

#include <QWidget>

class QComboBox;

namespace orvand {

class MultiPassEditor : public QWidget {
    Q_OBJECT

public:
    MultiPassEditor();

    const TMultiPassFilter& filter() const { return filter_; }
    void setFilter(const TMultiPassFilter& filter);
    int passes() const;

Q_SIGNALS:
    /// The user has chosen another filter or arithmetic.
    void edited();

private:
    QComboBox* newCombo(const QString& name, const QStringList& items, const std::function<void(int)>& take);
    void enablePasses();

    TMultiPassFilter filter_;
    std::array<QComboBox*, 4> filters_{};
    std::array<QComboBox*, 3> modes_{};
    RadioGroup* passCount_ = nullptr;
};

} // namespace orvand
