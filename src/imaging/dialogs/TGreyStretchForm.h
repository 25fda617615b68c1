#pragma once
// "Histogram": turns the picture grey and stretches a range of its levels, chosen by hand or by
// percentiles, with the histograms before and after.

#include "imaging/dialogs/AdjustmentDialog.h"
#include "imaging/dialogs/Controls.h"
#include "imaging/pixels/Histogram.h"

class QLabel;

namespace orvand {

class TGreyStretchForm : public AdjustmentDialog {
public:
    explicit TGreyStretchForm(const QImage& source, QWidget* parent = nullptr);

protected:
    QImage transform(const QImage& picture, const TEffectProgress& progress) const override;
    void drawPreview() override;

private:
    struct Chart {
        explicit Chart(const QString& name);
        void ShowHistogram(const THistogram& histogram, const QList<int>& markers) const;

        PictureView* view;
        QLabel* statistics;
    };

    QWidget* newSettings();
    GreyStretch stretch() const;

    THistogram histogram_;
    Chart before_;
    Chart after_;
    RadioGroup* mode_ = nullptr;
    QSpinBox* lower_;
    QSpinBox* upper_;
    QSpinBox* tailPerMille_;
    QSpinBox* factor_;
};

} // namespace orvand
