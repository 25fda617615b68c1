/*
 * Lists the rows of TOOLS and opens the row dialog to add or edit one. Deleting makes no commit
 * here, so it waits for the page to be saved like the other changes.
 */
#include "admin/links/ToolButtonsPage.h"

#include "admin/links/TFrmToolButton.h"

#include <QVBoxLayout>

namespace orvand {

ToolButtonsPage::ToolButtonsPage(RegisterSession& session)
    : RegisterPage(session),
      list_(new ListPage("tools", {ListPage::Column::tick("System", "SYSTEMAPPLICATION"),
                                   {"Programnamn", "APPLICATIONNAME", 32},
                                   {"Sökväg", "APPLICATIONPATH"}}))
{
    // New buttons get the highest number, so this order puts them last.
    list_->setSource("TOOLS", "LOPNR", [this] { return db().rows("SELECT * FROM TOOLS ORDER BY LOPNR"); });
    editRowsWith<TFrmToolButton>(*list_, session);
    list_->onDelete([this](const Row& tool) {
        if (confirm("Radera markerad knapp?"))
            db().remove("TOOLS", {{"LOPNR", tool.value("LOPNR")}});
    });
    (new QVBoxLayout(this))->addWidget(list_);
}

void ToolButtonsPage::load()
{
    list_->reload();
}

} // namespace orvand
