#pragma once
// python-dbusmock's NetworkManager on a private system bus.

#include "support/platform/PrivateBus.h"

#include <QProcess>

namespace orvand {

class NetworkManagerMock {
public:
    NetworkManagerMock();
    ~NetworkManagerMock();

    void addProfile(const QString& name, const QString& type);
    /// Calls one of the mock's own set-up methods.
    QVariant control(const QString& path, const QString& method, const QVariantList& arguments);

private:
    PrivateBus bus_;
    QProcess mock_;
};

} // namespace orvand
