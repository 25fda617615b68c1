/*
 * Builds the dialog for one step of a picture series and saves the step's further categories. The
 * constructor ties the fields to columns of BILDSERIEHUVUDKAT, while the further categories, which
 * live as rows in BILDSERIEUNDERKAT, are ticked in further_ and remembered in loadedFurther_. On
 * saving, storeDetails() compares the ticks, the remembered state and the present table, and
 * writes only the differences the user made. It also locks the series and the categories it relies
 * on, so a removal elsewhere ends in a refusal.
 */
#include "admin/series/TfrmBildserieKat.h"

#include "admin/patients/DialogParts.h"
#include "admin/series/TfrmBildserier.h"
#include "archive/groupings/editor/PostProcessingList.h"
#include "core/db/ChangedElsewhere.h"
#include "core/db/ChangedRow.h"
#include "core/lookups/PickLists.h"
#include "core/prompts/Guarded.h"
#include "core/translation/Translation.h"
#include "core/widgets/CategoryList.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace orvand {

TfrmBildserieKat::TfrmBildserieKat(RegisterSession& session, const Row& series, std::optional<Row> row,
                                   QWidget* parent)
    : RowDialog(session, "BILDSERIEHUVUDKAT", Saving::WithThePage, std::move(row), parent),
      further_(named<CategoryList>("furtherCategories"))
{
    // The number is copied into the lambda, which therefore does not depend on the caller's row
    // staying alive until the save.
    setColumn("BILDSERIE", [number = series.value("LOPNR")] { return number; });
    // A new step takes its own key as its place in the order; an existing step gets no INDEXNR
    // here, so editing does not move it.
    if (isNew())
        setColumn("INDEXNR", [this] { return key(); });

    auto* columns = new QHBoxLayout;
    body()->addLayout(columns);
    beginGroup("Bildserie egenskaper", columns);
    addCategories();
    addTab();

    auto* processing = named<PostProcessingList>("postProcessing");
    processing->setValue(stored("ANTAL").toInt());
    setColumn("ANTAL", [processing] { return processing->value(); });
    beginGroup("Efterbehandling", columns);
    form()->addRow(processing);

    // Needs both the DICOM format in the series and DICOM support in the session; for a JPG
    // series, BILDFORMAT 0, the group is left out.
    if (series.integer("BILDFORMAT") == TfrmBildserier::dicomFormat && session.context.startup.dicomAvailable)
        addDicomProperties();
    finish("frmBildserieKat", "Ny/redigera bildseriekategori");
}

void TfrmBildserieKat::addCategories()
{
    const Choices categories = choicesOf(
        "SELECT KATEGORI, KATNR FROM PATBILDKATEGORI WHERE DELETED = 'F' ORDER BY SORTNR NULLS FIRST, KATNR");
    QComboBox* main = choiceField("BILDKAT", categories);
    if (const auto say = session().hooks.say)
        addWithButton("Huvudbildkategori:", main, "listen", "Provlyssna kategorin",
                      [=] { say(main->currentText()); });
    else
        form()->addRow("Huvudbildkategori:", main);

    // Kept as the starting point for storeDetails(), which must tell a tick the user changed from
    // one that another workstation changed.
    loadedFurther_ = db().integers("SELECT BILDKAT FROM BILDSERIEUNDERKAT WHERE BILDHUVUDKAT = :step",
                                   {{"step", stored("LOPNR")}});
    for (const auto& [name, number] : categories) {
        further_->addEntry(name, number.toInt());
        if (loadedFurther_.contains(number.toInt()))
            further_->item(further_->count() - 1)->setCheckState(Qt::Checked);
    }
    form()->addRow(new QLabel("Övriga bildkategorier bilden får:"));
    form()->addRow(further_);
}

void TfrmBildserieKat::addTab()
{
    Choices tabs{{TranslateText("(Aktuell flik)"), QVariant()}};
    // tabs is assigned only once the lookup has succeeded, so after an exception it still holds
    // the entry for the current tab.
    guarded("Det gick inte att fylla på listan med Arkivflikar!", [&] {
        tabs = choicesOf(
            "SELECT FIELDNAME, COUNTER FROM FIELDCOUNTERS WHERE TABLENAME = 'ARKIVFLIKAR' ORDER BY COUNTER",
            tabs);
    });
    addChoice("Bildflik att spara bilderna i:", "BILDFLIK", tabs);
}

