#pragma once
// The channel's account of a reply it received but could not take (another device's, a server's
// refusal, bytes that are no HART-IP message): the cause of a value of that exchange that carries
// no error of its own.

#include <string>

namespace qv {

class IChannelDiagnostics;

// The channel's words for its last failed exchange when a reply came that it could not take, ""
// otherwise.
std::string ReplyNotTakenCause(const IChannelDiagnostics& channel);

}  // namespace qv
