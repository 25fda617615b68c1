#pragma once
// The selection for the audit-log report: whose actions, which ones, when, and for which patient.

#include "output/textreport/Trapportfrm.h"

class QComboBox;
class QLineEdit;

namespace orvand {

class DateRangeEdit;
class TUppfoljning;
struct AuditCriteria;
struct ModuleContext;

class TrptfrmLoggRPT : public Trapportfrm {
public:
    /// The active patient's personal number is proposed in its field, and a print is logged for her.
    /// 0 when no patient is open.
    TrptfrmLoggRPT(ModuleContext& context, int activePatient, QWidget* parent = nullptr);

protected:
    void createReport() override;

private:
    void buildSelection();
    void refreshLists();
    AuditCriteria criteria() const;
    QStringList summary(const AuditCriteria& criteria, qsizetype rowCount) const;

    ModuleContext& context_;
    int activePatient_;
    TUppfoljning* users_;
    TUppfoljning* actions_;
    QGroupBox* byDate_;
    DateRangeEdit* days_;
    QGroupBox* byPatient_;
    QLineEdit* number_;
    QComboBox* order_;
};

} // namespace orvand
