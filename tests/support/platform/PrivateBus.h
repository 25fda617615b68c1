#pragma once
// A D-Bus daemon of the test's own. While it lives it is both the user's bus and the system bus of
// this process and of the programs that it starts.

#include <QProcess>
#include <QTemporaryDir>

namespace orvand {

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();

    QString address() const { return address_; }

    /// Sends a suite message with dbus-send, running events meanwhile; gives what dbus-send printed.
    QString dbusSend(const QString& programClass, const QString& name, qint64 wParam, qint64 lParam,
                     const QString& text) const;

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
    QByteArray previousSession_;
    QByteArray previousSystem_;
};

} // namespace orvand
