/*
 * Turns stored picture files and DICOM records into thumbnail entries and hands them to panels.
 * The two fill functions go through all of a patient's pictures or records and let the page
 * distribute each entry by a list of codes, while the two add functions put one entry into a panel
 * that is already known. Both routes build their entries with the same two helpers, so those
 * fields are made alike whichever way a picture comes in.
 */
#include "archive/groupings/tab/PanelPictures.h"

#include "core/context/ModuleContext.h"
#include "core/util/Formats.h"
#include "platform/database/Connection.h"
#include "platform/dicom/DicomDictionary.h"
#include "records/dicom/DicomImageData.h"
#include "records/manager/TDicomImageManager.h"
#include "records/store/PictureCatalog.h"

#include <QRegularExpression>

#include <ranges>

namespace orvand {
namespace {

Thumbnail fileEntry(const QString& path, PictureId id, QDate date, bool mayWrite)
{
    return {.FileName = path,
            .skapaThumbnail = mayWrite,
            .PatientNr = id.patient,
            .LopNr = id.number,
            .FileDate = formatDate(date)};
}

Thumbnail dicomEntry(const DicomRecord& record, int patient, const QString& dateKeyword)
{
    Thumbnail entry = dicomThumbnail(record, dateKeyword);
    entry.PatientNr = patient;
    const auto dateTag = DicomDictionary::TagOfKeyword(dateKeyword);
    // A keyword that the dictionary does not know leaves the date empty instead of failing the
    // entry.
    entry.FileDate = dateTag ? record->text(*dateTag).trimmed() : QString();
    return entry;
}

void addAndShow(const PanelTarget& target, const Thumbnail& entry)
{
    // The number is 0 when the panel is gone, and a 0 from addPicture is treated the same way:
    // there is nothing to show.
    if (const int number = target.view ? target.view->addPicture(entry) : 0)
        target.view->showPicture(number);
}

/// Panel codes by name, whatever its case.
class CodeTable {
public:
    /// The statement gives a name and a number.
    CodeTable(Connection& db, const QString& sql, int base)
    {
        // A row ("Front ", 3) with base 1000 is filed as "front" with code 1003. Names that differ
        // only in case or outer spaces share a key and keep all their codes.
        for (const Row& row : db.rows(sql))
            codes_.insert(keyOf(row.at(0).toString()), base + row.at(1).toInt());
    }

    // An unknown name gives an empty list, so callers can add the result without a check.
    QList<int> codesOf(const QString& name) const { return codes_.values(keyOf(name)); }

private:
    static QString keyOf(const QString& name) { return name.trimmed().toCaseFolded(); }

    QMultiHash<QString, int> codes_;
};

} // namespace

void fillWithFiles(GroupingView& page, int patient, const ModuleContext& context)
{
    for (const StoredPicture& picture : PictureCatalog(context.hostConnection).pictures(patient)) {
        Thumbnail entry = fileEntry(picture.path, picture.id, picture.date.date(), !context.isReadOnly());
        entry.BildFlik = picture.tab;
        entry.Anteckning = picture.note;
        page.distribute(entry, picture.categories);
    }
}

void fillWithDicomObjects(GroupingView& page, DicomRecords records, int patient, const ModuleContext& context)
{
    Connection& db = context.ownConnection;
    // The tables are read once per fill, so that finding the codes of a record costs no further
    // query.
    const CodeTable categories(db, "SELECT KATEGORI, KATNR FROM PATBILDKATEGORI", 0);
    const CodeTable modalities(db, "SELECT MODALITY, LOPNR FROM DICOMMODALITIES", kModalityCodeBase);
    const CodeTable sopClasses(db, "SELECT SOPCLASSUID, LOPNR FROM DICOMSOPCLASSES", kSopClassCodeBase);
    static const QRegularExpression lineBreak("[\r\n]");

    const QString dateKeyword = context.startup.dicomDateAttribute;
    SortDicomObjects(records, dateKeyword);
    for (const DicomRecord& record : records | std::views::reverse) {
        QList<int> codes = modalities.codesOf(record->text(tags::Modality)) +
                           sopClasses.codesOf(record->text(tags::SOPClassUID));
        // Each line of the image comments is taken as a category name. "Front\r\nProfile" gives
        // two names, because the empty piece between \r and \n is skipped.
        for (const QString& name : record->text(tags::ImageComments).split(lineBreak, Qt::SkipEmptyParts))
            codes += categories.codesOf(name);
        page.distribute(dicomEntry(record, patient, dateKeyword), codes);
    }
}

void AddImageToBildGrupp(const PanelTarget& target, const QString& path, PictureId id, QDate date)
{
    addAndShow(target, fileEntry(path, id, date, true));
}

void AddDicomImageToBildGrupp(const PanelTarget& target, const DicomRecord& record,
                              const QString& dateKeyword)
{
    addAndShow(target, dicomEntry(record, target.patient, dateKeyword));
}

} // namespace orvand
