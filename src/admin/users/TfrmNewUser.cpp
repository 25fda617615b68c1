/*
 * Shows caregivers in a list that narrows as the user types, and hands the current row's number to
 * the caller. Text changes reload the list through its source function, and a change of current
 * row enables or disables the OK button according to sign(). The dialog saves nothing itself: the
 * caller reads sign() once exec() has returned.
 */
#include "admin/users/TfrmNewUser.h"

#include "admin/register/ListPage.h"
#include "admin/users/UserRegister.h"
#include "core/forms/Forms.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace orvand {

TfrmNewUser::TfrmNewUser(const UserRegister& users, QWidget* parent)
    : QDialog(parent),
      list_(new ListPage("candidates", {{"Vårdgivare", "VARDGIVARE", 35}, {"Titel/Klinik", "TITEL", 23}}))
{
    setWindowTitle("Ny Användare");
    auto* search = new QLineEdit;
    search->setObjectName("searchEdit");
    // The function reads the search field when it is called, so a reload picks up the latest text;
    // blanks alone count as no search.
    list_->setSource("Vardgivare", "VARDGIVARENR", [&users, search] {
        const QString text = search->text().trimmed();
        return text.isEmpty() ? users.candidates() : users.searchCandidates(text);
    });

    auto* layout = new QFormLayout(this);
    layout->addRow("Sök vårdgivare:", search);
    layout->addRow(list_);
    layout->addRow(okCancelButtons(this));
    InitializeForm(this);
    resize(fontMetrics().averageCharWidth() * 75, fontMetrics().height() * 24);

    connect(search, &QLineEdit::textChanged, list_, &ListPage::reload);
    connect(list_->grid(), &QTreeView::doubleClicked, this, &QDialog::accept);
    connect(list_, &ListPage::currentChanged, this,
            [this] { findChild<QPushButton*>("okButton")->setEnabled(sign().has_value()); });
    list_->reload();
}

std::optional<int> TfrmNewUser::sign() const
{
    // Empty both when no row is current and when the row has no number, so callers must test it.
    const std::optional<Row> row = list_->current();
    return row ? row->optionalInteger("VARDGIVARENR") : std::nullopt;
}

} // namespace orvand
