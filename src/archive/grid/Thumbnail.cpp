/*
 * Works out what a thumbnail shows and what it counts as, from its kind, file name and record.
 * dicomThumbnail builds the DICOM variant and takes label, colour and hint from the record and its
 * source.
 */
#include "archive/grid/Thumbnail.h"

#include "core/util/Formats.h"
#include "imaging/files/ImageUtilities.h"
#include "records/images/PictureExternFileImageData.h"
#include "records/sources/ImageHandler.h"

namespace orvand {
namespace {

struct DateAttribute {
    const char* keyword;
    int group;
    int element;
};

/// In the order in which they stand in for one that is missing.
constexpr DateAttribute kDates[] = {{"AcquisitionDate", 0x0008, 0x0022},
                                    {"ContentDate", 0x0008, 0x0023},
                                    {"SeriesDate", 0x0008, 0x0021},
                                    {"StudyDate", 0x0008, 0x0020},
                                    {"LastMenstrualDate", 0x0010, 0x21D0}};

// The first date with a value becomes the label, and the preferred one replaces it if it has a
// value too. With ContentDate and StudyDate filled in and StudyDate preferred, the loop sets
// ContentDate first and then StudyDate; were StudyDate blank, ContentDate would stay.
QString dateLabel(const UlvImageData& record, const QString& preferred)
{
    QString label;
    for (const auto& [keyword, group, element] : kDates) {
        if (!label.isEmpty() && preferred != keyword)
            continue;
        if (const QString value = record.GetDcmValue(group, element).trimmed(); !value.isEmpty())
            label = value + " - " + keyword;
    }
    return label;
}

} // namespace

bool Thumbnail::isPictureFile() const
{
    return kind != ThumbnailKind::Video && kind != ThumbnailKind::Dicom && IsImageFile(FileName);
}

bool Thumbnail::Extern() const
{
    return dynamic_cast<const PictureExternFileImageData*>(ImageData.get());
}

QString Thumbnail::topLabel() const
{
    if (!caption.isEmpty())
        return caption;
    // Without a slash lastIndexOf gives -1, so mid(0) takes the whole name.
    return (FileName.mid(FileName.lastIndexOf('/') + 1) + ' ' + UserName.trimmed()).trimmed();
}

QDate Thumbnail::date() const
{
    // Ten characters are the length of yyyy-MM-dd, so a time after the date is cut off before
    // parsing.
    const QDate parsed = QDate::fromString(FileDate.trimmed().left(10), Qt::ISODate);
    return parsed.isValid() ? parsed : QDate::currentDate();
}

QString Thumbnail::sopInstanceUid() const
{
    return kind == ThumbnailKind::Dicom && ImageData ? ImageData->GetDcmValue(0x0008, 0x0018) : QString();
}

Thumbnail dicomThumbnail(std::shared_ptr<UlvImageData> record, const QString& dateKeyword)
{
    Thumbnail item{.kind = ThumbnailKind::Dicom, .ImageData = std::move(record)};
    if (!item.ImageData)
        return item;
    item.caption = dateLabel(*item.ImageData, dateKeyword);
    // A record without any of the dates is labelled with its location instead.
    if (item.caption.isEmpty())
        item.caption = item.ImageData->GetLocation();
    if (const ImageHandler* source = item.ImageData->m_handler) {
        item.captionColor = colorFromStored(source->color);
        item.captionHint = source->servernamn;
    }
    return item;
}

QString megabytesText(qint64 bytes)
{
    // Counts in millions of bytes, not in units of 1024 * 1024.
    return formatDecimal(double(bytes) / 1e6, 2) + " MB";
}

} // namespace orvand
