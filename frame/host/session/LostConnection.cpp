#include "frame/host/session/LostConnection.h"

#include "frame/commdtm/IChannelDiagnostics.h"
#include "frame/host/common/HostExitCode.h"

namespace qv {

std::string WithLostConnection(const std::string& message, const IChannelDiagnostics& channel) {
  const std::string account = channel.LostConnection();
  if (account.empty()) return message;
  return WithClause(message, "the connection to the device was lost: " + account);
}

}  // namespace qv
