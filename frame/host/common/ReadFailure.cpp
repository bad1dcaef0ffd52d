/*
 * Sorts failed requests into causes and gives each cause its words and exit code. The error a
 * value carries is examined first, and the last transaction's result decides only where that error
 * tells nothing. ReadFailureOf builds a row's reason on top of this classification, and the
 * command text and exit code start from the same cause, so the wording and the code of a failure
 * agree. The order of the tests matters, because the ranges and marks overlap.
 */
#include "frame/host/common/ReadFailure.h"

#include <cctype>

#include "frame/host/common/HostExitCode.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/ReplyCutShortMark.h"
#include "platform/hart/ChannelErrors.h"
#include "platform/hart/DelayedResponse.h"

namespace qv {

namespace {
constexpr std::int32_t kCommunicationErrorFlag = 0x80;
constexpr std::int32_t kLastStatusByte = 0xFF;
// The same number as kCommunicationErrorFlag (0x80 is 128), so the error's text has to tell the
// two meanings apart.
constexpr std::int32_t kNoCommunicationError = 128;
constexpr const char* kNoCommunicationText = "impossible to communicate";

// The channel's sentence as a clause of the host's line: "The reply came from another device (...)."
// gives "the reply came from another device (...)".
std::string AsClause(std::string sentence) {
  if (sentence.ends_with('.')) sentence.pop_back();
  // A second capital marks an abbreviation, which keeps its first letter: "The reply" becomes "the
  // reply", but "HART reply" stays.
  if (sentence.size() > 1 && std::isupper(static_cast<unsigned char>(sentence[0])) &&
      !std::isupper(static_cast<unsigned char>(sentence[1])))
    sentence[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(sentence[0])));
  return sentence;
}
}  // namespace

bool IsNoAnswerResult(std::int32_t lastResult) { return lastResult == kCommNoDevice || lastResult == kCommNoReply; }

// A cancelled request counts as unanswered here, so a caller that treats Ctrl-C apart must test
// for it before calling this.
bool IsNoAnswerError(std::int32_t errorCode) {
  // The wrapper marks the values of a request the channel would not send with that result.
  return errorCode == kReplyNoAnswerError || errorCode == kChannelRequestCancelled || IsNoAnswerResult(errorCode);
}

std::optional<ReadFailure> ReadFailureOf(std::int32_t lastResult, std::int32_t errorCode,
                                         const std::string& errorText) {
  // Both values must be good: a last result of 0 with a non-zero error is still a failure.
  if (lastResult >= 0 && errorCode == 0) return std::nullopt;
  // The request was cut or never sent: the device failed nothing.
  if (errorCode == kChannelRequestCancelled)
    return ReadFailure{RequestCauseText(RequestCause::Cancelled, errorCode, errorText), false};
  // With kChannelReplyNotTaken a reply did arrive, so the no-answer result must not hide it; the
  // cause below then tells what was wrong with that reply.
  if (IsNoAnswerResult(lastResult) && errorCode != kChannelReplyNotTaken)
    return ReadFailure{"the device did not answer", true};
  ReadFailure failure;
  failure.noAnswer = IsNoAnswerError(errorCode);
  // The cause the value's error tells, in the words every path uses for it.
  const RequestCause cause = errorCode != 0 ? RequestCauseOf(lastResult, errorCode, errorText) : RequestCause::Failed;
  // The general cause is left to the lines below, which can also name the last result.
  if (cause != RequestCause::Failed) {
    failure.reason = RequestCauseText(cause, errorCode, errorText);
    return failure;
  }
  // A negative last result is shown with its number; otherwise only the value's error failed, and
  // its text, if there is one, follows.
  failure.reason =
      lastResult < 0 ? "the command failed (result " + std::to_string(lastResult) + ")" : "the read failed";
  if (!errorText.empty()) failure.reason += ": " + errorText;
  return failure;
}

