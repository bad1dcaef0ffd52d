#pragma once
// The cause line of a device that stopped answering names a connection the channel lost on the way
// (the server closed it, a reopen was refused), with the transport's account of it.

#include <string>

namespace qv {

class IChannelDiagnostics;

// message; after it "; the connection to the device was lost: <account>" when the channel lost a
// connection while a request was out.
std::string WithLostConnection(const std::string& message, const IChannelDiagnostics& channel);

}  // namespace qv
