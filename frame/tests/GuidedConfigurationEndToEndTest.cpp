// The guided device configuration runs end to end against the simulated transmitter.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "frame/tests/MethodEndToEndFixture.h"

namespace qv {
namespace {

constexpr const char* kMethod = "method_configure_device";

class GuidedConfiguration : public MethodEndToEnd {
protected:
  SimConfiguration& Config() { return device->State().configuration; }
};

// A device text without the blanks that pad it to its field.
std::string Trimmed(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

TEST_F(GuidedConfiguration, TaggingWritesBothTagsWithTheDescriptorTheDeviceHasNow) {
  struct Case {
    const char* what;
    int refuseTag;       // response code of command 18, 0 none
    const char* script;  // the menu, the tag, the long tag, the menu
    const char* tag;
    const char* longTag;
    bool longTagSent;
    MethodOutcome outcome;
  };
  const Case cases[] = {
      {"both tags", 0, "0\nTT-100\nA longer tag\n3\n", "TT-100", "A longer tag", true, MethodOutcome::Completed},
      {"tag refused", 7, "0\nTT-100\n\n", "TT-480", "Q480 simulated transmitter", false, MethodOutcome::Refused},
      {"cancelled at the long tag", 0, "0\nTT-100\ncancel\n", "TT-100", "Q480 simulated transmitter", false,
       MethodOutcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<SimulatedQ480>();
    if (c.refuseTag != 0) device->InjectFault(SimFault::RefusalOn(18, c.refuseTag));
    Start(c.script);
    // Changed at the device after the DTM connected: the tag write must not put the old one back.
    Config().descriptor = "CHANGED AT PLANT";
    Run(kMethod);
    EXPECT_EQ(Trimmed(Config().tag), c.tag);
    EXPECT_EQ(Trimmed(Config().longTag), c.longTag);
    EXPECT_EQ(Config().descriptor, "CHANGED AT PLANT");
    EXPECT_EQ(device->CommandCount(22) > 0, c.longTagSent);
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

// The tag prompt takes what the device can store: text over the length and characters packed ASCII
// cannot hold are refused with the reason and asked again; lower case is taken as upper case.
TEST_F(GuidedConfiguration, ATagTheDeviceCannotHoldIsAskedAgainWithTheReason) {
  Start("0\nTOO-LONG-TAG-123\ntt-1{}~\ntt-1\nA longer tag\n3\n");
  Run(kMethod);
  EXPECT_EQ(Trimmed(Config().tag), "TT-1");
  EXPECT_EQ(device->CommandCount(18), 1u);
  const std::string shown = console.str();
  for (const char* refused : {"TOO-LONG-TAG-123", "tt-1{}~"}) {
    EXPECT_NE(shown.find(std::string("at most 8 characters of A-Z, 0-9, space and punctuation except `{|}~, not \"") +
                         refused + "\"; enter it again"),
              std::string::npos)
        << shown;
  }
  EXPECT_EQ(CountShown("Please enter an identification Tag for this device:"), 1);
  EXPECT_EQ(CountShown("Device Identification Tag has been saved."), 1);
  EXPECT_EQ(Outcome(), MethodOutcome::Completed);
}

TEST_F(GuidedConfiguration, VariableMappingWritesEachChoiceAndRereadsTheMappingOnAnAbort) {
  struct Case {
    const char* what;
    const char* script;  // the menu, the warning, PV, (pause), SV, TV, QV, the closing text twice, the menu
    std::array<std::uint8_t, 4> mapping;
    bool reread;  // the mapping read back by the abort method
    MethodOutcome outcome;
  };
  const Case cases[] = {
      {"sensor 1, sensor 2, terminal, not used",
       "1\n\n0\n1\n5\n6\n\n\n3\n",
       {2, 3, 1, 250},
       false,
       MethodOutcome::Completed},
      // Sensor 1 again for the SV is refused and asked again.
      {"a variable chosen twice", "1\n\n0\n0\n\n0\n1\n5\n6\n\n\n3\n", {2, 3, 1, 250}, false, MethodOutcome::Completed},
      {"differential as PV", "1\n\n2\n0\n1\n6\n\n\n3\n", {0, 2, 3, 250}, false, MethodOutcome::Completed},
      // The PV is written before the cancel; the device's mapping is read back.
      {"cancelled at the pause after the PV", "1\n\n1\ncancel\n\n", {3, 3, 1, 0}, true, MethodOutcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<SimulatedQ480>();
    Start(c.script);
    const auto reads = device->CommandCount(50);
    Run(kMethod);
    EXPECT_EQ(Config().dynamicVariableCodes, c.mapping);
    const int completions = c.outcome == MethodOutcome::Completed ? 2 : 0;
    EXPECT_EQ(CountShown("Variable mapping complete."), completions) << "acknowledged twice";
    // The completion text carries the reminder; a cancelled run has it from the loop notice.
    EXPECT_EQ(CountShown("Return control loop to automatic control."), std::max(completions, 1));
    EXPECT_EQ(device->CommandCount(50) - reads, c.reread ? 2u : 1u);
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

TEST_F(GuidedConfiguration, AnalogOutputWritesUnitsDampingAndRangeAndSumsThemUp) {
  struct Case {
    const char* what;
    const char* script;  // menu, warning, units, range, damping (again), [refusal, range], summary, note, menu
    std::uint8_t units;
    float upper;
    float damping;
    int delays;  // the invalid-damping notices
    MethodOutcome outcome;
  };
  const Case cases[] = {
      {"degF, 0 to 50, 2 s", "2\n\n33\n0\n50\n2\n\n\n3\n", 33, 50.0f, 2.0f, 0, MethodOutcome::Completed},
      // 40 s and 0.2 s are asked again; 0.5 s holds for two sensors as for one.
      {"damping asked again", "2\n\n32\n0\n100\n40\n0.2\n0.5\n\n\n3\n", 32, 100.0f, 0.5f, 2, MethodOutcome::Completed},
      {"damping off", "2\n\n32\n0\n100\n0\n\n\n3\n", 32, 100.0f, 0.0f, 0, MethodOutcome::Completed},
      // The upper range value is over the sensor's limit: shown, then both asked again.
      {"range refused, entered again", "2\n\n32\n0\n5000\n2\n\n0\n150\n\n\n3\n", 32, 150.0f, 2.0f, 0,
       MethodOutcome::Completed},
      {"cancelled at the damping", "2\n\n33\n0\n50\ncancel\n\n", 32, 100.0f, 1.0f, 0, MethodOutcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<SimulatedQ480>();
    Start(c.script);
    Run(kMethod);
    EXPECT_EQ(Config().units, c.units);
    EXPECT_FLOAT_EQ(Config().upperRangeValue, c.upper);
    EXPECT_FLOAT_EQ(Config().damping[2], c.damping);
    EXPECT_EQ(CountShown("Invalid Sensor Damping value!"), c.delays);
    EXPECT_EQ(Shown("Analog Output Configuration Details:"), c.outcome == MethodOutcome::Completed);
    EXPECT_EQ(CountShown("Return control loop to automatic control."), 1);
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

TEST_F(GuidedConfiguration, ARefusedDeviceShowsNoMenu) {
  struct Case {
    const char* what;
    std::uint8_t writeProtect;
    std::uint8_t lockStatus;
    MethodOutcome outcome;
  };
  const Case cases[] = {
      {"write protected", 1, 0, MethodOutcome::CannotRunAsSetUp},
      {"locked", 0, 0x01, MethodOutcome::CannotRunAsSetUp},
      {"locked by the primary master alone", 0, 0x04, MethodOutcome::Completed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<SimulatedQ480>();
    Config().writeProtect = c.writeProtect;
    Config().lockStatus = c.lockStatus;
    Start(c.outcome == MethodOutcome::Completed ? "3\n" : "\n");
    Run(kMethod);
    EXPECT_EQ(Shown("Select an option for configuration"), c.outcome == MethodOutcome::Completed);
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

// Tagging: the tag (with the descriptor and date the device holds) and the long tag each written
// and confirmed, then the main menu again.
TEST_F(GuidedConfiguration, TaggingMainPath) {
  const char* menu = "Select an option for configuration to set up your device:";
  ExpectMainPaths({{kMethod,
                    "0\ntt-1\nA longer tag\n3\n",
                    {kSensor2TypeRead, kSensor1TypeRead, "cmd 15:", "cmd 76:", menu, "cmd 13:",
                     "Note - Device Tag is limited to 8 characters.\r\nPlease enter an identification Tag for this "
                     "device:",
                     "cmd 18: 51 4B 71 82 08 20 47 4E 30 81 41 4D 40 54 81 51 54 85 0F 03 7C",
                     "Device Identification Tag has been saved.", "cmd 20:",
                     "Note - Device Long Tag is limited to 32 characters.\r\nPlease enter an identification Long Tag "
                     "for this device:",
                     "cmd 22: 41 20 6C 6F 6E 67 65 72 20 74 61 67 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 "
                     "20 20 20",
                     "Device Identification Tags has been saved.", menu}}});
}

}  // namespace
}  // namespace qv
