#pragma once
// Whether a transaction is sent again after an attempt: busy devices and lost transfers are
// retried within the retry number, delayed responses within their own bound of sends.

#include <cstdint>
#include <optional>

#include "Lib/communication/ReplyOutcome.h"

namespace qv {

// How long after its first send a transaction the device did not answer is sent again while the
// wrapper tries unanswered transactions (the upload's and download's work).
inline constexpr std::uint32_t kUnansweredTriesMs = 20000;

// What one attempt of a transaction left.
struct SendAttempt {
  bool timedOut = false;
  std::int32_t replyResult = 0;              // the result the reply's evaluation left
  std::optional<std::int32_t> responseCode;  // the reply's response code item; none without one
  bool deviceLost = false;                   // the connection's state: the device was lost
  std::int32_t delayedSends = 0;             // earlier sends answered with a delayed response
  std::int32_t busyRetries = 0;              // earlier attempts retried as busy or lost
  std::int32_t retryNumber = 0;              // attempts allowed for busy devices and lost transfers
  // A synchronous transaction also retries a time-out and a lost connection.
  bool retriesLostTransfers = false;
  // The device gave no answer; while triesUnanswered, such an attempt is made again until
  // kUnansweredTriesMs have passed since the first send.
  bool unanswered = false;
  bool triesUnanswered = false;
  std::uint32_t sinceFirstSendMs = 0;
};

enum class SendAgain {
  No,
  SameBytes,               // a delayed response still pending: the same bytes again
  RequestAfterLostResult,  // the device lost its delayed result: the request again as a new one
  Retry,                   // busy, timed out, connection lost or unanswered: the request again
  DelayedUnfinished,       // a delayed response past its sends: the request fails
};

SendAgain DecideSendAgain(const SendAttempt& attempt);

// The reply's part of an attempt, taken from the request's own answer.
struct AnsweredReply {
  std::int32_t result = kCommNoReply;
  std::optional<std::int32_t> responseCode;
};

// Without an answer nothing was replied; a transaction without a response code item has none,
// one with it reads 0 while the answer carries no status bytes.
AnsweredReply ReplyOfAnswer(const std::optional<ReplyOutcome>& answer, bool hasResponseCodeItem);

// A delayed response's send: counted in delayedSends, not in busyRetries.
inline bool IsDelayedSend(SendAgain decision) {
  return decision == SendAgain::SameBytes || decision == SendAgain::RequestAfterLostResult;
}

}  // namespace qv
