#include "Lib/communication/SendAgainDecision.h"

#include "interfaces/dd/CommResult.h"
#include "platform/hart/DelayedResponse.h"

namespace qv {

namespace {

// A reply of the device, with data bytes or a response code alone.
bool IsDeviceAnswer(std::int32_t result) { return result == kCommSuccess || result == kCommFailed; }

}  // namespace

SendAgain DecideSendAgain(const SendAttempt& attempt) {
  const auto& code = attempt.responseCode;
  const auto responseCode = code ? static_cast<std::uint32_t>(*code) : 0u;
  // A delayed response is evaluated as a response code without data.
  const bool delayed = !attempt.timedOut && attempt.replyResult == kCommFailed && code &&
                       (IsDelayedResponsePending(responseCode) || IsDelayedResponseDead(responseCode));
  if (delayed) {
    if (attempt.delayedSends + 1 >= kDelayedResponseSends) return SendAgain::DelayedUnfinished;
    return IsDelayedResponsePending(responseCode) ? SendAgain::SameBytes : SendAgain::RequestAfterLostResult;
  }
  // Busy with or without data bytes, and a conflict with another delayed response: a device busy
  // once is not faulty.
  const bool busy = !attempt.timedOut && IsDeviceAnswer(attempt.replyResult) && code && IsBusyResponse(responseCode);
  const bool lost = attempt.retriesLostTransfers && ((code && attempt.timedOut) || attempt.deviceLost);
  if ((busy || lost) && attempt.busyRetries + 1 < attempt.retryNumber) return SendAgain::Retry;
  if (attempt.triesUnanswered && attempt.unanswered && attempt.sinceFirstSendMs < kUnansweredTriesMs)
    return SendAgain::Retry;
  return SendAgain::No;
}

AnsweredReply ReplyOfAnswer(const std::optional<ReplyOutcome>& answer, bool hasResponseCodeItem) {
  AnsweredReply reply;
  if (answer) reply.result = answer->result;
  if (hasResponseCodeItem) reply.responseCode = answer && answer->status ? (*answer->status)[0] : 0;
  return reply;
}

}  // namespace qv
