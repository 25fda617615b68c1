/*
 * Stores a picture's annotations as one database row each and reads them back. Saving replaces the
 * picture's whole set and numbers the rows by list index, so that reading by LOPNR restores the
 * stacking order. Loading finds the kind by class name, creates an object of it and lets that fill
 * itself from the inflated blob.
 */
#include "annotations/storage/DrawLayerRows.h"

#include "annotations/model/AnnotationKinds.h"
#include "annotations/storage/BlobValues.h"
#include "platform/Error.h"
#include "platform/compression/Zlib.h"
#include "platform/database/Connection.h"

namespace orvand {

void SaveDrawLayer(Connection& db, int patient, int picture, const AnnotationList& objects)
{
    constexpr int kNameColumnWidth = 40;
    // The old rows go first: a shorter list would otherwise leave rows beyond its end. An empty
    // list just clears the picture.
    db.remove("PATBILDERDRAWLAYER", {{"PATIENTNR", patient}, {"BILDLOPNR", picture}});
    for (int i = 0; i < objects.size(); ++i) {
        const TKCBaseObjOnImg& object = objects.at(i);
        PropertyWriter blob;
        object.SavePropsToBlob(blob);
        // NAMN takes only the first 40 characters of the caption. Loading does not use it, as the
        // blob holds the caption in full.
        db.insert("PATBILDERDRAWLAYER", {{"PATIENTNR", patient},
                                         {"BILDLOPNR", picture},
                                         {"LOPNR", i},
                                         {"CLASSTYPENAME", object.className()},
                                         {"NAMN", object.Caption.left(kNameColumnWidth)},
                                         {"KOMPONENTDATA", CompressStream(blob.bytes())}});
    }
}

LoadedAnnotations LoadDrawLayer(Connection& db, int patient, int picture)
{
    LoadedAnnotations loaded;
    try {
        for (const Row& row :
             db.rows("SELECT CLASSTYPENAME, KOMPONENTDATA FROM PATBILDERDRAWLAYER "
                     "WHERE PATIENTNR = :patientnr AND BILDLOPNR = :bildlopnr ORDER BY LOPNR",
                     {{"patientnr", patient}, {"bildlopnr", picture}})) {
            const AnnotationKindInfo* kind = findAnnotationKind(row.text("CLASSTYPENAME"));
            // Each object has a blob of its own here, so an unknown kind can be passed over and
            // the rows after it still read, unlike in the trailer.
            if (!kind || !kind->current)
                continue;
            PropertyReader blob(DecompressStream(row.bytes("KOMPONENTDATA"), kLargestAnnotationData));
            const auto object = kind->create();
            object->LoadPropsFromBlob(blob);
            loaded.objects.add(*object);
        }
    } catch (const std::exception& error) {
        // If the third row fails, the first two stay in the result and later rows are not read.
        loaded.error = errorText(error);
    }
    return loaded;
}

} // namespace orvand
