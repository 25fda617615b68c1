/*
 * Files a delivered picture under a patient in one call to the picture store. Categories are
 * checked first, since a picture without them is turned away before the store is touched. The
 * annotations travel as a function that the store runs with the new picture's id.
 */
#include "archive/commands/StoreExternal.h"

#include "annotations/storage/AnnotationTrailer.h"
#include "annotations/storage/DrawLayerRows.h"
#include "archive/commands/StoreGuard.h"
#include "records/images/PictureExternFileImageData.h"
#include "records/store/PictureStore.h"

#include <QFileInfo>

namespace orvand {
namespace {

// An empty trailer gives an empty function, so no draw layer is written.
ExtraRows annotationRows(const QByteArray& trailer)
{
    if (trailer.isEmpty())
        return {};
    // The trailer is captured by value because the function runs after this one has returned.
    // Unreadable annotations throw, which makes storeExternal() report Failed.
    return [trailer](Connection& db, PictureId id) {
        const LoadedAnnotations loaded = LoadObjectsFromStream(trailer);
        if (!loaded.error.isEmpty())
            throw Error(loaded.error);
        SaveDrawLayer(db, id.patient, id.number, loaded.objects);
    };
}

} // namespace

ExternalOutcome storeExternal(ModuleContext& context, const Thumbnail& item, int patient, int tab,
                              const QString& tabName)
{
    // The item must carry PictureExternFileImageData: the cast throws for another type, and it
    // stands outside the guard.
    const auto& record = dynamic_cast<const PictureExternFileImageData&>(*item.ImageData);
    // Joined and trimmed, so a list of blank entries counts as no categories.
    if (record.Kategorier.join("").trimmed().isEmpty()) {
        ShowInformation(
            "Bilden innehåller inga kategorier!Dubbelklicka på den, välj minst en kategori och spara. "
            "Försök sedan igen.");
        return ExternalOutcome::NoCategories;
    }
    const auto save = [&] {
        PictureStore store(context);
        // Looking up the category numbers is part of the guarded work, so its failure is also
        // reported. The extension is the last suffix only: "a.b.jpg" gives ".jpg".
        store.SparaBildDirektTillPatient({.patient = patient,
                                          .source = item.FileName,
                                          .filing = {.categories = store.categoryNumbers(record.Kategorier),
                                                     .tab = tab,
                                                     .note = record.Anteckning,
                                                     .tabName = tabName},
                                          .content = {.extension = '.' + QFileInfo(item.FileName).suffix(),
                                                      .exposure = Exposure{.resolution = record.Resolution,
                                                                           .zoom = record.Zoom,
                                                                           .ma = record.ma,
                                                                           .ms = record.ms,
                                                                           .kv = record.kv,
                                                                           .modality = record.modalitet},
                                                      .extraRows = annotationRows(record.DrawStream)}});
    };
    return storeGuarded("Det gick inte att hämta kategorierna!\r\rBilden sparades inte.", save)
               ? ExternalOutcome::Stored
               : ExternalOutcome::Failed;
}

} // namespace orvand
