#pragma once
// Asks which image series to take.

#include "acquisition/series/ImageSeries.h"

#include <QDialog>

class QTreeWidget;

namespace orvand {

class TfrmSelectBildserie : public QDialog {
public:
    TfrmSelectBildserie(const QList<ImageSeries>& available, QWidget* parent);

    /// The series' number; 0 when there is none to choose.
    int chosen() const;

private:
    QTreeWidget* list_;
};

} // namespace orvand
