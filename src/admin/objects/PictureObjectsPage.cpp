/*
 * Shows two tables of the register as lists in group boxes and lets the rows of each be edited in
 * a dialog of their own. The constructor ties each list to its dialog and, through setUp, to its
 * query and its delete question; load then has both lists read again.
 */
#include "admin/objects/PictureObjectsPage.h"

#include "admin/objects/TfrmNewEditBitmapObject.h"
#include "admin/objects/TfrmNewObjektTMall.h"
#include "core/translation/Translation.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace orvand {

namespace {

// A MALLTYP beyond the known names, such as 2, gives "?" rather than a read past the end of the
// list.
QString typeOf(const Row& row)
{
    return TranslateText(TfrmNewObjektTMall::typeNames.value(row.integer("MALLTYP"), "?"));
}

} // namespace

PictureObjectsPage::PictureObjectsPage(RegisterSession& session)
    : RegisterPage(session),
      stamps_(new ListPage("stamps", {{"Namn", "NAMN", 40}, {"Statisk text", "STATICTEXT"}})),
      templates_(new ListPage("templates", {{"Malltext", "MALLTEXT", 70}, {"Typ", "MALLTYP", 15, typeOf}}))
{
    editRowsWith<TfrmNewEditBitmapObject>(*stamps_, session);
    setUp(*stamps_, "BitmapObjects", "NAMN", "Radera bitmapobjektet ");
    editRowsWith<TfrmNewObjektTMall>(*templates_, session);
    setUp(*templates_, "OBJEKTTMALL", "MALLTEXT", "Radera textmallen ");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stamps_->inGroup("Bitmapobjekt"));
    layout->addWidget(templates_->inGroup("Textmallar"));
}

void PictureObjectsPage::setUp(ListPage& list, const QString& table, const QString& nameColumn,
                               const QString& deleteQuestion)
{
    // The lambdas run long after setUp has returned, so they hold copies of the strings. Table and
    // column go into the SQL as they are and must be names fixed in the code; only the key is
    // bound.
    list.setSource(table, "LOPNR",
                   [=, this] { return db().rows("SELECT * FROM " + table + " ORDER BY " + nameColumn); });
    list.onDelete([=, this](const Row& row) {
        if (confirm(deleteQuestion, row.text(nameColumn)))
            ExecuteSQL("DELETE FROM " + table + " WHERE LOPNR = :key", {{"key", row.value("LOPNR")}});
    });
}

void PictureObjectsPage::load()
{
    stamps_->reload();
    templates_->reload();
}

} // namespace orvand
