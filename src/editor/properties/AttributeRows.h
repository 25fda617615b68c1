#pragma once
// The panel's two lists of DICOM attributes: the site's chosen ones for editing, and all for reading.

#include "editor/document/DocumentDetails.h"

#include <QWidget>

class QVBoxLayout;

namespace orvand {

class TDicomProperty;

/// "41\42\43" as "ABC"; any other text as it is.
QString decodedHexPairs(const QString& value);

class AttributeRows : public QWidget {
public:
    explicit AttributeRows(EditorDocument& document);

    bool isEmpty() const { return rows_.isEmpty(); }
    void clear();
    void showStandardAttributes();
    void showAllAttributes();
    /// Shows the document's value, in a new read-only row if the attribute has none.
    void UpdateTagProperty(DicomTag tag);

private:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void append(TDicomProperty* row);
    void AddAttributeRow(const StandardAttribute& attribute);
    QStringList choicesFor(DicomTag tag) const;
    void takeValueOf(const TDicomProperty& row);

    EditorDocument& document_;
    QVBoxLayout* layout_;
    QList<TDicomProperty*> rows_;
    bool writing_ = false;
};

} // namespace orvand
