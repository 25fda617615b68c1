/*
 * Selects DICOM objects and exports the hits as JPEG, as DICOM files or to another server.
 * search() turns the panel into DicomCriteria and hands over the whole answer in one portion.
 * copy() asks for form and target, and leaves the server case to copyToSource(). The date
 * attribute for searches is kept in context_.startup, where addDateMenu() writes it and search()
 * reads it.
 */
#include "output/reports/TfrmDicombildrapport.h"

#include "acquisition/dicom/TfrmSelectDicomServer.h"
#include "core/context/CurrentUser.h"
#include "core/context/ModuleContext.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/widgets/RadioGroup.h"
#include "core/widgets/TUppfoljning.h"
#include "output/export/ExportFolder.h"
#include "output/reports/DateRangeEdit.h"
#include "output/reports/DicomExport.h"
#include "output/reports/DicomOwners.h"
#include "output/reports/DicomSearch.h"
#include "platform/process/Programs.h"
#include "records/dicom/DicomImageData.h"
#include "records/manager/TDicomImageManager.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>

namespace orvand {
namespace {

constexpr DicomTag kPatientAddress{0x0010, 0x1040};
constexpr DicomTag kPatientTelephoneNumbers{0x0010, 0x2154};

// The failures come first, so that the count is read as what did get through.
void announce(const ExportResult& result)
{
    showExportFailures(result.failures);
    ShowMessageText(QString::number(result.exported) + TranslateText(" bilder exporterades!"));
}

} // namespace

TfrmDicombildrapport::TfrmDicombildrapport(TDicomImageManager& manager)
    : ReportProvider(manager.context(), "Visa persondata"), manager_(manager),
      uid_(named("sopInstanceUid", new QLineEdit)),
      modalities_(filterBox("UppfModality", "Modalities", "DICOMMODALITIES", "MODALITY")),
      icons_(named("showIcons", new QCheckBox("Visa ikoner"))),
      analyses_(named("showAnalyses", new QCheckBox("Visa koppling till Vexa")))
{
    // Taking the day number off gives the last day of the month before: 10 April less 10 days is
    // 31 March, and 30 days on is 30 April.
    const QDate endOfLastMonth = QDate::currentDate().addDays(-QDate::currentDate().day());
    taken_->setRange({endOfLastMonth, endOfLastMonth.addDays(30)});
    byNumber_->setChecked(true);
    addDateMenu();
    auto* uidGroup = new QGroupBox("SOPInstanceUID");
    (new QVBoxLayout(uidGroup))->addWidget(uid_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->addLayout(governed(byNumber_, number_));
    column->addLayout(governed(byBirthDate_, born_));
    // Needs no member: when it is checked, byNumber_ and byBirthDate_ are not, and search() sets
    // neither limit.
    column->addWidget(named("everybody", new QRadioButton("Alla")));
    column->addLayout(governed(byPictureDate_, taken_));
    column->addWidget(sex_);
    column->addWidget(uidGroup);
    for (TUppfoljning* box : {categories_, modalities_}) {
        // search() passes on the chosen values alone, so a choice between "and" and "or" would
        // have no effect here.
        box->setAndOrVisible(false);
        column->addWidget(box, 1);
    }
    for (QCheckBox* option : {icons_, analyses_, personalData_})
        column->addWidget(option);
}

void TfrmDicombildrapport::addDateMenu()
{
    auto* choices = new QMenu("Val av datum för DICOM", this);
    auto* group = new QActionGroup(choices);
    for (const QString keyword : {"StudyDate", "SeriesDate", "AcquisitionDate", "ContentDate"}) {
        QAction* choice = group->addAction(choices->addAction(keyword));
        choice->setObjectName(keyword);
        choice->setCheckable(true);
        // If the setting holds none of these four keywords, no entry is checked and searches still
        // use the setting.
        choice->setChecked(keyword == context_.startup.dicomDateAttribute);
        // triggered follows the user's choice and not setChecked(), so building the menu does not
        // write the setting.
        connect(choice, &QAction::triggered, this, [this, keyword] {
            context_.startup.dicomDateAttribute = keyword;
            byPictureDate_->setToolTip(keyword);
        });
    }
    byPictureDate_->setToolTip(context_.startup.dicomDateAttribute);
    // The choices appear as a submenu when the check box is right-clicked.
    byPictureDate_->addAction(choices->menuAction());
    byPictureDate_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// listClearsReport and listCanBeSaved keep their default of false, so the hits survive a switch to
// the list, and the list offers no command for saving.
ReportProvider::Style TfrmDicombildrapport::presentation() const
{
    return {.title = "Bildrapport DICOM",
            .countText = "Antal bilder i rapporten: ",
            .folderTitle = "Välj exportkatalog",
            .exportCaption = "Hämtar DICOM-bilder",
            .exportStatus = "Hämtar DICOM-bilder för export, vänta...",
            .cell = context_.startup.thumbnailCell};
}

void TfrmDicombildrapport::search(const Sink& show)
{
    // Women are "F" here, where the report on stored pictures uses "K". An empty text stands for
    // "Alla".
    DicomCriteria criteria{.dateKeyword = context_.startup.dicomDateAttribute,
                           .sopInstanceUid = uid_->text().trimmed(),
                           .sex = QStringList{"", "M", "F"}.value(sex_->index()),
                           .modalities = modalities_->chosenValues(),
                           .categories = categories_->chosenValues(),
                           .withIcons = icons_->isChecked(),
                           .marksAnalyses = analyses_->isChecked(),
                           .showsPersonalData = personalData_->isChecked()};
    // A date range or number counts only while its button is checked; a disabled field keeps its
    // content but is not read.
    if (byPictureDate_->isChecked())
        criteria.taken = taken_->range();
    if (byBirthDate_->isChecked())
        criteria.born = born_->range();
    if (byNumber_->isChecked())
        criteria.patientId = number_->text();
    show(searchDicom(manager_, criteria));
}

void TfrmDicombildrapport::copy(const ReportHits& hits)
{
    // Two questions lead to three ways: No gives JPEG files, Yes then No gives DICOM files in a
    // folder, and Yes then Yes sends to a server, which returns before a folder is asked for.
    const bool asDicom =
        AskYesNo("Bilderna kan exporteras som JPG eller DICOM\r\rExportera bilderna som DICOM?") ==
        Answer::Yes;
    if (asDicom && AskYesNo("Bilderna kan exporteras till DICOMDir eller DICOMServer\r\r"
                            "Exportera bilderna till annan DICOMServer?") == Answer::Yes)
        return copyToSource(hits);

    const std::optional<QString> folder = chooseExportFolder(context_);
    if (!folder)
        return;
    // The choice about personal data goes to the JPEG export; exportAsDicom() is not given it.
    announce(asDicom ? exportAsDicom(hits, *folder)
                     : exportAsJpeg(hits, *folder, !personalData_->isChecked()));
    shellOpen(*folder);
}

void TfrmDicombildrapport::copyToSource(const ReportHits& hits)
{
    // A server stores for anybody who asks; no statement of ours comes first to check the user.
    if (!userConfirmedBeforeWriting(context_))
        return;
    const std::optional<int> chosen = TfrmSelectDicomServer::choose(context_.hostConnection, this);
    // No choice and a choice without a store target both end as null and give the same message.
    ImageHandler* target = chosen ? manager_.storeTarget(*chosen) : nullptr;
    if (!target)
        return ShowInformation("Ingen DICOMServer valdes, export avbryts!");
    announce(exportAsDicom(hits, *target));
}

HtmlPerson TfrmDicombildrapport::personOf(const ReportHit& hit)
{
    DicomImageData& record = *OutputItem::of(hit.thumbnail).record;
    // Without personal data the page gets only the birth part of the PatientID, and the object is
    // not fetched for it.
    if (!personalData_->isChecked())
        return HtmlPerson::anonym(birthPartOf(record.text(tags::PatientID)));

    // A server's answer to a query lacks the address. An object that cannot be had is reported when its
    // page is written.
    try {
        // PhotometricInterpretation describes the image itself, so its absence is taken as the
        // sign that the full object has yet to be fetched. If the fetch throws, the person is made
        // from what the record already has.
        if (!record.attributes().HasValue(tags::PhotometricInterpretation))
            record.GetGraphic();
    } catch (const std::exception&) {
    }
    // Only texts are needed here. exportHtml() gathers the persons for the whole report before it
    // writes a page, so pixels kept in the records would pile up in memory.
    record.releasePixels();
    return {.patnamn = record.text(tags::PatientName),
            .personnr = record.text(tags::PatientID),
            .adress = record.text(kPatientAddress),
            .telefon = record.text(kPatientTelephoneNumbers),
            .vardgivare = record.text(tags::RequestingPhysician)};
}

} // namespace orvand
