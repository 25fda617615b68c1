/*
 * Reads search settings from text and decides whether an object fits one of them or belongs to a
 * chosen image type. A type filter also yields keys that narrow the server query beforehand, and
 * the same filter then judges the answers.
 */
#include "records/sources/SearchItem.h"

#include "core/util/Formats.h"
#include "platform/dicom/DicomDictionary.h"

#include <QRegularExpression>

#include <algorithm>

namespace orvand {

std::optional<SearchItem> SearchItem::parse(const QString& text)
{
    const QStringList fields = text.split(u'¤');
    // Unreadable or absent numbers become -1, which the range check below turns into no item at
    // all.
    const int group = parseInt(fields.value(0).trimmed()).value_or(-1);
    const int element = parseInt(fields.value(1).trimmed()).value_or(-1);
    if (group < 0 || group > 0xFFFF || element < 0 || element > 0xFFFF)
        return std::nullopt;

    SearchItem item{{quint16(group), quint16(element)}};
    // The value may be left out: in "8¤96¤&CT;MR¤US" field 2 starts with "&", so it holds the
    // excluded words and field 3 the included ones. With a value, both move one field on.
    qsizetype filter = 2;
    if (!fields.value(2).startsWith('&')) {
        item.value = fields.value(2).trimmed();
        filter = 3;
    }
    if (fields.value(filter).startsWith('&')) {
        item.exclude = fields[filter].mid(1).split(';', Qt::SkipEmptyParts);
        item.include = fields.value(filter + 1).split(';', Qt::SkipEmptyParts);
    }
    return item;
}

bool SearchItem::excludes(const QString& attributeValue) const
{
    const auto occurs = [&](const QString& entry) { return attributeValue.contains(entry); };
    // An empty attribute is never excluded, even when `include` demands a word.
    return !attributeValue.isEmpty() && (std::ranges::any_of(exclude, occurs) ||
                                         (!include.isEmpty() && std::ranges::none_of(include, occurs)));
}

bool SearchItem::occursIn(const DicomDataSet& object) const
{
    return value.trimmed().isEmpty() || object.GetText(tag).contains(value, Qt::CaseInsensitive);
}

ImageType ImageType::of(const DicomDataSet& answer, DicomTag tag)
{
    return {answer.GetText(tags::Modality), DicomDictionary::GetName(tag), answer.GetText(tag).trimmed(),
            answer.GetText(tags::SOPInstanceUID)};
}

TypeFilter::TypeFilter(const QString& imageType, const QString& emptyText)
    : all_(imageType.trimmed().isEmpty()), emptyText_(emptyText.trimmed())
{
    // "Modality - CT" gives the keyword "Modality" and the value "CT"; without " -" the whole text
    // is a modality.
    const qsizetype dash = imageType.indexOf(" -");
    tag_ = dash < 0 ? tags::Modality : DicomDictionary::TagOfKeyword(imageType.left(dash));
    value_ = imageType.mid(dash < 0 ? 0 : dash + 2).trimmed();
}

bool TypeFilter::accepts(const DicomDataSet& object) const
{
    if (all_ || !tag_)
        return all_;
    // Tabs are told apart without regard to case, so their objects are too.
    const QString actual = object.GetText(*tag_).trimmed();
    return actual.compare(value_, Qt::CaseInsensitive) == 0 || (value_.isEmpty() && actual == emptyText_);
}

SearchItems TypeFilter::keys() const
{
    if (all_ || !tag_)
        return {};
    // A server would read these as a list, a wildcard or a range.
    static const QRegularExpression special(R"([\\*?\r\n-])");
    // Sent empty, the key still makes the server return the attribute, which `accepts` then
    // compares.
    return {{*tag_, value_.contains(special) ? QString() : value_}};
}

} // namespace orvand
