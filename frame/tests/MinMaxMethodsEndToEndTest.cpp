// The min/max tracking methods run end to end against the simulated transmitter.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "frame/tests/MethodEndToEndFixture.h"

namespace qv {
namespace {

// Runs the reset methods on a simulated device whose recorded minimum and maximum values are
// filled in first, then compares which parameters lost them. The helpers act on the current
// device, so a case creates its device, records values and installs a refusal before it starts the
// script and runs the method.
class MinMaxMethods : public MethodEndToEnd {
protected:
  void RecordSomeValues() {
    for (auto& tracking : device->State().configuration.minMax) {
      tracking.minimum = 10.0f;
      tracking.maximum = 30.0f;
    }
  }
  // The parameters (1 to 4) whose recorded values are cleared.
  std::set<int> Cleared() const {
    std::set<int> cleared;
    const auto& minMax = device->State().configuration.minMax;
    for (std::size_t i = 0; i < minMax.size(); ++i) {
      // A parameter counts as cleared only when both values are gone, so a half-cleared one is
      // left out. Indexes start at 0 and parameters at 1: index 2 is reported as 3.
      if (!minMax[i].minimum && !minMax[i].maximum) cleared.insert(static_cast<int>(i + 1));
    }
    return cleared;
  }
  // Command 204 refuses to clear this parameter (write protect mode).
  void RefuseClearing(std::uint8_t parameter) {
    // A copy, because the new handler captures it and still calls it after this function has
    // returned.
    const SimCommandRow original = *device->Commands().Find(204);
    SimCommandRow refusing = original;
    refusing.handler = [original, parameter](SimCommandContext& c) {
      // Other parameters go on to the original handler and are really cleared: with 3 refused, a
      // reset of all leaves 1 and 2 cleared.
      if (c.request[0] == parameter) return SimCommandResult{7, {}};
      return original.handler(c);
    };
    device->Commands().Add(refusing);
  }
};

TEST_F(MinMaxMethods, ResetsClearTheirParametersInOrderUntilARefusal) {
  struct Case {
    const char* method;
    std::uint8_t refused;  // 0 none
    const char* script;    // the warning, then the closing text or the refusal's text
    std::set<int> cleared;
    MethodOutcome outcome;
  };
  const Case cases[] = {
      {"METHOD_reset_all_min_max", 0, "\n\n", {1, 2, 3, 4}, MethodOutcome::Completed},
      {"METHOD_reset_parameter3", 0, "\n\n", {3}, MethodOutcome::Completed},
      {"METHOD_reset_parameter1", 0, "cancel\n", {}, MethodOutcome::Cancelled},
      {"METHOD_reset_all_min_max", 3, "\n\n", {1, 2}, MethodOutcome::Refused},
      {"METHOD_reset_parameter4", 4, "\n\n", {}, MethodOutcome::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " refused " + std::to_string(c.refused));
    // A new device for each case keeps cleared values, a refusing handler and command counts out
    // of the next one.
    device = std::make_shared<SimulatedQ480>();
    RecordSomeValues();
    if (c.refused != 0) RefuseClearing(c.refused);
    Start(c.script);
    Run(c.method);
    EXPECT_EQ(Cleared(), c.cleared);
    EXPECT_EQ(Shown("have been cleared."), c.outcome == MethodOutcome::Completed);
    EXPECT_EQ(Shown("In write protect mode"), c.refused != 0);
    EXPECT_EQ(Outcome(), c.outcome);
  }
  // The device is still the last case's, so the single command counted is the refused one for
  // parameter 4.
  EXPECT_EQ(device->CommandCount(204), 1u) << "nothing after the refused parameter";
}

// One warning, then command 204 for each parameter in order, then the note that they are cleared.
TEST_F(MinMaxMethods, ResetMainPaths) {
  ExpectMainPaths({
      {"METHOD_reset_all_min_max",
       "\n\n",
       {"Warning - This method will delete the recorded Minimum and Maximum Temperature Values for all variables.",
        "cmd 204: 01", "cmd 204: 02", "cmd 204: 03", "cmd 204: 04",
        "The Minimum and Maximum Temperature Values for all variables have been cleared."}},
      {"METHOD_reset_parameter3",
       "\n\n",
       {"Warning - This method will delete the recorded Minimum and Maximum Temperature Values for 3 variable.",
        "cmd 204: 03", "The Minimum and Maximum Temperature Values for 3 variable have been cleared."}},
  });
}

}  // namespace
}  // namespace qv
