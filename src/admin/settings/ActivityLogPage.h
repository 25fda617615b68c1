#pragma once
// The system register's page for the audit log's state and report, and for the security user's switches.

#include "admin/register/RegisterPage.h"

class QLabel;

namespace orvand {

class ActivityLogPage : public RegisterPage {
public:
    explicit ActivityLogPage(RegisterSession& session);

    void load() override;

private:
    QWidget* buildReports();
    QWidget* buildSwitches();

    QLabel* status_;
};

} // namespace orvand
