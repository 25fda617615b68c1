/*
 * Builds the book in two passes. The first writes the JPEG copy and the thumbnail, gathers the
 * texts and keeps a Leaf for each picture that got through; the second writes a page per Leaf,
 * linked to its neighbours in that list. The stem chosen in the first pass ties a page to its
 * picture files and to the links from other pages. HtmlPerson is made beforehand by the caller,
 * from the register or as anonymous.
 */
#include "output/export/HtmlBook.h"

#include "core/log/EventLog.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "imaging/files/Thumbnails.h"
#include "output/export/HtmlTemplate.h"
#include "output/items/ItemDetails.h"
#include "platform/files/Files.h"
#include "records/dicom/DicomImageData.h"

#include <QFileInfo>
#include <QSet>

namespace orvand {
namespace {

const QString kFailure = "Det gick inte att skapa HTML-dokument!";
// The page template shows the thumbnail at the same width, so the two change together.
constexpr int kThumbnailWidth = 300;
// attributeList says "64 bytes" for anything longer, so that text has to follow this number.
constexpr int kLongestListedValue = 63;

/// A page whose pictures are in the folder.
struct Leaf {
    HtmlPerson person;
    QString stem;
    QString date{};
    QString sourceName{};
    QString note{};
    QString categories{};
};

QString caregiverOf(Connection& db, int patient)
{
    try {
        // The row with the highest LOPNR decides. The left join keeps that row even when its
        // ORTODONTIST has no match, which gives no caregiver instead of an older one.
        return db.text(
            "SELECT V.VARDGIVARE FROM PATREG R LEFT JOIN VARDGIVARE V ON V.VARDGIVARENR = R.ORTODONTIST "
            "WHERE R.PATIENTNR = :patient ORDER BY R.LOPNR DESC LIMIT 1",
            {{"patient", patient}});
    } catch (const Error& error) {
        ShowMessageText(TranslateText("Det gick inte att öppna tabellen ") + "VARDGIVARE!\r\r" +
                        error.message());
        return {};
    }
}

/// Two pictures of one book never share their files, whatever they are called.
QString stemOf(const HtmlPage& page, QSet<QString>& taken)
{
    const QString name =
        page.item.isDicom() ? page.item.sourceName() : QFileInfo(page.item.path).completeBaseName();
    const QString wanted = safePathComponent(page.person.patnamn + '_' + page.person.personnr + '_' + name);
    QString stem = wanted;
    // The first picture named A_1_x keeps that stem, the next gets A_1_x_2 and the third A_1_x_3.
    // Case is ignored because Windows takes names that differ only in case for the same file.
    for (int number = 2; taken.contains(stem.toLower()); ++number)
        stem = wanted + '_' + QString::number(number);
    taken << stem.toLower();
    return stem;
}

void writePictures(const OutputItem& item, const QString& pathStem)
{
    const QString picture = pathStem + ".jpg";
    if (item.path.endsWith(".jpg", Qt::CaseInsensitive))
        replaceOwnFile(picture, readFile(item.path));
    else
        SaveGraphicFile(item.picture(), picture, 100, FileFor::User);
    // Made from the copy just written, so the order matters. The throw keeps a picture without a
    // thumbnail out of the book.
    if (!SaveResizedJpeg(picture, pathStem + "_tmb.jpg", kThumbnailWidth, kThumbnailQuality, {},
                         FileFor::User))
        throw Error(TranslateText("Bilden sparades inte!") + ' ' + item.sourceName());
}

QString attributeList(DicomImageData& record)
{
    // The blank line sets the list off from the image comments; without comments,
    // CreateHTMLPicture trims it away.
    QString list = "\n\n---= DICOM-Tags =---";
    for (const DicomAttribute& attribute : record.attributes().GetAllAttributes())
        if (!attribute.name.toUpper().remove(' ').contains("PIXELDATA"))
            list += '\n' + attribute.name + " - " +
                    (attribute.length > kLongestListedValue ? "Value >= 64 bytes" : attribute.value);
    return list;
}

void describe(Connection& db, const OutputItem& item, Leaf& leaf)
{
    leaf.sourceName = item.sourceName();
    leaf.date = item.dateText();
    if (item.isDicom()) {
        leaf.categories = item.record->text(tags::ImageComments);
        if (!leaf.person.anonymous)
            leaf.categories += attributeList(*item.record);
        return;
    }
    // What the database knows replaces the item's own date, but only if it is a valid date. An
    // error is just logged: the page then keeps the item's date and has no note or categories.
    try {
        const Filed filed = howFiled(db, item);
        if (filed.date.isValid())
            leaf.date = formatDate(filed.date);
        leaf.note = filed.note;
        leaf.categories = filed.categories.join('\n');
    } catch (const Error& error) {
        logFailure("writeHtmlBook", 0, error.message());
    }
}

/// Links name only the files, so the folder can be moved and its own name stays out of the pages.
void CreateHTMLPicture(const QString& folder, const Leaf& leaf, const Leaf* previous, const Leaf* next)
{
    const QMap<QString, QString> texts{
        {"backText", previous ? "FÖREGÅENDE" : ""},
        {"nextText", next ? "NÄSTA" : ""},
        {"name", leaf.person.patnamn},
        {"number", leaf.person.personnr},
        {"address", leaf.person.adress},
        {"phone", leaf.person.telefon},
        {"caregiver", leaf.person.vardgivare},
        {"origin", TranslateText("Bilden tagen") + ": " + leaf.date + '\n' +
                       TranslateText("Originalbildnamn") + ": " + leaf.sourceName},
        {"note", leaf.note},
        {"categories", leaf.categories.trimmed()},
    };
    // At either end of the chain the link leads to the page itself and its text is empty, so the
    // template needs no special case.
    const QMap<QString, QString> files{
        {"back", (previous ? *previous : leaf).stem + ".htm"},
        {"next", (next ? *next : leaf).stem + ".htm"},
        {"picture", leaf.stem + ".jpg"},
        {"thumbnail", leaf.stem + "_tmb.jpg"},
    };
    replaceOwnFile(folder + leaf.stem + ".htm", filledHtmlPage(texts, files));
}

} // namespace

HtmlPerson HtmlPerson::anonym(const QString& birthDate)
{
    const QString hidden = TranslateText("Anonym");
    return {"Anonym", birthDate, hidden, hidden, hidden, true};
}

HtmlPerson HtmlPerson::ofPatient(Connection& db, int patient, bool anonymous)
{
    const auto found = loadPatient(db, patient);
    if (!found)
        throw Error(noSuchPatientText(patient));
    // The register is read even for an anonymous page, which needs the date of birth; the
    // caregiver is not.
    if (anonymous)
        return anonym(formatDate(found->birthDate));
    const Row& row = found->row;
    return {.patnamn = found->name(),
            .personnr = found->personalNumber,
            .adress = row.text("ADRESS") + ", " + row.text("POSTNR") + "  " + row.text("ORT"),
            .telefon = row.text("TEL1"),
            .vardgivare = caregiverOf(db, patient)};
}

int writeHtmlBook(Connection& db, const QString& folder, const std::vector<HtmlPage>& pages)
{
    const ProgressScope progress(TranslateText("Exportera till HTML"),
                                 TranslateText("Laddar bilder, vänta..."));
    const QString into = folder.endsWith('/') ? folder : folder + '/';

    // The pictures come first: only then is it known which pages there will be to link to.
    std::vector<Leaf> leaves;
    QSet<QString> stems;
    for (const HtmlPage& page : pages) {
        const auto prepare = [&] {
            Leaf leaf{page.person, stemOf(page, stems)};
            writePictures(page.item, into + leaf.stem);
            describe(db, page.item, leaf);
            // Reached only if everything above succeeded. A picture that failed leaves no gap,
            // since its neighbours link to each other.
            leaves.push_back(leaf);
        };
        if (page.item.exists())
            guarded(kFailure, prepare, ShowMessageText);
    }

    int written = 0;
    for (std::size_t index = 0; index < leaves.size(); ++index) {
        // These point into leaves, which must not grow any more from here on.
        const Leaf* previous = index > 0 ? &leaves[index - 1] : nullptr;
        const Leaf* next = index + 1 < leaves.size() ? &leaves[index + 1] : nullptr;
        written += guarded(
            kFailure, [&] { CreateHTMLPicture(into, leaves[index], previous, next); }, ShowMessageText);
    }
    return written;
}

} // namespace orvand
