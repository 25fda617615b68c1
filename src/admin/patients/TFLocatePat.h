#pragma once
// The patient search. It only hands back a choice: a patient who exists and was shown, or the wish
// to log out or quit.

#include "admin/patients/PatientListModel.h"
#include "admin/patients/PatientSearch.h"
#include "archive/ArchiveHooks.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace orvand {

struct ModuleContext;

class TFLocatePat : public QDialog {
public:
    struct Options {
        /// The patient whom cancelling goes back to. Without one the user cannot cancel.
        int openPatient = 0;
        bool mayQuit = true;
        bool mayLogOut = true;
    };

    TFLocatePat(ModuleContext& context, Options options, QWidget* parent = nullptr);

    PatientChoice choice() const { return choice_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLayout* createFields();
    QWidget* createList();
    QWidget* createAdministration();
    QLayout* createButtons(const Options& options);
    void addRecentPatients();
    QLineEdit* field(SearchField which) const { return fields_[static_cast<size_t>(which)]; }

    void prepareSearch(SearchField which);
    void runSearch();
    void showRows(Rows rows);
    void restartSearch();
    void moveHighlight(int rows);
    const Row* highlighted() const;

    void chooseHighlighted();
    void choose(int patient);
    void finish(PatientChoice choice);
    void openCard();
    void openActivation();

    ModuleContext& context_;
    int openPatient_;
    PatientChoice choice_;
    PatientSearch search_;
    /// False while the list waits for Enter.
    bool searched_ = false;
    PatientListModel model_;

    std::array<QLineEdit*, 3> fields_{};
    QTableView* list_ = nullptr;
    QLabel* hitCount_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace orvand
