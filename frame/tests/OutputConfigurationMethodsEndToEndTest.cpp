// The output configuration methods run end to end against the simulated transmitter: the main
// path, a refusal by the device and a cancel in the middle, with what stays in the device.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "frame/tests/MethodEndToEndFixture.h"

namespace qv {
namespace {

class OutputConfigurationMethods : public MethodEndToEnd {
protected:
  using Codes = std::array<std::uint8_t, 4>;
  Codes Mapping() const { return device->State().configuration.dynamicVariableCodes; }
  MethodOutcome Outcome() { return LastMethodOutcome(*session); }
  void SensorTypes(std::uint8_t first, std::uint8_t second) {
    device->State().configuration.sensors[0].type = first;
    device->State().configuration.sensors[1].type = second;
  }
};

constexpr std::uint8_t kNotUsed = 250;

TEST_F(OutputConfigurationMethods, RemappingWritesEachChoiceAndShowsTheDevicesMapping) {
  // Warning; PV Sensor 2, SV Sensor 1, TV Average, QV Not Used; the summary and the closing warning.
  Start("\n1\n0\n3\n6\n\n\n");
  const auto outputReads = device->CommandCount(15);
  Run("METHOD_variable_remapping");
  EXPECT_EQ(Mapping(), (Codes{3, 2, 4, kNotUsed}));
  EXPECT_EQ(device->CommandCount(51), 4u);
  EXPECT_EQ(device->CommandCount(15) - outputReads, 1u) << "the PV's output information is read again once";
  EXPECT_TRUE(Shown("Variable mapping:"));
  EXPECT_TRUE(Shown("Return control loop to automatic control."));
  EXPECT_EQ(Outcome(), MethodOutcome::Completed);
  EXPECT_EQ(gui->Shows().front().title, "Re-map Variables");
}

// The options follow the sensors in use; with one sensor the other three slots start as Not Used.
TEST_F(OutputConfigurationMethods, RemappingOffersWhatTheSensorsInUseAllow) {
  struct Case {
    std::uint8_t sensor1;
    std::uint8_t sensor2;
    const char* script;
    Codes mapping;
    std::uint64_t writes;
    MethodOutcome outcome;
  };
  const Case cases[] = {
      // Only sensor 1: PV Sensor 1; SV Terminal, TV Not Used, QV Sensor 1 (chosen for PV before: refused, then
      // Not Used).
      {1, kNotUsed, "\n0\n1\n2\n0\n\n0\n2\n\n\n", Codes{2, 1, kNotUsed, kNotUsed}, 4, MethodOutcome::Completed},
      // Neither sensor: nothing can be mapped and nothing is written.
      {kNotUsed, kNotUsed, "\n\n\n", Codes{2, 3, 1, 0}, 0, MethodOutcome::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    device = std::make_shared<SimulatedQ480>();
    SensorTypes(c.sensor1, c.sensor2);
    Start(c.script);
    Run("METHOD_variable_remapping");
    EXPECT_EQ(Mapping(), c.mapping);
    EXPECT_EQ(device->CommandCount(51), c.writes);
    EXPECT_EQ(Outcome(), c.outcome);
  }
  EXPECT_TRUE(Shown("Assertion - Both sensors not used."));
  EXPECT_TRUE(Shown("Return control loop to automatic control.")) << "the loop notice of the abort";
}

// A device variable chosen for an earlier slot in this run is refused with the retry question; one
// the device held before in another slot stays a valid choice.
TEST_F(OutputConfigurationMethods, RemappingRefusesAVariableChosenEarlierInTheRun) {
  // PV Sensor 1; SV Sensor 1 (refused, try again) then Sensor 2; TV Differential (the device's QV
  // before); QV Not Used.
  Start("\n0\n0\n\n0\n1\n2\n6\n\n\n");
  Run("METHOD_variable_remapping");
  EXPECT_TRUE(Shown("already mapped to another dynamic variable"));
  EXPECT_EQ(Mapping(), (Codes{2, 3, 0, kNotUsed}));
  EXPECT_EQ(device->CommandCount(51), 4u) << "the refused choice is not sent";
  EXPECT_EQ(Outcome(), MethodOutcome::Completed);
}

TEST_F(OutputConfigurationMethods, RemappingRefusedByTheDeviceIsAskedAgainOrEndsWithTheMappingReadBack) {
  // The first write is refused (invalid selection): try again, PV Sensor 2, then cancel at SV.
  device->InjectFault({SimFaultKind::Refusal, 1, 51, 2});
  Start("\n0\n\n0\n1\ncancel\n\n");
  const auto reads = device->CommandCount(50);
  Run("METHOD_variable_remapping");
  EXPECT_EQ(Mapping(), (Codes{3, 3, 1, 0})) << "the written PV stays, the other slots as they were";
  EXPECT_EQ(device->CommandCount(51), 2u);
  EXPECT_EQ(device->CommandCount(50) - reads, 2u) << "the start and the re-read of the abort";
  EXPECT_TRUE(Shown("Return control loop to automatic control."));
  EXPECT_EQ(Outcome(), MethodOutcome::Cancelled);
  EXPECT_EQ(static_cast<int>(session->Read("primary_variable_code")->Value().ToLong()), 3);

  // Refused again, and the user gives up: the device keeps its mapping.
  device = std::make_shared<SimulatedQ480>();
  device->InjectFault({SimFaultKind::Refusal, 1, 51, 2});
  Start("\n0\n\n1\n\n");
  Run("METHOD_variable_remapping");
  EXPECT_EQ(Mapping(), (Codes{2, 3, 1, 0}));
  EXPECT_EQ(Outcome(), MethodOutcome::Refused);
}

}  // namespace
}  // namespace qv
