/*
 * Shows DICOM servers and DICOM folders as one list, along with this client's own AE title. A
 * union query merges the two tables, and its ISFOLDER column later tells editing and removal which
 * table and dialog a row belongs to. The standard source is kept as a bare LOPNR, which works
 * because both tables share one range of numbers. Removing a source also clears the references to
 * it, in the same transaction.
 */
#include "admin/dicom/DicomSourcesPage.h"

#include "admin/dicom/TfrmEditDicomDir.h"
#include "admin/dicom/TfrmEditDicomServer.h"
#include "core/settings/SessionSettings.h"
#include "core/settings/SettingDeclarations.h"
#include "core/site/FieldCounters.h"
#include "core/site/SiteSettings.h"
#include "platform/database/Transaction.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvand {

namespace {

// Both halves must give the same columns in the same order. A folder's path stands in for the
// address and its port is NULL, and both address columns name the same collation so that they
// agree in the union. The sorting applies to the merged rows, so servers and folders are mixed by
// name.
constexpr auto kSources = R"(
    SELECT LOPNR, SERVERNAMN, SERVERADDRESS COLLATE "C" AS ADDRESS, SERVERPORT, AUTOCONNECT, INCLUDEINMOVE,
           DOSTORE, FALSE AS ISFOLDER FROM DICOMSERVERS
    UNION ALL
    SELECT LOPNR, SERVERNAMN, DICOMDIR COLLATE "C", NULL, AUTOCONNECT, INCLUDEINMOVE, DOSTORE, TRUE FROM DICOMDIRS
    ORDER BY SERVERNAMN)";

// Works only on rows from kSources, as ISFOLDER is made by that query and is no column of either
// table.
QString tableOf(const Row& source)
{
    return source.flag("ISFOLDER") ? "DICOMDIRS" : "DICOMSERVERS";
}

QString portOf(const Row& source)
{
    // A folder has no port, so its cell is left blank.
    return source.flag("ISFOLDER") ? QString() : source.text("SERVERPORT");
}

} // namespace

DicomSourcesPage::DicomSourcesPage(RegisterSession& session)
    : RegisterPage(session), localAe_(new QLineEdit),
      list_(new ListPage("sources", {{"Servernamn", "SERVERNAMN", 28},
                                     {"Adress", "ADDRESS", 45},
                                     {"Port", "SERVERPORT", 10, portOf},
                                     ListPage::Column::tick("FIND", "AUTOCONNECT"),
                                     ListPage::Column::tick("MOVE", "INCLUDEINMOVE"),
                                     ListPage::Column::tick("STORE", "DOSTORE")}))
{
    settings().bind(localAe_, settings::localAeTitle);
    localAe_->setMaximumWidth(fontMetrics().averageCharWidth() * 40);

    list_->setSource("DICOMSERVERS", "LOPNR", [this] { return db().rows(kSources); });
    list_->setNameField("SERVERNAMN");
    list_->addButton("addServer", "Lägg till Server",
                     [this, &session] { editListRow(*list_, TfrmEditDicomServer(session, {}, this)); });
    list_->addButton("addFolder", "Lägg till DicomDir",
                     [this, &session] { editListRow(*list_, TfrmEditDicomDir(session, {}, this)); });
    list_->onEdit([this](const Row& source) { edit(source); });
    list_->onDelete([this](const Row& source) { remove(source); });
    // The number alone is stored, with no word on whether it is a server or a folder.
    // markStandard() reads it back to mark the row.
    list_->addRowButton("standard", "Välj standard", [](const Row& source) {
        settings::standardDicomSource.write(QString::number(source.integer("LOPNR")));
    });
    list_->markStandard("Standard server", [] { return settings::standardDicomSource.number(); });

    auto* title = new QFormLayout;
    title->addRow("DICOM-Klientnamn (Local AE)", localAe_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(list_, 1);
}

void DicomSourcesPage::load()
{
    // Set again at each load, as both the right to edit and the title are asked for anew.
    localAe_->setEnabled(isLocalAeEditable());
    localAe_->setText(GetDicomLocalAE());
    list_->reload();
}

void DicomSourcesPage::edit(const Row& source)
{
    // The list row has only the columns of the union, so the dialog is given the full row from its
    // own table. If the source has been removed since the list was read, row is empty and no
    // dialog opens.
    const std::optional<Row> row = db().row("SELECT * FROM " + tableOf(source) + " WHERE LOPNR = :key",
                                            {{"key", source.value("LOPNR")}});
    if (row && source.flag("ISFOLDER"))
        editListRow(*list_, TfrmEditDicomDir(session(), row, this));
    else if (row)
        editListRow(*list_, TfrmEditDicomServer(session(), row, this));
}

void DicomSourcesPage::remove(const Row& source)
{
    if (!confirm(source.flag("ISFOLDER") ? "Radera DICOMDir-katalogen" : "Radera DICOM-Servern",
                 ' ' + source.text("SERVERNAMN") + '?'))
        return;
    // The deletion, the reset of the standard and the two updates belong together: if only some
    // were stored, a setting or a series could point at a source that is gone.
    Transaction work(db());
    db().remove(tableOf(source), {{"LOPNR", source.value("LOPNR")}});
    const Setting& standard = settings::standardDicomSource;
    // The setting is read through the same connection as the change. If source 9 is removed while
    // the standard is 9, the setting becomes -1; with any other standard it is left alone.
    if (standard.numberFrom(db()) == source.integer("LOPNR"))
        SetFieldCounter(db(), standard.section, standard.key, -1);
    // Series and grouping panels that stored there turn to the standard server.
    const Params target{{"DICOMSERVER", source.value("LOPNR")}};
    // The two tables mark the lack of a source of their own differently: series hold -1, grouping
    // panels hold NULL.
    db().update("BILDSERIER", {{"DICOMSERVER", -1}}, target);
    db().update("PATBILDGRUPPOBJEKT", {{"DICOMSERVER", QVariant()}}, target);
    work.commit();
}

} // namespace orvand
