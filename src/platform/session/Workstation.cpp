/*
 * Tells from environment variables whether the session is remote, and falls back to this
 * computer's name when no client is named.
 */
#include "platform/session/Workstation.h"

#include <QSysInfo>

namespace orvand {

namespace {

bool isSet(const char* variable)
{
    return !qEnvironmentVariableIsEmpty(variable);
}

} // namespace

QString GetLocalComputerName()
{
    constexpr int longestName = 15;
    return QSysInfo::machineHostName().section('.', 0, 0).left(longestName);
}

bool IsRemoteSession()
{
    // An SSH login alone does not count: a forwarded display reads like "localhost:10.0", a local
    // one like ":0".
    const bool forwardedDisplay = isSet("SSH_CONNECTION") && qgetenv("DISPLAY").startsWith("localhost:");
    return forwardedDisplay || isSet("CLIENTNAME") || isSet("XRDP_SESSION") || isSet("X2GO_SESSION");
}

QString GetWtsClientName()
{
    const QString name = qEnvironmentVariable("CLIENTNAME").trimmed();
    // The first field of SSH_CONNECTION is the client's address.
    return name.isEmpty() ? qEnvironmentVariable("SSH_CONNECTION").section(' ', 0, 0) : name;
}

QString GetClientComputerName()
{
    const QString client = IsRemoteSession() ? GetWtsClientName() : QString();
    return client.isEmpty() ? GetLocalComputerName() : client;
}

} // namespace orvand