void TfrmBildserieKat::addDicomProperties()
{
    beginGroup("DICOM-egenskaper");
    QComboBox* modality =
        addChoice("Modality:", "MODALITY",
                  choicesOf("SELECT MODALITY, MODALITY FROM DICOMMODALITIES ORDER BY 1", Choices(1)));
    QComboBox* sopClass =
        addChoice("SOP Class UID:", "SOPCLASS",
                  choicesOf("SELECT SOPCLASSNAME, SOPCLASSNAME FROM DICOMSOPCLASSES ORDER BY 1", Choices(1)));
    addText("Study Description:", "STUDYDESCRIPTION");
    // textActivated fires for the user's own choice and not when code sets the index, so opening a
    // stored step keeps its SOP class. A name that findText() does not find gives -1 and clears
    // the choice.
    connect(modality, &QComboBox::textActivated, this, [this, sopClass](const QString& code) {
        sopClass->setCurrentIndex(sopClass->findText(GetDefaultSOPClassName(db(), code)));
    });
}

namespace {

/// Locked until the register's "Spara", so that the category is not deleted under the step meanwhile.
bool categoryExists(Connection& db, const QVariant& category)
{
    // In PostgreSQL, KEY SHARE blocks deletion of the row but lets others take the same lock, so
    // two steps can use one category at once.
    return db.exists("SELECT 1 FROM PATBILDKATEGORI WHERE KATNR = :category FOR KEY SHARE",
                     {{"category", category}});
}

[[noreturn]] void refuseMissingCategory()
{
    throw ChangedElsewhere(
        TranslateText(
            "En vald kategori finns inte längre! Den kan ha raderats från en annan arbetsstation.") +
        '\r' + TranslateText("Ingenting har sparats, och dina ändringar finns kvar."));
}

} // namespace

// The step's own row is locked by now, so another workstation's save of the same step waits for this one
// and then reads its links afresh.
void TfrmBildserieKat::storeDetails(int key)
{
    const auto step =
        db().row("SELECT BILDKAT, BILDSERIE FROM BILDSERIEHUVUDKAT WHERE LOPNR = :key", {{"key", key}});
    // The series stays locked too, so that it is not deleted under its new step.
    if (!step || !db().exists("SELECT 1 FROM BILDSERIER WHERE LOPNR = :series FOR KEY SHARE",
                              {{"series", step->value("BILDSERIE")}}))
        refuseRemovedElsewhere();
    if (!step->value("BILDKAT").isNull() && !categoryExists(db(), step->value("BILDKAT")))
        refuseMissingCategory();

    // Only the links that the user changed: the list may be older than another workstation's.
    const QList<int> present =
        db().integers("SELECT BILDKAT FROM BILDSERIEUNDERKAT WHERE BILDHUVUDKAT = :step", {{"step", key}});
    // Only listed categories are compared, so a link to a category marked as deleted, which
    // addCategories() leaves out, stays untouched.
    for (int line = 0; line < further_->count(); ++line) {
        const QListWidgetItem* entry = further_->item(line);
        const int category = entry->data(Qt::UserRole).toInt();
        // With 3 and 7 loaded and 9 added elsewhere since, ticking 3 and 5 gives this: 3 is
        // unchanged, 5 is inserted, 7 is removed, and 9 is skipped because it was neither loaded
        // nor ticked.
        const bool wanted = entry->checkState() == Qt::Checked;
        // A link that another workstation changed the same way is no conflict.
        if (wanted == loadedFurther_.contains(category) || wanted == present.contains(category))
            continue;
        const Params link{{"BILDHUVUDKAT", key}, {"BILDKAT", category}};
        if (!wanted) {
            db().remove("BILDSERIEUNDERKAT", link);
            continue;
        }
        if (!categoryExists(db(), category))
            refuseMissingCategory();
        db().insert("BILDSERIEUNDERKAT", link);
    }
}

} // namespace orvand
