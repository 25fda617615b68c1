#pragma once
// The workstation's scanners, through SANE in the device helper. Every call may block for seconds and
// throws DeviceError, so make them from a DeviceWorker. The calls take turns.

#include "platform/devices/DeviceError.h"
#include "platform/devices/ScanFormat.h"

#include <QImage>
#include <QList>
#include <QVariant>

#include <atomic>
#include <optional>

namespace orvand {

struct ScannerInfo {
    /// May change when the scanner is plugged in again.
    QString address;
    /// Vendor and model, numbered when there are several: the name that users see and settings keep.
    QString productName;
    QString vendor;
    QString model;
    QString type;
};

struct ScannerOption {
    enum class Kind { Switch, Number, Choice, Text };

    QString name;
    QString title;
    QString description;
    QString group;
    QString unit;
    Kind kind = Kind::Text;
    bool whole = true;
    double minimum = -32768;
    double maximum = 32767;
    QVariantList choices;
    QVariant value;

    bool operator==(const ScannerOption&) const = default;
};

/// Keeps the drivers, which are slow to load, from being unloaded between calls: while one of these
/// lives, the helper that holds them stays. Never blocks on a scan.
class ScannerDrivers {
public:
    ScannerDrivers();
    ~ScannerDrivers();
    Q_DISABLE_COPY_MOVE(ScannerDrivers)
};

/// Told of a page's rows while it is scanned, so that they can go where they belong meanwhile. Called on
/// the scanning thread; neither call may throw.
class PageRows {
public:
    virtual ~PageRows() = default;
    /// The page as the scanner announces it, in the format that the scan gives. It may end early.
    virtual void pageStarted(QSize size, QImage::Format format) noexcept = 0;
    /// Rows `first` up to `first + count` of the page have come, and `page` holds them until the next
    /// call.
    virtual void rowsArrived(const QImage& page, int first, int count) noexcept = 0;
};

/// Searches anew, unless a scanner is open: some drivers leave an open one out.
QList<ScannerInfo> listScanners();
/// The result of the last search, or of a first one.
QList<ScannerInfo> knownScanners();
std::optional<ScannerInfo> findScanner(const QString& productName);

class Scanner {
public:
    explicit Scanner(const ScannerInfo& info);
    ~Scanner();
    Q_DISABLE_COPY_MOVE(Scanner)

    /// False while any scanner is in use.
    static bool isScanButtonDown(const ScannerInfo& info);

    const ScannerInfo& info() const { return info_; }
    /// Those that can be set right now; setting one may change the others.
    QList<ScannerOption> options() const;
    /// False when the scanner has no such option now, or refuses the value.
    bool set(const QString& name, const QVariant& value);
    ScanFormat format() const;
    /// Whether pages come from a feeder, so that another may follow.
    bool usesFeeder() const;

    /// One page with 8 bits per sample, carrying its resolution. `rows` hears of it as it comes, when the
    /// helper sends it in parts.
    QImage scan(const std::atomic<bool>& cancelled, PageRows* rows = nullptr);

private:
    QVariant value(const char* name) const;

    ScannerDrivers drivers_;
    ScannerInfo info_;
    quint32 handle_ = 0;
    quint64 generation_ = 0;
};

} // namespace orvand
