/*
 * Reads image series from the database at two depths. availableSeries gives only the heads of
 * those the site can use, with no steps filled in; loadSeries gives one series with its steps in
 * running order.
 */
#include "acquisition/series/ImageSeries.h"

#include "core/context/StartupValues.h"
#include "platform/database/Connection.h"

namespace orvand {
namespace {

// BILDFORMAT is cast unchecked, so the order of the SeriesFormat enumerators is part of the stored
// data: 0 is Jpg and 5 is Dicom.
ImageSeries headOf(const Row& row)
{
    return {.number = row.integer("LOPNR"),
            .name = row.text("NAMN"),
            .format = SeriesFormat(row.integer("BILDFORMAT")),
            .dicomServer = row.integer("DICOMSERVER")};
}

Category categoryOf(const Row& row)
{
    return {row.integer("BILDKAT"), row.text("KATEGORI")};
}

/// By the LOPNR of their step.
QHash<int, QList<Category>> subCategories(Connection& db, int series)
{
    // One query serves all steps of the series, whose rows are then shared out by step.
    QHash<int, QList<Category>> categories;
    for (const Row& row : db.rows(R"(
            SELECT U.BILDHUVUDKAT, U.BILDKAT, K.KATEGORI
              FROM BILDSERIEUNDERKAT U
              JOIN BILDSERIEHUVUDKAT H ON H.LOPNR = U.BILDHUVUDKAT
              JOIN PATBILDKATEGORI K ON K.KATNR = U.BILDKAT
             WHERE H.BILDSERIE = :series ORDER BY U.BILDKAT)",
                                  {{"series", series}}))
        categories[row.integer("BILDHUVUDKAT")].append(categoryOf(row));
    return categories;
}

} // namespace

QList<ImageSeries> availableSeries(Connection& db, const StartupValues& site)
{
    // useOnlyDicom counts only where DICOM is available; elsewhere the other series are still
    // offered and the DICOM ones left out.
    const bool onlyDicom = site.dicomAvailable && site.useOnlyDicom;
    QList<ImageSeries> available;
    for (const Row& row : db.rows("SELECT * FROM BILDSERIER ORDER BY NAMN, LOPNR")) {
        const ImageSeries series = headOf(row);
        if (series.format == SeriesFormat::Dicom ? site.dicomAvailable : !onlyDicom)
            available.append(series);
    }
    return available;
}

std::optional<ImageSeries> loadSeries(Connection& db, int number)
{
    const auto head = db.row("SELECT * FROM BILDSERIER WHERE LOPNR = :series", {{"series", number}});
    if (!head)
        return std::nullopt;
    ImageSeries series = headOf(*head);
    const auto further = subCategories(db, number);
    // LOPNR settles equal INDEXNR values. The main category goes first: 4 with the further ones 2
    // and 7 gives 4, 2, 7. A step without further ones gets an empty list from value().
    for (const Row& row : db.rows(R"(
            SELECT H.*, K.KATEGORI
              FROM BILDSERIEHUVUDKAT H JOIN PATBILDKATEGORI K ON K.KATNR = H.BILDKAT
             WHERE H.BILDSERIE = :series ORDER BY H.INDEXNR, H.LOPNR)",
                                  {{"series", number}}))
        series.steps.append({.categories = QList{categoryOf(row)} + further.value(row.integer("LOPNR")),
                             .operations = row.integer("ANTAL"),
                             .tab = row.optionalInteger("BILDFLIK"),
                             .modality = row.text("MODALITY"),
                             .sopClass = row.text("SOPCLASS"),
                             .studyDescription = row.text("STUDYDESCRIPTION")});
    return series;
}

} // namespace orvand
