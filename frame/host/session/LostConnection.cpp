/*
 * Turns the channel's diagnostics into the cause texts a run shows when its device is gone.
 * ConnectCause falls back on ChannelCause, and both share one prefix with WithLostConnection, so a
 * lost connection reads the same wherever it is told.
 */
#include "frame/host/session/LostConnection.h"

#include "frame/commdtm/IChannelDiagnostics.h"

namespace qv {

namespace {

constexpr const char* kConnectionLost = "the connection to the device was lost: ";

}  // namespace

std::string WithLostConnection(const std::string& message, const IChannelDiagnostics& channel) {
  const std::string account = channel.LostConnection();
  if (account.empty() || message.find(account) != std::string::npos) return message;
  return WithClause(message, kConnectionLost + account);
}

std::string ChannelCause(const IChannelDiagnostics& channel) {
  const std::string failure = channel.LastFailure();
  // An empty failure is returned bare, so the prefix never stands without an account after it.
  return channel.LastFailureNeverSent() && !failure.empty() ? kConnectionLost + failure : failure;
}

std::string ConnectCause(const IChannelDiagnostics& channel) {
  // An ended link with no account of its own still falls through to ChannelCause.
  const std::string account = channel.LinkEnded() ? channel.LostConnection() : std::string();
  return account.empty() ? ChannelCause(channel) : kConnectionLost + account;
}

RunVerdict EndedChannelVerdict(const IChannelDiagnostics& channel) {
  return {kExitNoDevice, WithLostConnection(kDeviceStoppedAnswering, channel)};
}

}  // namespace qv
