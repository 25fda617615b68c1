#include "admin/dicom/VocabularyPages.h"

#include "admin/dicom/TfrmAllTAGS.h"
#include "admin/dicom/TfrmEditModality.h"
#include "admin/dicom/TfrmEditSOPClass.h"
#include "admin/dicom/TfrmEditTAG.h"
#include "admin/patients/DialogParts.h"
#include "admin/register/ReadOnlyView.h"
#include "core/db/QueryHelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace orvand {

namespace {

using Column = ListPage::Column;

Column hexadecimal(const QString& title, const QString& field)
{
    return {title, field, 10, [field](const Row& row) { return fourHexDigits(row.integer(field)); }};
}

} // namespace

VocabularyPage::VocabularyPage(RegisterSession& session, const QString& name, const QList<Column>& columns)
    : RegisterPage(session), list_(new ListPage(name, columns))
{
    (new QVBoxLayout(this))->addWidget(list_);
}

void VocabularyPage::setTable(const QString& table, const QString& nameColumn, const QString& deleteQuestion)
{
    list_->setSource(table, "LOPNR",
                     [=, this] { return db().rows("SELECT * FROM " + table + " ORDER BY " + nameColumn); });
    list_->setNameField(nameColumn);
    list_->onDelete([=, this](const Row& row) {
        if (confirm(deleteQuestion, ' ' + row.text(nameColumn) + '?'))
            ExecuteSQL("DELETE FROM " + table + " WHERE LOPNR = :key", {{"key", row.value("LOPNR")}});
    });
}

DicomTagsPage::DicomTagsPage(RegisterSession& session)
    : VocabularyPage(session, "tags",
                     {{"Namn", "TAGNAME", 30},
                      hexadecimal("Grupp", "GROUPID"),
                      hexadecimal("Adress", "ITEMID"),
                      Column::tick("Flik", "CREATEFLIK"),
                      {"Med text", "FLIKURVAL2", 12},
                      {"Utan text", "FLIKURVAL1", 12},
                      Column::tick("Std", "STANDARDTAG"),
                      {"Beskrivning", "BESKRIVNING"}}),
      modality_(named<QComboBox>("modalityFilter"))
{
    modality_->setProperty(changesNothing, true);
    editRowsWith<TfrmEditTAG>(list(), session);
    setTable("DICOMTAGS", "TAGNAME", "Radera TAGgen");
    list().setSource("DICOMTAGS", "LOPNR", [this] {
        const QVariant modality = modality_->currentData();
        return db().rows(QString("SELECT * FROM DICOMTAGS %1 ORDER BY GROUPID, ITEMID")
                             .arg(modality.isNull() ? "" : "WHERE MODALITY = :modality"),
                         {{"modality", modality}});
    });
    connect(modality_, &QComboBox::activated, &list(), &ListPage::reload);

    auto* filter = new QHBoxLayout;
    static_cast<QVBoxLayout*>(layout())->addLayout(filter);
    filter->addWidget(new QLabel("Visa endast TAGgar kopplade till följande Modality:"));
    filter->addWidget(modality_);
    filter->addStretch();
}

void DicomTagsPage::load()
{
    FillComboFromSql(db(), "SELECT LOPNR, MODALITY FROM DICOMMODALITIES ORDER BY MODALITY", *modality_,
                     "MODALITY", "LOPNR");
    VocabularyPage::load();
}

ModalitiesPage::ModalitiesPage(RegisterSession& session)
    : VocabularyPage(session, "modalities",
                     {{"Modality", "MODALITY", 14},
                      Column::tick("Gömd", "ALWAYSHIDE"),
                      Column::tick("Flik synlig", "ALWAYSVISIBLE"),
                      {"Beskrivning", "BESKRIVNING", 50},
                      {"Notering", "MODNOTE"}})
{
    editRowsWith<TfrmEditModality>(list(), session);
    setTable("DICOMMODALITIES", "MODALITY", "Radera modalityn");
}

SopClassesPage::SopClassesPage(RegisterSession& session)
    : VocabularyPage(session, "sopClasses",
                     {{"SOP Klassnamn", "SOPCLASSNAME", 50},
                      {"UID", "SOPCLASSUID", 42},
                      Column::tick("Valbar", "ALWAYSVISIBLE")})
{
    editRowsWith<TfrmEditSOPClass>(list(), session);
    setTable("DICOMSOPCLASSES", "SOPCLASSNAME", "Radera SOP Klassen");
}

} // namespace orvand
