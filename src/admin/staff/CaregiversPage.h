#pragma once
// The system register's list of caregivers. An ordinary user sees and changes only their own row.
// Every change is saved at once.

#include "admin/register/RegisterPage.h"

#include <QPointer>

class QPushButton;

namespace orvand {

class ListPage;
class TfrmKopplaVGtoTR;

class CaregiversPage : public RegisterPage {
public:
    explicit CaregiversPage(RegisterSession& session);

    void load() override;
    void leave() override;

private:
    Rows listedCaregivers() const;
    void showCurrent();
    void openCard(std::optional<int> caregiverNr);
    bool mayRetire(const Row& caregiver, const QString& refusal);
    void remove(const Row& caregiver);
    void toggleActive(const Row& caregiver);
    void openClinicLinks();

    QLineEdit* search_;
    QCheckBox* showInactive_;
    ListPage* list_;
    QPushButton* activateButton_ = nullptr;
    QPointer<TfrmKopplaVGtoTR> links_;
};

} // namespace orvand
