#pragma once
// The picture report: the stored pictures of all patients.

#include "output/reports/PictureSearch.h"
#include "output/reports/ReportProvider.h"

class QSpinBox;

namespace orvand {

class TRapbild : public ReportProvider {
public:
    explicit TRapbild(ModuleContext& context);

    Style presentation() const override;
    void search(const Sink& show) override;
    void copy(const ReportHits& hits) override;
    HtmlPerson personOf(const ReportHit& hit) override;

    PictureCriteria criteria() const;

private:
    QWidget* buildAges();

    QRadioButton* byAge_;
    QSpinBox* youngest_;
    QSpinBox* oldest_;
    /// All, signed, unsigned.
    RadioGroup* signing_;
};

} // namespace orvand
