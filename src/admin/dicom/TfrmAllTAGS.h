#pragma once
// Picks an attribute from the DICOM dictionary.

#include "platform/dicom/DicomDictionary.h"

#include <QDialog>

#include <array>

class QListWidget;
class QTabWidget;

namespace orvand {

using TDicomEntry = DicomDictionary::Entry;

/// A group or element number as it is shown: 26 gives "001A".
QString fourHexDigits(int number);

class TfrmAllTAGS : public QDialog {
public:
    explicit TfrmAllTAGS(QWidget* parent);

    /// The selected line of the page on show.
    std::optional<TDicomEntry> valdDcmEntry() const;

private:
    struct Page {
        std::vector<TDicomEntry> entries;
        QListWidget* list = nullptr;
    };

    Page makePage(const QString& name, bool standard);
    void search(const QString& text);

    QTabWidget* tabs_;
    std::array<Page, 2> pages_;
};

} // namespace orvand
