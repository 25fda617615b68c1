#pragma once
// Small DICOM objects for tests, and outside tools as witnesses of what a file holds.

#include "platform/dicom/DicomDataSet.h"

namespace orvand {

inline const QString kSecondaryCaptureClass = "1.2.840.10008.5.1.4.1.1.7";

struct TestObject {
    QString patientId = "121212-1212";
    /// The UIDs are 1.2.3.study.series.instance; the instance is also the picture's seed.
    int instance = 1;
    int study = 1;
    int series = 1;
    QString modality = "IO";
    /// The study's date and the acquisition's.
    QString date = "20240506";
    /// 8, 12 (grey, in 16 allocated) or 24.
    int bits = 8;
    QSize size{64, 48};
    QString sopClass = kSecondaryCaptureClass;

    QString uid() const;
    /// What an object of 8 or 24 bits shows.
    QImage picture() const;
    DicomDataSetPtr make() const;
    /// Into a file whose folder is made if need be.
    QString save(const QString& path) const;
};

/// The pixel bytes of a file as GDCM decodes them, one pixel after the other.
QByteArray pixelsByGdcm(const QString& path);

/// One attribute of a file as dcmdump prints it, in UTF-8; `tag` is such as "0010,0010".
QString dumpedAttribute(const QString& path, const QString& tag);

/// What dciodvfy finds wrong with a file against its SOP class, one line each; warnings left out.
QStringList iodErrors(const QString& path);
/// The attributes that dciodvfy says are missing or wrong, each once and sorted; an error that
/// names no attribute stands as it is.
QStringList objectedAttributes(const QString& path);

} // namespace orvand
