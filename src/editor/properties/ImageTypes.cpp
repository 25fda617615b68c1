/*
 * Reads the steps of the standard series from the database and turns each into a choice with its
 * categories, while matches() serves to filter such choices by text. Two queries are made, one for
 * the steps and one for the subcategories of the whole series, and they are joined in memory by
 * step number.
 */
#include "editor/properties/ImageTypes.h"

#include "core/settings/SettingDeclarations.h"
#include "core/site/FieldCounters.h"
#include "platform/database/Connection.h"

namespace orvand {

bool ImageTypeChoice::matches(const QString& text) const
{
    // value(0) yields an empty string for a choice without categories, where at(0) would be out of
    // range.
    return categories.value(0).contains(text, Qt::CaseInsensitive) ||
           description.contains(text, Qt::CaseInsensitive);
}

QList<ImageTypeChoice> loadImageTypes(Connection& db)
{
    const Params series{{"serie", settings::standardSeries.numberFrom(db)}};
    // The inner joins leave out a step whose SOP class, modality or main category has no matching
    // row. LOPNR settles the order of steps with equal INDEXNR.
    const Rows steps = db.rows(
        "SELECT H.LOPNR, S.SOPCLASSUID, S.SOPCLASSNAME, S.BESKRIVNING, M.MODALITY, H.ANTAL, K.KATEGORI, "
        "H.STUDYDESCRIPTION "
        "FROM BILDSERIEHUVUDKAT H JOIN DICOMSOPCLASSES S ON S.SOPCLASSNAME = H.SOPCLASS "
        "JOIN DICOMMODALITIES M ON M.MODALITY = H.MODALITY JOIN PATBILDKATEGORI K ON K.KATNR = H.BILDKAT "
        "WHERE H.BILDSERIE = :serie ORDER BY H.INDEXNR, H.LOPNR",
        series);
    const Rows subcategories = db.rows(
        "SELECT U.BILDHUVUDKAT, K.KATEGORI FROM BILDSERIEUNDERKAT U JOIN PATBILDKATEGORI K ON K.KATNR = "
        "U.BILDKAT JOIN BILDSERIEHUVUDKAT H ON H.LOPNR = U.BILDHUVUDKAT WHERE H.BILDSERIE = :serie "
        "ORDER BY K.SORTNR, K.KATNR",
        series);

    QList<ImageTypeChoice> types;
    for (const Row& step : steps) {
        ImageTypeChoice type{.sopClassUid = step.text("SOPCLASSUID"),
                             .modality = step.text("MODALITY"),
                             .studyDescription = step.text("STUDYDESCRIPTION"),
                             .categories = {step.text("KATEGORI")},
                             .operations = step.integer("ANTAL"),
                             .description = step.text("BESKRIVNING")};
        if (type.description.isEmpty())
            type.description = step.text("SOPCLASSNAME");
        // Subcategories are appended after the main category, which must stay at index 0 for
        // matches().
        for (const Row& subcategory : subcategories)
            if (subcategory.integer("BILDHUVUDKAT") == step.integer("LOPNR"))
                type.categories.append(subcategory.text("KATEGORI"));
        types.append(type);
    }
    return types;
}

} // namespace orvand
