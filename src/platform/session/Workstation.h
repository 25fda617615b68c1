#pragma once
// The names of this computer and, in a remote session, of the computer the user sits at.

#include <QString>

namespace orvand {

/// The host name without its domain, at most 15 characters.
QString GetLocalComputerName();

/// True under a remote desktop server or with a display forwarded over SSH.
bool IsRemoteSession();

/// The client's name as the remote session publishes it (CLIENTNAME), else its network address;
/// empty when neither is known.
QString GetWtsClientName();

/// The client's name in a remote session that tells it, otherwise this computer's.
QString GetClientComputerName();

} // namespace orvand
