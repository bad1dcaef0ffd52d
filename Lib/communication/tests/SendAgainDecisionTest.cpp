/*
 * Checks, with tables of plain values, whether a transaction goes out again and in what form: not
 * at all, as a retry, with the same bytes, or as a new request after a lost delayed result. Each
 * row becomes a SendAttempt that DecideSendAgain judges, so no event loop, device or wrapper takes
 * part. The last test starts one step earlier, where ReplyOfAnswer turns a request's answer into
 * the result and response code that an attempt carries.
 */
#include "Lib/communication/SendAgainDecision.h"

#include <gtest/gtest.h>

#include <string>

#include "interfaces/dd/CommResult.h"
#include "platform/hart/DelayedResponse.h"

namespace qv::testing {
namespace {

// The retry number counts attempts, while busyRetries starts at zero. With 3, a busy attempt at
// busyRetries 0 is retried and one at 2 (kRetries - 1) is the last.
constexpr std::int32_t kRetries = 3;
// Zero-based like busyRetries. At this count a delayed response ends as DelayedUnfinished, while
// the row with 5 sends still expects SameBytes, so the limit has to stay above that.
constexpr std::int32_t kLastDelayedSend = kDelayedResponseSends - 1;

// One attempt carries two expectations. They differ only in rows with a time-out or a lost device,
// because retriesLostTransfers matters to no other row here.
struct Case {
  std::string what;
  SendAttempt attempt;
  SendAgain synchronous;   // with time-outs and lost connections retried
  SendAgain asynchronous;  // without
};

SendAttempt Attempt(std::int32_t replyResult, std::optional<std::int32_t> code, bool timedOut = false,
                    std::int32_t delayedSends = 0, std::int32_t busyRetries = 0) {
  // Designated initialisers must follow the declaration order of SendAttempt, so reordering its
  // members breaks this build. Members not named here, such as deviceLost and unanswered, keep
  // their defaults.
  return {.timedOut = timedOut,
          .replyResult = replyResult,
          .responseCode = code,
          .delayedSends = delayedSends,
          .busyRetries = busyRetries,
          .retryNumber = kRetries};
}

// The connection's state machine lost the device; the reply left replyResult.
SendAttempt LostConnection(std::int32_t replyResult, std::optional<std::int32_t> code, std::int32_t busyRetries = 0) {
  SendAttempt attempt = Attempt(replyResult, code, false, 0, busyRetries);
  // The loss has its own flag because a reply result does not stand for it: the table's last row
  // has kCommNoDevice without the flag and expects No.
  attempt.deviceLost = true;
  return attempt;
}

TEST(SendAgainDecision, BusyDelayedAndLostAttempts) {
  using enum SendAgain;
  // The rows also fix which rule wins. A time-out goes before the response code: code 33 with a
  // time-out gives Retry, not SameBytes. Busy counts with kCommSuccess and kCommFailed alike, but
  // a delayed code counts only with kCommFailed. The running delayed response has used up its busy
  // retries (2 of 3) and still goes on, so the two limits are independent.
  const Case cases[] = {
      {"reply taken over", Attempt(kCommSuccess, 0), No, No},
      {"response code without data", Attempt(kCommFailed, 5), No, No},
      {"busy with data", Attempt(kCommSuccess, 32), Retry, Retry},
      {"busy without data", Attempt(kCommFailed, 32), Retry, Retry},
      {"conflict counts as busy", Attempt(kCommFailed, 36), Retry, Retry},
      {"busy in the last attempt", Attempt(kCommFailed, 32, false, 0, kRetries - 1), No, No},
      {"busy, but no reply evaluated", Attempt(kCommNoReply, 32), No, No},
      {"busy without a response code item", Attempt(kCommFailed, std::nullopt), No, No},
      {"delayed response initiated", Attempt(kCommFailed, 33), SameBytes, SameBytes},
      {"delayed response running", Attempt(kCommFailed, 34, false, 5, kRetries - 1), SameBytes, SameBytes},
      {"delayed result lost", Attempt(kCommFailed, 35), RequestAfterLostResult, RequestAfterLostResult},
      {"delayed past its sends", Attempt(kCommFailed, 34, false, kLastDelayedSend), DelayedUnfinished,
       DelayedUnfinished},
      {"delayed result lost past the sends", Attempt(kCommFailed, 35, false, kLastDelayedSend), DelayedUnfinished,
       DelayedUnfinished},
      {"delayed code with data is no delayed response", Attempt(kCommSuccess, 33), No, No},
      {"timed out", Attempt(kCommSuccess, 0, true), Retry, No},
      {"timed out busy", Attempt(kCommFailed, 32, true), Retry, No},
      {"timed out delayed", Attempt(kCommFailed, 33, true), Retry, No},
      {"timed out in the last attempt", Attempt(kCommSuccess, 0, true, 0, kRetries - 1), No, No},
      {"timed out without a response code item", Attempt(kCommSuccess, std::nullopt, true), No, No},
      {"connection lost", LostConnection(kCommNoReply, std::nullopt), Retry, No},
      {"connection lost in the last attempt", LostConnection(kCommNoReply, 0, kRetries - 1), No, No},
      {"connection lost after a reply was taken", LostConnection(kCommSuccess, 0), Retry, No},
      {"a reply's result alone loses no connection", Attempt(kCommNoDevice, std::nullopt), No, No},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecideSendAgain(c.attempt), c.asynchronous);
    // The rows are const, so a copy takes the switch. Nothing else changes, and a difference
    // between the two answers can come only from it.
    SendAttempt synchronous = c.attempt;
    synchronous.retriesLostTransfers = true;
    EXPECT_EQ(DecideSendAgain(synchronous), c.synchronous);
  }
}

// While the wrapper tries unanswered transactions (the upload's and download's work), one the
// device did not answer goes again until 20 s have passed since its first send, past the retry
// number; one it answered, or without the switch, does not.
TEST(SendAgainDecision, UnansweredAttemptsGoAgainForTwentySeconds) {
  struct UnansweredCase {
    std::string what;
    bool unanswered;
    bool tries;
    std::uint32_t sinceFirstSendMs;
    std::int32_t busyRetries;
    SendAgain expected;
  };
  // The second row has busyRetries 7 against a retry number of 3 and still expects Retry, so only
  // the time counts here. The limit is exclusive: exactly kUnansweredTriesMs is already too late.
  const UnansweredCase cases[] = {
      {"unanswered, just sent", true, true, 0, 0, SendAgain::Retry},
      {"unanswered past the retry number", true, true, 18000, kRetries + 4, SendAgain::Retry},
      {"unanswered at the 20 s", true, true, kUnansweredTriesMs, 0, SendAgain::No},
      {"unanswered, not tried", true, false, 0, 0, SendAgain::No},
      {"answered with a failure", false, true, 0, 0, SendAgain::No},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // kCommNoReply with code 0 is neither busy nor delayed, and no time-out is set, so a Retry can
    // come only from the rule for unanswered attempts.
    SendAttempt attempt = Attempt(kCommNoReply, 0, false, 0, c.busyRetries);
    attempt.retriesLostTransfers = true;
    attempt.unanswered = c.unanswered;
    attempt.triesUnanswered = c.tries;
    attempt.sinceFirstSendMs = c.sinceFirstSendMs;
    EXPECT_EQ(DecideSendAgain(attempt), c.expected);
  }
}

TEST(SendAgainDecision, RetryNumberBelowTwoNeverRetries) {
  // With a retry number of 1 the first attempt, busyRetries 0, is already the last. Zero and
  // negative numbers behave the same way, even with retriesLostTransfers set.
  for (const std::int32_t retryNumber : {-1, 0, 1}) {
    SendAttempt attempt{
        .replyResult = kCommFailed, .responseCode = 32, .retryNumber = retryNumber, .retriesLostTransfers = true};
    EXPECT_EQ(DecideSendAgain(attempt), SendAgain::No) << retryNumber;
    attempt.responseCode = 33;  // delayed responses have their own bound
    EXPECT_EQ(DecideSendAgain(attempt), SendAgain::SameBytes) << retryNumber;
  }
}

// The request's own answer gives the reply's part, whatever the wrapper's last result holds.
TEST(SendAgainDecision, ReplyPartComesFromTheRequestsAnswer) {
  struct AnswerCase {
    std::string what;
    std::optional<ReplyOutcome> answer;
    bool hasResponseCodeItem;
    std::int32_t result;
    std::optional<std::int32_t> responseCode;
  };
  const StatusBytes busy{32, 0, 0};
  // A missing answer and one without status bytes both give response code 0. The code is nullopt
  // only when there is no response code item, even though that row's answer carries 32.
  const AnswerCase cases[] = {
      {"busy without data", ReplyOutcome{kCommFailed, busy, std::nullopt}, true, kCommFailed, 32},
      {"reply taken over", ReplyOutcome{kCommSuccess, StatusBytes{0, 0, 0x40}, std::nullopt}, true, kCommSuccess, 0},
      {"answer without status bytes", ReplyOutcome::ResultOnly(kCommNoReply), true, kCommNoReply, 0},
      {"no answer", std::nullopt, true, kCommNoReply, 0},
      {"no response code item", ReplyOutcome{kCommFailed, busy, std::nullopt}, false, kCommFailed, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AnsweredReply reply = ReplyOfAnswer(c.answer, c.hasResponseCodeItem);
    EXPECT_EQ(reply.result, c.result);
    EXPECT_EQ(reply.responseCode, c.responseCode);
  }
  // A wrapper whose last result says success while this request's answer was busy: retried.
  const std::int32_t wrapperLastResult = kCommSuccess;
  const AnsweredReply reply = ReplyOfAnswer(ReplyOutcome{kCommFailed, busy, std::nullopt}, true);
  // The wrapper's success only sets deviceLost to false here. Result and code come from the
  // request's own answer, kCommFailed with 32, which is busy with retries left.
  const SendAttempt attempt{.replyResult = reply.result,
                            .responseCode = reply.responseCode,
                            .deviceLost = wrapperLastResult == kCommNoDevice,
                            .retryNumber = kRetries};
  EXPECT_EQ(DecideSendAgain(attempt), SendAgain::Retry);
}

}  // namespace
}  // namespace qv::testing
