#pragma once
// The scanners, through SANE, as the device helper serves them. A scanner is known by a number that
// stands for its open handle.

#include "PageSink.h"
#include "platform/devices/Scanner.h"

#include <functional>
#include <map>

namespace orvand {

class SaneScanners {
public:
    SaneScanners() = default;
    ~SaneScanners();
    Q_DISABLE_COPY_MOVE(SaneScanners)

    /// Searches anew, unless a scanner is open: some drivers leave an open one out.
    QList<ScannerInfo> list(bool searchAnew);
    quint32 open(const QString& address);
    void close(quint32 scanner);
    /// False while any scanner is open.
    bool isScanButtonDown(const QString& address);

    QList<ScannerOption> options(quint32 scanner);
    bool set(quint32 scanner, const QString& name, const QVariant& value);
    QVariant value(quint32 scanner, const QString& name);
    ScanFormat format(quint32 scanner);
    /// One page, with 8 bits per sample and its resolution. `cancelled` is asked before each read and
    /// told how many bytes have come.
    void scan(quint32 scanner, const std::function<bool(qint64 received)>& cancelled, PageSink& sink);

    /// A driver did not return from a cancel; SANE cannot be used in this process any more.
    bool stuck() const { return stuck_; }

private:
    void load();
    void cancel(void* handle);
    void* handle(quint32 scanner) const;

    bool loaded_ = false;
    bool stuck_ = false;
    std::map<quint32, void*> open_;
    quint32 lastNumber_ = 0;
    std::optional<QList<ScannerInfo>> lastSearch_;
};

} // namespace orvand
