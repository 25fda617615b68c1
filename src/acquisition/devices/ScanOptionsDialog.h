#pragma once
// An open scanner's options, one page per group. A change goes to the scanner at once, since it may
// change other options, and is kept for later scans when the window is accepted.

#include "acquisition/devices/ScannerSettings.h"

#include <QDialog>

class QTabWidget;

namespace orvand {

class DeviceWorker;

class ScanOptionsDialog : public QDialog {
public:
    enum class Purpose { Scan, Settings };

    ScanOptionsDialog(DeviceWorker& worker, Scanner& scanner, Purpose purpose);

    void accept() override;

private:
    void showOptions(const QList<ScannerOption>& options);
    QWidget* makeEditor(const ScannerOption& option);
    void change(const QString& name, const QVariant& value);

    DeviceWorker& worker_;
    Scanner& scanner_;
    QTabWidget* pages_;
    QList<ScannerOption> shown_;
    ScannerValues changes_;
    int unanswered_ = 0;
};

/// Opens the scanner only to set its options. Reports its own failures.
void editScannerSettings(const QString& productName);

} // namespace orvand
