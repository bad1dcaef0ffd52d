// The min/max tracking configuration runs end to end against the simulated transmitter.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "frame/tests/MethodEndToEndFixture.h"

namespace qv {
namespace {

// Runs METHOD_configure_min_max with scripted answers against a simulated device and checks what
// the device was sent and what it holds afterwards. A case sets up the device first, then starts
// the session with its script, runs the method, and last compares the stored codes, the command
// counts, the texts shown and the outcome. Command 202 reads a parameter, and command 201 writes
// its number, mode and tracked variable code. The cases turn on the menu writing a chosen
// parameter at once and Exit writing all four again.
constexpr const char* kClosing = "Enabled and tracking temperatures.";

class MinMaxConfiguration : public MethodEndToEnd {
protected:
  // Command 201 refuses the parameter (1 to 4) with code 9.
  void RefuseWriting(std::uint8_t parameter) {
    // Copied by value, so the original handler stays usable once the altered row is added under
    // the same command number.
    const SimCommandRow original = *device->Commands().Find(201);
    SimCommandRow refusing = original;
    // Captures by value because the handler runs long after this call has returned. Only the
    // chosen parameter is refused; the others still reach the original handler and are stored.
    refusing.handler = [original, parameter](SimCommandContext& c) {
      if (c.request[0] == parameter) return SimCommandResult{9, {}};
      return original.handler(c);
    };
    device->Commands().Add(refusing);
  }
  // Index 0 holds parameter 1, so the expected arrays read in parameter order.
  std::array<std::uint8_t, 4> Tracked() const {
    std::array<std::uint8_t, 4> codes{};
    for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = device->State().configuration.minMax[i].code;
    return codes;
  }
};

TEST_F(MinMaxConfiguration, EnablesWhatTheMenuChoseAndWritesAllFourAtExit) {
  struct Case {
    const char* what;
    // Numbered from 1: a 4 puts code 250 into minMax[3].
    std::optional<std::uint8_t> notUsed;  // a parameter that tracks nothing before the run
    std::uint8_t refused;                 // a parameter command 201 refuses, 0 none
    const char* script;                   // enable or disable, the menu and the variables, the texts
    std::array<std::uint8_t, 4> tracked;
    // Requests of command 201, the refused one included: with parameter 3 refused at Exit, 1, 2
    // and 3 are sent and 4 is not, which gives 3.
    std::uint64_t writes;
    std::uint8_t mode;
    MethodOutcome outcome;
  };
  // In "0\n1\n1\n5\n\n" the 0 enables, the first 1 picks parameter 2, the second 1 picks the
  // variable with code 3, 5 is Exit and the blank line answers the closing text. That makes one
  // write from the menu and four at Exit, 5 in all. Variable choices 0, 1 and 2 store codes 2, 3
  // and 4, while 4 and 5 store 0 and 1.
  const Case cases[] = {
      {"exit at once", {}, 0, "0\n5\n\n", {2, 2, 2, 2}, 4, 1, MethodOutcome::Completed},
      // Exit writes the four parameters again after those the menu wrote.
      {"parameter 2 tracks sensor 2", {}, 0, "0\n1\n1\n5\n\n", {2, 3, 2, 2}, 5, 1, MethodOutcome::Completed},
      {"parameter 2 twice", {}, 0, "0\n1\n1\n1\n2\n5\n\n", {2, 4, 2, 2}, 6, 1, MethodOutcome::Completed},
      {"all four", {}, 0, "0\n4\n0\n1\n4\n5\n5\n\n", {2, 3, 0, 1}, 8, 1, MethodOutcome::Completed},
      // A parameter that tracks nothing is written back as it is, enabled.
      {"parameter 4 not used", 4, 0, "0\n5\n\n", {2, 2, 2, 250}, 4, 1, MethodOutcome::Completed},
      {"disabled", {}, 0, "1\n\n", {2, 2, 2, 2}, 4, 0, MethodOutcome::Completed},
      // The first refusal ends the writes: no closing text.
      {"parameter 3 refused at exit", {}, 3, "0\n5\n\n", {2, 2, 2, 2}, 3, 1, MethodOutcome::Refused},
      {"parameter 1 refused when disabling", {}, 1, "1\n\n", {2, 2, 2, 2}, 1, 0, MethodOutcome::Refused},
      {"cancelled at the menu", {}, 0, "0\n0\n4\ncancel\n", {0, 2, 2, 2}, 1, 1, MethodOutcome::Cancelled},
      {"cancelled at the choice", {}, 0, "cancel\n", {2, 2, 2, 2}, 0, 0, MethodOutcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new device for each case, so that command counts, stored codes and a refusing handler do
    // not carry over to the next.
    device = std::make_shared<SimulatedQ480>();
    if (c.notUsed) device->State().configuration.minMax[*c.notUsed - 1].code = 250;
    if (c.refused != 0) RefuseWriting(c.refused);
    Start(c.script);
    Run("METHOD_configure_min_max");
    EXPECT_EQ(Tracked(), c.tracked);
    EXPECT_EQ(device->CommandCount(201), c.writes);
    EXPECT_EQ(device->State().configuration.minMaxTrackingMode, c.mode);
    // Enabling and disabling end with different texts; either one may appear only when the run
    // completed, so a refused or cancelled run must show neither.
    EXPECT_EQ(Shown(kClosing) || Shown("Feature is Disabled."), c.outcome == MethodOutcome::Completed);
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

TEST_F(MinMaxConfiguration, ExitSendsEachParameterWithTheVariableTheDatabaseHolds) {
  device->State().configuration.minMax[3].code = 250;
  RecordRequests(201);
  // Parameter 2 set to Sensor 1 in the menu, then Exit.
  Start("0\n1\n0\n5\n\n");
  Run("METHOD_configure_min_max");
  // Parameter number, mode Enabled, tracked variable code.
  const std::vector<std::vector<std::uint8_t>> sent = {{2, 1, 2}, {1, 1, 2}, {2, 1, 2}, {3, 1, 2}, {4, 1, 250}};
  // Compares the whole list, so an extra, missing or reordered write fails too. The first entry is
  // the menu's write, the other four are Exit's, and parameter 4 keeps its 250.
  EXPECT_EQ(requests, sent);
  EXPECT_FALSE(Shown("tracking is not enabled"));
  EXPECT_EQ(Outcome(), MethodOutcome::Completed);
}

TEST_F(MinMaxConfiguration, RefusesAProtectedOrLockedDeviceBeforeReadingAnything) {
  struct Case {
    const char* what;
    std::uint8_t writeProtect;
    std::uint8_t lockStatus;
    // A refused run needs just one blank line; the run that goes on needs the enable choice and
    // Exit as well.
    const char* script;
    MethodOutcome outcome;
  };
  const Case cases[] = {
      {"write protected", 1, 0, "\n", MethodOutcome::CannotRunAsSetUp},
      {"locked", 0, 0x03, "\n", MethodOutcome::CannotRunAsSetUp},
      {"locked by the primary master alone: not refused", 0, 0x04, "0\n5\n\n", MethodOutcome::Completed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<SimulatedQ480>();
    device->State().configuration.writeProtect = c.writeProtect;
    device->State().configuration.lockStatus = c.lockStatus;
    Start(c.script);
    Run("METHOD_configure_min_max");
    // Command 202 is the first read of the tracking parameters, so a count of zero shows that the
    // refusal came before it.
    EXPECT_EQ(device->CommandCount(202) > 0, c.outcome == MethodOutcome::Completed);
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

// Enabled: the four parameters read, parameter 2 written when chosen, all four written at Exit.
TEST_F(MinMaxConfiguration, MainPath) {
  // Expected twice below, since the menu comes back after a parameter is written.
  const char* menu =
      "Please select the parameters which require Minimum and Maximum Temperature Tracking configuration.";
  ExpectMainPaths({{"METHOD_configure_min_max",
                    "0\n1\n1\n5\n\n",
                    {kSensor2TypeRead, kSensor1TypeRead, "cmd 15:", "cmd 76:",
                     "The Configure Min/Max Tracking method allows you to Enable or Disable the Minimum and Maximum "
                     "Temperature Tracking Feature.\r\n\r\nPlease choose to Enable or Disable the Minimum and "
                     "Maximum Temperature Tracking Feature:",
                     "cmd 202: 01", "cmd 202: 02", "cmd 202: 03", "cmd 202: 04", menu,
                     "Select which variable to track with Min/Max Parameter 2:", "cmd 201: 02 01 03", menu,
                     "cmd 201: 01 01 02", "cmd 201: 02 01 03", "cmd 201: 03 01 02", "cmd 201: 04 01 02",
                     "The Minimum and Maximum Temperature Tracking Feature is Enabled and tracking "
                     "temperatures.\r\n\r\nLocate the Minimum and Maximum Temperatures and reset values in the "
                     "Service Tools menu, under Maintenance."}}});
}

}  // namespace
}  // namespace qv
