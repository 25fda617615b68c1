#pragma once
// The system register's page for the link to the population-register program.

#include "admin/register/RegisterPage.h"

namespace orvand {

class PopulationRegisterPage : public RegisterPage {
public:
    explicit PopulationRegisterPage(RegisterSession& session);
};

} // namespace orvand
