#pragma once
// "Internet": how this workstation reaches the maker's service, the suite's automatic update, and
// the exchange of the language file.

#include "admin/register/RegisterPage.h"
#include "output/service/ServiceLink.h"

class QLabel;
class QPushButton;

namespace orvand {

class InternetPage : public RegisterPage {
public:
    explicit InternetPage(RegisterSession& session);
    void load() override;

private:
    QGroupBox* connectionGroup();
    QGroupBox* proxyGroup();
    QGroupBox* updateGroup();
    QGroupBox* languageGroup();
    void loadConnectionMode();
    void testConnection();

    ServiceLink link_;
    RadioGroup* mode_ = nullptr;
    QComboBox* dialUpEntries_ = nullptr;
    QGroupBox* proxy_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLabel* directory_ = nullptr;
    QPushButton* upload_ = nullptr;
};

} // namespace orvand