RequestCause RequestCauseOf(std::int32_t lastResult, std::int32_t errorCode, const std::string& errorText) {
  // Must come before the no-answer test, which is also true for this error and would report a
  // Ctrl-C as a silent device.
  if (errorCode == kChannelRequestCancelled) return RequestCause::Cancelled;
  if (IsNoAnswerError(errorCode)) return RequestCause::NoAnswer;
  if (errorCode == kChannelReplyNotTaken) return RequestCause::ReplyNotTaken;
  if (errorCode == kReplyWarningWithoutValuesError) return RequestCause::WarningNoValues;
  // The kernel's mark of a value whose transaction failed without a status of its own: in a reply
  // the wrapper found cut short of other values. No device gives it: a summary without a flag
  // is error 1.
  if (errorCode == kNoCommunicationError && (errorText.empty() || errorText.starts_with(kNoCommunicationText))) {
    // Decided before the status range below, which contains 128 as well: 128 with any other text
    // goes on to become communication error 0x80.
    return RequestCause::CutShort;
  }
  if (errorCode == kReplyNotEnoughBytesError) {
    // One error code stands for two causes here, and only the mark in its text tells them apart.
    return IsReplyCutShortMark(errorCode, errorText) ? RequestCause::CutShort : RequestCause::Refused;
  }
  // Errors 128 to 255 are communication summaries; 1 to 127 are response codes, handled next.
  if (errorCode >= kCommunicationErrorFlag && errorCode <= kLastStatusByte) return RequestCause::CommunicationError;
  if (errorCode > 0 && errorCode < kCommunicationErrorFlag) {
    const auto code = static_cast<std::uint32_t>(errorCode);
    if (IsBusyResponse(code)) return RequestCause::Busy;
    if (IsDelayedResponsePending(code)) return RequestCause::EndlessDelay;
    if (IsDelayedResponseDead(code)) return RequestCause::DelayedResultLost;
    // What is neither busy nor about a delayed response is a plain refusal.
    return RequestCause::Refused;
  }
  // Reached with error 0, a negative error or one above 0xFF: only the last result can still tell
  // a silent device from another failure.
  return IsNoAnswerResult(lastResult) ? RequestCause::NoAnswer : RequestCause::Failed;
}

std::string RequestCauseText(RequestCause cause, std::int32_t errorCode, const std::string& errorText) {
  // Carries its own ": ", so an empty text leaves no dangling colon in the sentences below.
  const std::string said = errorText.empty() ? std::string() : ": " + errorText;
  switch (cause) {
    case RequestCause::NoAnswer:
      return "the device did not answer";
    case RequestCause::Refused:
      // This error is no response code of the device, so its number is left out.
      if (errorCode == kReplyNotEnoughBytesError) return "the device refused it" + said;
      return "the device refused it (response code " + std::to_string(errorCode) + said + ")";
    case RequestCause::Busy:
      return "the device stayed busy (response code " + std::to_string(errorCode) + ")";
    case RequestCause::CommunicationError: {
      static const char* const digits = "0123456789ABCDEF";
      // Writes the low byte as two digits: 144 gives 144 >> 4 = 9 and 144 & 0xF = 0, so "0x90".
      const std::string hex = {'0', 'x', digits[(errorCode >> 4) & 0xF], digits[errorCode & 0xF]};
      return "communication error " + hex;
    }
    case RequestCause::CutShort:
      return "the reply was cut short";
    case RequestCause::EndlessDelay:
      return "the device did not end its delayed response within " + std::to_string(kDelayedResponseSends) +
             " requests";
    case RequestCause::DelayedResultLost:
      return "the device lost its delayed response (response code " + std::to_string(errorCode) + ") in each of " +
             std::to_string(kDelayedResponseSends) + " requests";
    case RequestCause::ReplyNotTaken:
      return errorText.empty() ? "the reply could not be taken" : AsClause(errorText);
    // RequestCauseOf does not return this cause; a caller that passes it supplies the whole
    // sentence as errorText.
    case RequestCause::OutsideLimits:
      return errorText;
    case RequestCause::WarningNoValues:
      return "the device answered with a warning but no values" + said;
    case RequestCause::Cancelled:
      return "cancelled (Ctrl-C)";
    case RequestCause::Failed:
      break;
  }
  return "it failed" + said;
}

std::string FailedCommandText(std::int32_t command, RequestCause cause, std::int32_t errorCode,
                              const std::string& errorText) {
  return "command " + std::to_string(command) + ": " + RequestCauseText(cause, errorCode, errorText);
}

// No answer and Ctrl-C give the same code for reads and writes. A communication error still counts
// as a device that is there, so a read ends with kExitValuesNotRead, not kExitNoDevice.
int RequestExitCode(RequestCause cause, bool write) {
  if (cause == RequestCause::NoAnswer) return kExitNoDevice;
  if (cause == RequestCause::Cancelled) return kExitError;
  return write ? kExitError : kExitValuesNotRead;
}

}  // namespace qv
