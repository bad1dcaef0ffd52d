#include "Lib/communication/SendAgainDecision.h"

#include <gtest/gtest.h>

#include <string>

#include "interfaces/dd/CommResult.h"
#include "platform/hart/DelayedResponse.h"

namespace qv::testing {
namespace {

constexpr std::int32_t kRetries = 3;
constexpr std::int32_t kLastDelayedSend = kDelayedResponseSends - 1;

struct Case {
  std::string what;
  SendAttempt attempt;
  SendAgain synchronous;   // with time-outs and lost connections retried
  SendAgain asynchronous;  // without
};

SendAttempt Attempt(std::int32_t lastResult, std::optional<std::int32_t> code, bool timedOut = false,
                    std::int32_t delayedSends = 0, std::int32_t busyRetries = 0) {
  return {timedOut, lastResult, code, delayedSends, busyRetries, kRetries, false};
}

TEST(SendAgainDecision, BusyDelayedAndLostAttempts) {
  using enum SendAgain;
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
      {"connection lost", Attempt(kCommNoDevice, std::nullopt), Retry, No},
      {"connection lost in the last attempt", Attempt(kCommNoDevice, 0, false, 0, kRetries - 1), No, No},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecideSendAgain(c.attempt), c.asynchronous);
    SendAttempt synchronous = c.attempt;
    synchronous.retriesLostTransfers = true;
    EXPECT_EQ(DecideSendAgain(synchronous), c.synchronous);
  }
}

TEST(SendAgainDecision, RetryNumberBelowTwoNeverRetries) {
  for (const std::int32_t retryNumber : {-1, 0, 1}) {
    SendAttempt attempt{false, kCommFailed, 32, 0, 0, retryNumber, true};
    EXPECT_EQ(DecideSendAgain(attempt), SendAgain::No) << retryNumber;
    attempt.responseCode = 33;  // delayed responses have their own bound
    EXPECT_EQ(DecideSendAgain(attempt), SendAgain::SameBytes) << retryNumber;
  }
}

}  // namespace
}  // namespace qv::testing
