#include "acquisition/quicksave/QuickSave.h"

#include "acquisition/quicksave/TFQuickSavePics.h"
#include "archive/Archive.h"
#include "core/context/ModuleContext.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "imaging/codecs/PictureFiles.h"
#include "platform/database/Connection.h"
#include "records/store/PictureStore.h"
#include "records/store/StoredFiles.h"

namespace orvand {

namespace {

/// The marked stored pictures as the window opened: a save writes only what the window changed of each,
/// and refuses one of which another workstation changed the same meanwhile.
using LoadedVersions = std::map<PictureId, PictureVersion>;

QuickSaveChoice startingChoice(const Archive& archive, const PictureCatalog& catalog,
                               const Thumbnail& clicked)
{
    QuickSaveChoice choice{.filing = {.directory = catalog.standardDirectory().value_or(Directory()).number},
                           .extension = holdsPicture(clicked.FileName) ? ".jpg" : "",
                           .selectedOnly = archive.context().startup.snabbsparabilderbaramarkerade};
    if (const auto stored = catalog.picture({clicked.PatientNr, clicked.LopNr})) {
        choice.filing = {.categories = stored->categories,
                         .tab = stored->tab,
                         .directory = stored->directory,
                         .date = stored->date,
                         .note = stored->note};
        // Changing a category must not turn a lossless picture into a JPEG unasked.
        if (holdsPicture(stored->fileName))
            choice.extension = extensionOf(stored->fileName);
    }
    return choice;
}

std::vector<Thumbnail> batchOf(const Archive& archive, bool selectedOnly)
{
    return archive.grid().itemsWhere([&](const Thumbnail& item) {
        if (item.kind != ThumbnailKind::File)
            return false;
        return item.isRed() ? item.selected || !selectedOnly : item.selected && item.LopNr > 0;
    });
}

LoadedVersions versionsOf(const Archive& archive, const PictureCatalog& catalog)
{
    LoadedVersions versions;
    for (const Thumbnail& item : batchOf(archive, true))
        if (!item.isRed())
            if (std::optional<PictureVersion> version = catalog.version({item.PatientNr, item.LopNr}))
                versions.emplace(version->picture.id, std::move(*version));
    return versions;
}

/// Documents, and pictures that only another program can read, keep their own type.
bool takesChosenType(const Thumbnail& item, const QuickSaveChoice& choice)
{
    return !choice.extension.isEmpty() && holdsPicture(item.FileName) && canLoadPicture(item.FileName);
}

void storeNew(PictureStore& store, const Thumbnail& item, const QuickSaveChoice& choice)
{
    const bool typed = takesChosenType(item, choice);
    store.SparaBildDirektTillPatient(
        {.patient = item.PatientNr,
         .source = item.FileName,
         .filing = choice.filing,
         .content = {.extension = typed ? choice.extension : extensionOf(item.FileName).toLower()},
         .xray = item.RTGBild,
         .eraseSource = item.RaderaOriginalBild,
         .eraseCompanion = false,
         .mustDecode = typed,
         .auditAction = "Sparat"});
}

void refile(PictureStore& store, const Thumbnail& item, const QuickSaveChoice& choice,
            const LoadedVersions& versions)
{
    const PictureId id{item.PatientNr, item.LopNr};
    const bool isSigned = store.catalog().picture(id).value_or(StoredPicture()).signature.has_value();
    const auto loaded = versions.find(id);
    store.change(
        {.id = id,
         .filing = choice.filing,
         .content = {.extension = !isSigned && takesChosenType(item, choice) ? choice.extension : QString()},
         .auditAction = "Redigerat",
         .loaded = loaded == versions.end() ? std::nullopt : std::optional(loaded->second)});
}

/// Names the picture unless the failure's own text does.
QString failureOf(const Thumbnail& item, const Error& error)
{
    const QString text = storeFailureText("Det gick inte att spara uppgifterna i databasen!", error);
    return text.contains(item.FileName) ? text : item.FileName + "\r" + text;
}

/// Each picture is committed by itself, so one that fails keeps none of the others from being stored.
/// False when a failure leaves something to correct in the window.
bool storeBatch(Archive& archive, QuickSaveChoice choice, const LoadedVersions& versions)
{
    const ArchiveTab* tab = archive.activeTab();
    choice.filing.tab = tab && tab->kind == TabKind::Archive ? archive.activeTabIndex() : 0;
    choice.filing.tabName = archive.filingTabName(choice.filing.tab);
    PictureStore store(archive.context());
    QStringList failures;
    bool correctable = false;
    bool refusedUser = false;
    {
        const ProgressScope progress(TranslateText("Snabbspara bilder"), TranslateText("Sparar bilder..."),
                                     true);
        for (const Thumbnail& item : batchOf(archive, choice.selectedOnly)) {
            try {
                if (item.isRed())
                    storeNew(store, item, choice);
                else
                    refile(store, item, choice, versions);
                archive.grid().remove(item.id);
            } catch (const Error& error) {
                // A user removed elsewhere, or left without the right to write, is refused every
                // picture alike: once is enough, and nothing in the window can mend it.
                if (archive.context().userRemoved || archive.context().isReadOnly()) {
                    failures << errorText(error);
                    refusedUser = true;
                    break;
                }
                failures << failureOf(item, error);
                const auto* failure = dynamic_cast<const StoreError*>(&error);
                correctable |= !item.isRed() || !failure || failure->kind() != StoreError::Kind::Unreadable;
            }
        }
    }
    if (failures.size() == 1)
        ShowMessageText(failures.front());
    else if (!failures.isEmpty())
        ShowMessageText(TranslateText("Följande bilder kunde inte sparas:") + "\r\r" + failures.join("\r\r"));
    return refusedUser || !correctable;
}

} // namespace

void quickSave(Archive& archive, const Thumbnail& clicked)
{
    ModuleContext& context = archive.context();
    const int patient = archive.patientNr();
    if (!archive.redexists() && AskYesNo("Redigera markerad bild/fil?") != Answer::Yes)
        return;
    bool attempted = false;
    LoadedVersions versions;
    const TFQuickSavePics::Save save = [&](const QuickSaveChoice& choice) {
        attempted = true;
        // The host can change the patient behind a modal window.
        return archive.patientNr() != patient || storeBatch(archive, choice, versions);
    };
    guarded("Det gick inte att spara uppgifterna!", [&] {
        const PictureCatalog catalog(context.ownConnection);
        versions = versionsOf(archive, catalog);
        TFQuickSavePics window(catalog.directories(), catalog.categories(),
                               startingChoice(archive, catalog, clicked),
                               context.isReadOnly() ? nullptr : save, archive.panel());
        window.exec();
        if (!attempted)
            return;
        archive.PageControl3Change();
        context.hostConnection.commit();
        archive.setArkivModified(archive.redexists());
    });
}

} // namespace orvand
