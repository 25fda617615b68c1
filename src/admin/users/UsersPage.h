#pragma once
// The system register's page of the users who may log in, and of the site's password policy.

#include "admin/register/RegisterPage.h"
#include "admin/users/UserRegister.h"

class QPushButton;

namespace orvand {

class ListPage;
class UserForm;

class UsersPage : public RegisterPage {
public:
    explicit UsersPage(RegisterSession& session);

    void load() override;
    bool isChanged() const override { return edit_.has_value(); }
    bool save() override;
    void undo() override;

private:
    struct Edit {
        /// The row as the form showed it; nothing for a new user.
        std::optional<Row> loaded;
        std::optional<int> sign;

        std::optional<int> lopnr() const { return loaded ? loaded->optionalInteger("LOPNR") : std::nullopt; }
    };

    void buildList();
    QWidget* buildPasswordPolicy();
    Rows listedUsers() const;
    void showCurrent();
    void addUser();
    void setEdit(std::optional<Edit> edit);
    void toggleActive(const Row& user);

    UserRegister users_;
    std::optional<Edit> edit_;
    QWidget* browser_;
    QLineEdit* search_;
    QComboBox* typeFilter_;
    QCheckBox* showInactive_;
    ListPage* list_;
    QPushButton* activateButton_ = nullptr;
    UserForm* form_;
};

} // namespace orvand
