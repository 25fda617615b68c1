/*
 * Fills combo boxes from the site's pick lists and looks up single default texts. fill() reads a
 * list's definition and its active values, rebuilds the box from them and then restores the
 * earlier text or picks the default. The public functions wrap the database work so that a failure
 * ends in a message.
 */
#include "core/lookups/PickLists.h"

#include "core/db/TUlvAdoQuery.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/widgets/PictureMask.h"
#include "platform/database/Connection.h"

#include <QComboBox>

namespace orvand {

namespace {

void showText(QComboBox& combo, const QString& text)
{
    // A fixed list can only show its items, and a stored value must not vanish with its item.
    if (!combo.isEditable() && combo.findText(text) < 0)
        combo.addItem(text);
    // The index goes first because setCurrentIndex() replaces the edit text. For a text outside an
    // editable list the index is -1, and setEditText() then writes the text itself.
    combo.setCurrentIndex(combo.findText(text));
    combo.setEditText(text);
}

void fill(Connection& db, QComboBox& combo, int pickList)
{
    TUlvAdoQuery definition(db, "SELECT *, LOPNR AS GROUPLOPNR FROM DROPDOWNDATA WHERE LOPNR = :nr");
    // Nothing is bound to :grouplopnr here; it comes from the definition query passed last, whose
    // alias GROUPLOPNR bears the parameter's name. The definition is therefore opened first.
    TUlvAdoQuery offered(db,
                         "SELECT LOPNR, DROPDOWNTEXT FROM DROPDOWNVALUES "
                         "WHERE GROUPLOPNR = :grouplopnr AND AKTIV = 'T' ORDER BY LOPNR",
                         &definition);
    definition.bind("nr", pickList).Open();
    const Row* list = definition.current();
    const Rows& values = offered.Open();
    const auto style = list ? PickListStyle(list->integer("DROPDOWNTYP")) : PickListStyle::Editable;
    // Read before clear(), which would lose it.
    const QString shown = combo.currentText();

    keepUntranslated(&combo);
    combo.clear();
    combo.setEditable(style != PickListStyle::Fixed);
    combo.setInsertPolicy(QComboBox::NoInsert);
    // lineEdit() is null while a box is not editable.
    if (combo.isEditable())
        setPictureMask(combo.lineEdit(), list ? list->text("DATAMASK") : QString());
    for (const Row& value : values)
        combo.addItem(value.text("DROPDOWNTEXT"), value.integer("LOPNR"));
    const bool offersList = !values.isEmpty() && style != PickListStyle::NoList;
    combo.setStyleSheet(offersList ? "" : "QComboBox::drop-down { width: 0; border: none }");

    // A default that is missing or inactive matches no item data, so findData() gives -1 and
    // nothing is selected.
    if (!shown.isEmpty())
        showText(combo, shown);
    else
        combo.setCurrentIndex(list ? combo.findData(list->optionalInteger("DEFVALUELOPNR").value_or(-1))
                                   : -1);
}

} // namespace

void SetupDropDownCombo(Connection& db, QComboBox& combo, int pickList)
{
    guarded("Det gick inte att sätta standardvärden på ComboBoxen!", [&] { fill(db, combo, pickList); });
}

QString GetDropDownDefault(Connection& db, int pickList)
{
    // The join finds a default only if it is active and belongs to this same list.
    return guardedValue("Det gick inte att hämta standardvärdet på flervalsdatafältet!", QString(), [&] {
        return db.text(
            "SELECT V.DROPDOWNTEXT FROM DROPDOWNVALUES V JOIN DROPDOWNDATA D ON D.LOPNR = V.GROUPLOPNR "
            "AND D.DEFVALUELOPNR = V.LOPNR WHERE D.LOPNR = :nr AND V.AKTIV = 'T'",
            {{"nr", pickList}});
    });
}

QString GetDefaultSOPClassName(Connection& db, const QString& modality)
{
    try {
        return db.text("SELECT S.SOPCLASSNAME FROM DICOMSOPCLASSES S JOIN DICOMMODALITIES M "
                       "ON S.LOPNR = M.SOPCLASSUID WHERE M.MODALITY = :modality ORDER BY M.LOPNR",
                       {{"modality", modality}});
    } catch (const std::exception& error) {
        ShowError(TranslateText("Det gick inte att hämta standard SOPClassName för modalityn ") + modality +
                  "!\r\r" + errorText(error));
        return {};
    }
}

} // namespace orvand
