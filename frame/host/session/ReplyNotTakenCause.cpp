/*
 * Turns the channel's last failure into a bare cause, but only for the one failure code concerned.
 */
#include "frame/host/session/ReplyNotTakenCause.h"

#include "frame/commdtm/IChannelDiagnostics.h"
#include "platform/hart/ChannelErrors.h"

namespace qv {

std::string ReplyNotTakenCause(const IChannelDiagnostics& channel) {
  if (channel.LastFailureCode() != kChannelReplyNotTaken) return {};
  // "Command N: <the channel's words>"
  const std::string failure = channel.LastFailure();
  const auto colon = failure.find(": ");
  // "Command 3: bad reply: short" gives "bad reply: short", as only the first separator is cut.
  return colon == std::string::npos ? failure : failure.substr(colon + 2);
}

}  // namespace qv
