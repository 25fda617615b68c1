#pragma once
// A printer's paper, orientation, tray and so on, in the record that the suite's programs store them in.
// Bytes that mean nothing here, such as a driver's private data, are kept as they are.

#include <QByteArray>
#include <QString>

#include <optional>

class QPrinter;

namespace orvand {

class DeviceMode {
public:
    /// A record that sets nothing.
    DeviceMode();
    /// Both throw when the record claims more bytes than it has.
    static DeviceMode fromWide(const QByteArray& bytes);
    static DeviceMode fromAnsi(const QByteArray& bytes);
    static DeviceMode of(const QPrinter& printer, const QString& deviceName);

    void applyTo(QPrinter& printer) const;
    QString deviceName() const;
    const QByteArray& bytes() const { return bytes_; }

    /// A 16-bit value, and the bit that says whether it is set.
    struct Field {
        int offset;
        quint32 flag;
    };

private:
    std::optional<int> value(Field field) const;
    void setValue(Field field, int value);

    QByteArray bytes_;
};

} // namespace orvand
