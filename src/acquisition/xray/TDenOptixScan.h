#pragma once
// What the plate scanner's window needs of the scanner's control, which comes from its maker.

#include <QObject>

namespace orvand {

class TDenOptixScan : public QObject {
    Q_OBJECT

public:
    virtual void setScanParmIntraOralResolution(int dpi) = 0;
    virtual void setScanParmExtraOralResolution(int dpi) = 0;
    virtual void setEnabled(bool enabled) = 0;

Q_SIGNALS:
    void OnNewImage(const QString& fileName);
    void OnEndNewImageSet();
    void OnErrorDetected(int error);
    void OnFailureToFindScanner();
};

} // namespace orvand
