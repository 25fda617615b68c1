#pragma once
// "Verktygsknappar": the programs that the main window offers buttons for. Changes wait for "Spara".

#include "admin/register/RegisterPage.h"

namespace orvand {

class ListPage;

class ToolButtonsPage : public RegisterPage {
public:
    explicit ToolButtonsPage(RegisterSession& session);
    void load() override;

private:
    ListPage* list_;
};

} // namespace orvand
