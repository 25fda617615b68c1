#pragma once
// What the image sources are asked for, and the image types that they report.

#include "platform/dicom/DicomDataSet.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace orvand {

/// A matching key or, without a value, a return key.
struct SearchItem {
    DicomTag tag;
    QString value{};
    /// These two filter image types only.
    QStringList exclude{};
    QStringList include{};

    /// "group¤element¤value" or "group¤element¤&excluded;…¤included;…", the numbers decimal or with "$".
    static std::optional<SearchItem> parse(const QString& text);

    bool excludes(const QString& attributeValue) const;
    /// Whether `value` is part of the object's attribute, in any case. A blank value always is.
    bool occursIn(const DicomDataSet& object) const;
};

using SearchItems = std::vector<SearchItem>;

/// One object's value of one attribute. Equal types make one tab.
struct ImageType {
    QString modality;
    QString keyword;
    QString value;
    /// Tells the objects of a source apart, so that none is counted twice.
    QString object;

    static ImageType of(const DicomDataSet& answer, DicomTag tag);
    QString text() const { return modality + u'¤' + keyword + u'¤' + value; }
};

/// The objects of one tab: all (blank), a modality, or "Keyword - Value".
class TypeFilter {
public:
    /// `emptyText` is a value that counts as no value.
    explicit TypeFilter(const QString& imageType, const QString& emptyText = {});

    bool accepts(const DicomDataSet& object) const;
    /// Whether `accepts` looks at that attribute.
    bool judges(DicomTag tag) const { return !all_ && tag_ == tag; }
    /// Narrows a query as far as a server can be trusted to; `accepts` has the last word.
    SearchItems keys() const;

private:
    bool all_ = false;
    std::optional<DicomTag> tag_;
    QString value_;
    QString emptyText_;
};

} // namespace orvand
