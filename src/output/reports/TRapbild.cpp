/*
 * Selects stored pictures by birth date, personal number or age, and copies the hits to a folder.
 * search() reads the panel once through criteria() and then feeds the window from a single
 * PictureSearch: a small first portion, a question if there is more, then large portions. Sex,
 * signing, picture date and category are further limits beside the chosen one of the three. copy()
 * goes on past files that fail and reports them together at the end.
 */
#include "output/reports/TRapbild.h"

#include "archive/grid/ThumbnailGrid.h"
#include "core/progress/Progress.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "core/widgets/RadioGroup.h"
#include "core/widgets/TUppfoljning.h"
#include "output/export/ExportFolder.h"
#include "output/reports/DateRangeEdit.h"
#include "platform/files/Files.h"
#include "platform/process/Programs.h"
#include "records/store/StoredFiles.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace orvand {
namespace {

constexpr int kHitsBeforeAsking = 100;
constexpr int kPortion = 5000;

// The inner table is called B, so that PATBILDER still means the row of the surrounding statement,
// which must therefore use the table without an alias. EXISTS answers once for a picture, where a
// join could list it twice.
const QString kHasCategory =
    "EXISTS (SELECT 1 FROM PATBILDER B JOIN PATBILDKATEGORI K ON K.KATNR = B.KATEGORI "
    "WHERE B.PATIENTNR = PATBILDER.PATIENTNR AND B.LOPNR = PATBILDER.LOPNR AND K.KATEGORI = :value)";

QSpinBox* ageField(int age)
{
    auto* field = new QSpinBox;
    field->setRange(0, 120);
    field->setValue(age);
    return field;
}

bool wantsAll(int total)
{
    return AskYesNoRaw(TranslateText("Bildrapporten har skapat") + ' ' + QString::number(kHitsBeforeAsking) +
                       ' ' + TranslateText("bilder. Det finns totalt ") + QString::number(total) + ' ' +
                       TranslateText("bilder. Skapa alla?")) == Answer::Yes;
}

/// A file that is already there stays as it is, which is a failure only when it is another picture.
void copyInto(const QString& folder, const QString& path)
{
    // Folder and name are joined as they are, so the folder must end with a separator.
    const QString target = folder + fileNameOf(path);
    const QByteArray bytes = readFile(path);
    // Two pictures from different folders may share a file name. The first is written, and the
    // second passes only if its bytes are equal.
    if (!createFileExclusively(target, bytes, 0600) && readFile(target) != bytes)
        throw Error(TranslateText("Det finns redan en annan fil med namnet ") + target);
}

} // namespace

TRapbild::TRapbild(ModuleContext& context)
    : ReportProvider(context, "Visa personuppgifter"),
      byAge_(named("byAge", new QRadioButton("Ålder vid fototillfälle:"))),
      youngest_(named("youngest", ageField(10))), oldest_(named("oldest", ageField(15))),
      signing_(named("signing", new RadioGroup("Visa signerade bilder", {"Alla", "Sign.", "Osign."}, 3)))
{
    const QDate today = QDate::currentDate();
    // On 17 March this proposes 1 to 17 March.
    taken_->setRange({FirstDayOfMonth(today), today});
    // One of the three must be checked from the start, since criteria() falls back to the ages
    // when the other two are not.
    byBirthDate_->setChecked(true);
    signing_->setIndex(0);
    categories_->ExtraSQL = kHasCategory;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->addLayout(governed(byBirthDate_, born_));
    column->addLayout(governed(byNumber_, number_));
    column->addLayout(governed(byAge_, buildAges()));
    column->addLayout(governed(byPictureDate_, taken_));
    column->addWidget(sex_);
    column->addWidget(signing_);
    column->addWidget(new QLabel("Välj bildkategori/er:"));
    column->addWidget(categories_, 1);
    column->addWidget(personalData_);
}

QWidget* TRapbild::buildAges()
{
    auto* ages = new QWidget;
    auto* row = new QHBoxLayout(ages);
    row->setContentsMargins({});
    row->addWidget(new QLabel("Från:"));
    row->addWidget(youngest_, 1);
    row->addWidget(new QLabel("Till:"));
    row->addWidget(oldest_, 1);
    return ages;
}

ReportProvider::Style TRapbild::presentation() const
{
    return {.title = "Rapport bilder",
            .countText = "antal bilder i rapporten",
            .folderTitle = "Välj bildkatalog",
            .exportCaption = "Rapport bilder",
            .exportStatus = "Laddar bilder, vänta...",
            .cell = ThumbnailGrid::kReportCell,
            .listClearsReport = true,
            .listCanBeSaved = true};
}

PictureCriteria TRapbild::criteria() const
{
    // Index 0, 1 and 2 give an empty text, M and K. An index outside the list also gives the empty
    // text, the same as "Alla".
    PictureCriteria criteria{.sex = QStringList{"", "M", "K"}.value(sex_->index()),
                             .showsPersonalData = personalData_->isChecked()};
    if (byBirthDate_->isChecked())
        criteria.setBirthRange(born_->range(), PersonalNumberRules::load());
    else if (byNumber_->isChecked())
        criteria.personalNumber = number_->text().trimmed();
    else
        criteria.ages = {youngest_->value(), oldest_->value()};
    // "Alla" leaves isSigned untouched; index 1 asks for signed pictures and index 2 for unsigned
    // ones.
    if (signing_->index() > 0)
        criteria.isSigned = signing_->index() == 1;
    if (byPictureDate_->isChecked())
        criteria.taken = taken_->range();
    AddFilterCriteria(criteria.categories, *categories_);
    return criteria;
}

void TRapbild::search(const Sink& show)
{
    // This is advice only; the search goes on with the range as it stands.
    if (byBirthDate_->isChecked() && warnsOfShortPersonalNumbers(born_->range(), PersonalNumberRules::load()))
        ShowInformation(
            "Systemet är konfigurerat för kort personnummer. Du bör ändra Till och med datum till "
            "ett årtal på 1900-talet!");
    PictureSearch search(context_.hostConnection, lockPolicyOf(context_), criteria());
    show(search.next(kHitsBeforeAsking));
    // With 5200 hits, 100 are shown and the question names 5200. Yes brings 5000 and then 100
    // more, while No leaves the first 100 in the window.
    if (!search.hasMore() || !wantsAll(search.total()))
        return;
    const ProgressScope progress(TranslateText("Rapport bilder"), TranslateText("Laddar bilder, vänta..."));
    while (search.hasMore())
        show(search.next(kPortion));
}

void TRapbild::copy(const ReportHits& hits)
{
    const std::optional<QString> folder = chooseExportFolder(context_, presentation().folderTitle);
    if (!folder)
        return;
    QStringList failures;
    {
        const ProgressScope progress(TranslateText("Rapport bilder"),
                                     TranslateText("Kopierar bilder, vänta..."));
        for (const ReportHit& hit : hits) {
            // Caught for each file, so that one picture that cannot be copied does not stop the
            // rest. An exception of another type ends the copying.
            try {
                copyInto(*folder, hit.thumbnail.FileName);
            } catch (const Error& error) {
                failures << error.message();
            }
        }
    }
    // Comes after the progress display has closed. The folder is opened even when some files
    // failed.
    showExportFailures(failures);
    shellOpen(*folder);
}

HtmlPerson TRapbild::personOf(const ReportHit& hit)
{
    return HtmlPerson::ofPatient(context_.hostConnection, hit.thumbnail.PatientNr,
                                 !personalData_->isChecked());
}

} // namespace orvand
