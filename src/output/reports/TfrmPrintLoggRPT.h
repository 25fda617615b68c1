#pragma once
// The finished audit-log report. Every print of it is itself logged.

#include "output/textreport/TFPrintRemiss.h"
#include "platform/database/Row.h"

namespace orvand {

class TfrmPrintLoggRPT : public TFPrintRemiss {
public:
    /// Prints are logged for `patient`.
    TfrmPrintLoggRPT(ModuleContext& context, int patient, const QStringList& summary, const Rows& rows,
                     QWidget* parent);

    bool printReport(bool withDialog);

protected:
    bool print() override { return printReport(true); }

private:
    int patient_;
};

} // namespace orvand
