// What the method command learns of the values a run failed: the online model's failed values
// found without a word to the device, and the watch that keeps a read's failure which a later
// reply cleared in the model.

#include <set>
#include <string>

#include "frame/host/session/FailedValue.h"
#include "frame/host/session/MethodValueWatch.h"
#include "frame/simdevice/SimFault.h"
#include "frame/tests/MethodCaseFixture.h"

namespace qv {
namespace {

using MethodFailedValues = MethodCaseEndToEnd;

constexpr const char* kTwentyMilliampsThenExit = "\n1\n\n4\n\n\n";

TEST_F(MethodFailedValues, TheModelsFailedValuesAreFoundWithoutSendingACommand) {
  // The connect's read of the tag refused: the model holds the values of command 13 with its error.
  device->InjectFault(SimFault::RefusalOn(13).Always());
  Start("");
  const auto sent = device->TransactionCount();
  const auto failed = FailedValueNames(session->Components());
  EXPECT_EQ(failed, (std::set<std::string>{"date", "descriptor", "tag"}));
  const auto first = FirstFailedValue(session->Components(), {"tag"}, false);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->Text(), "Tag (tag), command 13: the device refused it: Access restricted");
  EXPECT_FALSE(FirstFailedValue(session->Components(), {}, false, failed).has_value());
  EXPECT_EQ(device->TransactionCount(), sent) << "a value's attributes were computed from the device";
}

TEST_F(MethodFailedValues, TheWatchKeepsAReadFailureALaterReplyCleared) {
  struct Case {
    const char* name;
    std::optional<SimFault> fault;
    std::int32_t failedBy;  // the command named for the loop current; -1 none failed
  } cases[] = {
      {"clean", std::nullopt, -1},
      // The DTM reads the loop current before the method sets it; command 40's reply brings it back.
      {"command 2 refused", SimFault::RefusalOn(2).Always(), 2},
      {"command 2 cut short", SimFault::ShortReplyOn(2).Always(), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCase();
    if (c.fault) device->InjectFault(*c.fault);
    Start(kTwentyMilliampsThenExit);
    const auto watch = MethodValueWatch::Attach(session->Instance(), channel);
    Run("transmitter_loop_test");
    watch->Detach();
    EXPECT_EQ(Outcome(), MethodOutcome::Completed);
    EXPECT_EQ(watch->FailedBy("loopCurrent"), c.failedBy);
    EXPECT_EQ(watch->Failures().empty(), c.failedBy < 0);
    EXPECT_FALSE(FailedValueNames(session->Components()).count("loopCurrent")) << "the model keeps no error";
  }
}

}  // namespace
}  // namespace qv
