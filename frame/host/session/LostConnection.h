#pragma once
// The cause line of a device that stopped answering names a connection the channel lost on the way
// (the server closed it, a reopen was refused), with the transport's account of it.

#include <string>

#include "frame/host/common/HostExitCode.h"

namespace qv {

class IChannelDiagnostics;

// message; after it "; the connection to the device was lost: <account>" when the channel lost a
// connection while a request was out and message does not name that account already.
std::string WithLostConnection(const std::string& message, const IChannelDiagnostics& channel);

// The channel's own account of its last failure; of a request that never reached the wire, its
// link ended, "the connection to the device was lost: <account>", naming no command.
std::string ChannelCause(const IChannelDiagnostics& channel);

// The channel's account of a connect that failed: the lost connection alone once its link ended
// for good (the request the connect was waiting for is no cause of its own), else ChannelCause.
std::string ConnectCause(const IChannelDiagnostics& channel);

// The verdict of a connect whose channel ended for good on the way (its reopen failed): exit 3, "no
// device: the device stopped answering; the connection to the device was lost: <account>".
RunVerdict EndedChannelVerdict(const IChannelDiagnostics& channel);

}  // namespace qv
