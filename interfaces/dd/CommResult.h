#pragma once
// The values of IDDCommWrapper::LastResult (the builtins' transaction results BI_...), written by
// the communication wrapper and read by the kernel, the builtins, the jobs and the frame.

#include <cstdint>

#include "platform/hart/HartCodes.h"

namespace qv {

enum CommResult : std::int32_t {
  kCommNothingExecuted = 100,  // no transaction yet
  kCommConnectAccepted = 1,    // a connect request was accepted
  kCommSuccess = 0,            // a reply was read (BI_SUCCESS)
  kCommFailed = -1,            // the command failed (BI_ERROR)
  kCommAborted = -2,           // an abort answer (BI_ABORT)
  kCommNoDevice = -3,          // the connection was lost (BI_NO_DEVICE)
  kCommNoReply = -4,           // no valid reply, or the request could not be sent (BI_COMM_ERR)
  // Answers of a message the GUI manager showed, stored as the result; a write goes on after them.
  kCommMessageAnswer5 = -5,
  kCommMessageAnswer6 = -6,
};

// The last results of an exchange that reached no device: the connection lost, or no valid reply.
inline constexpr bool CommDeviceLost(std::int32_t lastResult) {
  return lastResult == kCommNoDevice || lastResult == kCommNoReply;
}

// The error codes the wrapper gives a reply's values that are no response code of the device.
// The reply was cut short of them; a response code the command lists carries the same number, so
// the texts tell the two apart.
inline constexpr std::int32_t kReplyNotEnoughBytesError = 0x100000;
inline constexpr const char* kReplyNotEnoughBytesText = "Not enough bytes received!";
inline constexpr const char* kReplyCutShortWriteText = "The reply was cut short: the device may have taken the value";
inline constexpr std::int32_t kReplyEchoMismatchError = 0x100001;  // the reply echoes other values
// A warning the command lists (a warning brings the reply's values) answered without the values:
// the value's error text is the warning's.
inline constexpr std::int32_t kReplyWarningWithoutValuesError = 0x100003;
// A request value its command cannot carry (a Null, a kind or size its type does not hold): the
// command was never sent.
inline constexpr std::int32_t kRequestValueUnsendableError = 0x100002;
// A channel's failure of the exchange: no answer in time, the connection lost.
inline constexpr std::int32_t kReplyNoAnswerError = HartCommError::ChannelFailure;

}  // namespace qv
