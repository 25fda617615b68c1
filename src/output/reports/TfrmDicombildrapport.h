#pragma once
// The DICOM picture report: the objects on all configured servers and folders.

#include "output/reports/ReportProvider.h"

namespace orvand {

class TDicomImageManager;

class TfrmDicombildrapport : public ReportProvider {
public:
    explicit TfrmDicombildrapport(TDicomImageManager& manager);

    Style presentation() const override;
    void search(const Sink& show) override;
    void copy(const ReportHits& hits) override;
    HtmlPerson personOf(const ReportHit& hit) override;

private:
    void addDateMenu();
    void copyToSource(const ReportHits& hits);

    TDicomImageManager& manager_;
    QLineEdit* uid_;
    TUppfoljning* modalities_;
    QCheckBox* icons_;
    QCheckBox* analyses_;
};

} // namespace orvand
