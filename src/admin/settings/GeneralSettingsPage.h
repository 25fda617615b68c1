#pragma once
// The system register's page of folders, default choices and personal-number settings. Everything is
// stored as it is changed, except the mask, which waits for "Spara", and the search text, which
// waits until the page is saved or left.

#include "admin/register/RegisterPage.h"

namespace orvand {

class GeneralSettingsPage : public RegisterPage {
public:
    explicit GeneralSettingsPage(RegisterSession& session);

    void load() override;
    bool isChanged() const override;
    bool save() override;
    void leave() override;

private:
    QLayout* buildFolders();
    QLayout* buildSearch();
    QWidget* buildSwitches();
    QWidget* buildPersonalNumbers();
    void switchLogging(bool on);
    void numberFormChosen(int form);
    void offerToCompletePatients();

    QLineEdit* searchText_;
    QLineEdit* mask_;
    /// Overruled by the site while it uses global search settings.
    QList<QWidget*> personalSearchControls_;
};

} // namespace orvand
