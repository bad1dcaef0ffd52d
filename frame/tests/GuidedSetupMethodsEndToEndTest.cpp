// The guided set-up methods run end to end against the simulated transmitter.

#include <gtest/gtest.h>

#include <cstdint>

#include "frame/tests/MethodEndToEndFixture.h"

namespace qv {
namespace {

using GuidedSetupMethods = MethodEndToEnd;

TEST_F(GuidedSetupMethods, DisplayConfigurationWritesTheThreeSettingsTogether) {
  struct Case {
    const char* what;
    std::uint8_t lock;     // the lock status byte
    int refusal;           // response code of command 153, 0 none
    const char* script;    // variables, decimal places, bar graph, the closing text
    std::uint64_t writes;  // commands 153 sent
    const char* shown;
    MethodOutcome outcome;
  };
  const Case cases[] = {
      {"written", 0, 0, "3\n2\n1\n\n", 1, "Configure Display is completed.", MethodOutcome::Completed},
      {"only the permanent lock bit", 2, 0, "3\n2\n1\n\n", 1, "Configure Display is completed.",
       MethodOutcome::Completed},
      {"locked", 3, 0, "\n", 0, "HART lock is enabled", MethodOutcome::CannotRunAsSetUp},
      {"refused", 0, 13, "3\n2\n1\n\n", 1, "Invalid meter display code", MethodOutcome::Refused},
      {"cancelled at the decimal places", 0, 0, "3\ncancel\n", 0, "Decimal Places:", MethodOutcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<SimulatedQ480>();
    device->State().configuration.lockStatus = c.lock;
    if (c.refusal != 0) device->InjectFault(SimFault::RefusalOn(153, c.refusal));
    const auto before = device->State().configuration;
    Start(c.script);
    Run("configure_display");
    const auto& after = device->State().configuration;
    EXPECT_EQ(device->CommandCount(153), c.writes);
    if (c.outcome != MethodOutcome::Completed) {
      EXPECT_EQ(after.meterOption, before.meterOption);
    } else {
      EXPECT_EQ(after.meterOption, 3);
      EXPECT_EQ(after.meterDecimalPoint, 2);
      EXPECT_EQ(after.meterBarGraph, 1);
    }
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

// Write protection and lock are read before the three settings are asked; one command 153 carries them.
TEST_F(GuidedSetupMethods, DisplayConfigurationMainPath) {
  ExpectMainPaths({{"configure_display",
                    "3\n2\n1\n\n",
                    {kSensor2TypeRead, kSensor1TypeRead, "cmd 15:", "cmd 76:", "cmd 152:",
                     "Please select the variables to be displayed.\r\n\r\nVariables Displayed:", "Decimal Places:",
                     "Bar Graph:", "cmd 153: 03 02 01", "Configure Display is completed."}}});
}

}  // namespace
}  // namespace qv
