#pragma once
// The system register's page of the patient-search settings that overrule each user's own.

#include "admin/register/RegisterPage.h"

namespace orvand {

class RadioGroup;

// These two are also on the page of the personal settings.
RadioGroup* searchFieldChoice();
QGroupBox* searchTextGroup(QLineEdit* edit);

class GlobalSearchPage : public RegisterPage {
public:
    explicit GlobalSearchPage(RegisterSession& session);
};

} // namespace orvand
