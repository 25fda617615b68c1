#pragma once
// Picks the caregiver that a new user stands for, among those who are not users yet.

#include <QDialog>

#include <optional>

namespace orvand {

class ListPage;
class UserRegister;

class TfrmNewUser : public QDialog {
public:
    explicit TfrmNewUser(const UserRegister& users, QWidget* parent = nullptr);

    /// The value for USERS.SIGN: negative for a clinic's caregiver.
    std::optional<int> sign() const;

private:
    ListPage* list_;
};

} // namespace orvand
