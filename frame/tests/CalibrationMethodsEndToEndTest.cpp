// The sensor calibration methods run end to end against the simulated transmitter.

#include "frame/tests/MethodCaseFixture.h"

namespace qv {
namespace {

using CalibrationMethods = MethodCaseEndToEnd;

constexpr const char* kLoopReminder = "Warning - Return control loop to automatic control.";

TEST_F(CalibrationMethods, RestoreFactoryTrimOfTheChosenSensor) {
  struct Case {
    const char* name;
    const char* script;  // sensor, warning, then the final reminder and what a refusal shows
    std::optional<SimFault> fault;
    std::uint8_t writeProtect;
    unsigned sends;      // of command 145
    int pauses;          // "reverting" messages
    std::uint8_t mode;   // sensor 2's calibration mode afterwards
    int reminders;
    MethodOutcome outcome;
  } cases[] = {
      {"restored", "1\n\n\n", std::nullopt, 0, 1, 1, 0, 1, MethodOutcome::Completed},
      {"busy twice", "1\n\n\n", SimFault{SimFaultKind::Busy, 2, 145}, 0, 3, 3, 0, 1, MethodOutcome::Completed},
      {"write protected", "1\n\n", std::nullopt, 1, 0, 0, 1, 0, MethodOutcome::Refused},
      {"refused", "1\n\n\n\n", SimFault{SimFaultKind::Refusal, 1, 145, 7}, 0, 1, 1, 1, 1, MethodOutcome::Refused},
      {"warning cancelled", "1\ncancel\n", std::nullopt, 0, 0, 0, 1, 0, MethodOutcome::Cancelled},
      {"pause cancelled", "1\n\ncancel\n\n", std::nullopt, 0, 0, 1, 1, 1, MethodOutcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCase();
    auto& sensors = device->State().configuration.sensors;
    sensors[0].calibrationMode = 1;
    sensors[1].calibrationMode = 1;
    device->State().configuration.writeProtect = c.writeProtect;
    Start(c.script);
    if (c.fault) device->InjectFault(*c.fault);
    Run("METHOD_sensor_trim_factory");
    EXPECT_EQ(device->CommandCount(145), c.sends);
    EXPECT_EQ(CountShown("Trim location reverting to factory..."), c.pauses);
    EXPECT_EQ(sensors[1].calibrationMode, c.mode);
    EXPECT_EQ(sensors[0].calibrationMode, 1) << "the other sensor keeps its user trim";
    EXPECT_EQ(CountShown(kLoopReminder), c.reminders);
    EXPECT_EQ(LastMethodOutcome(*session), c.outcome);
  }
}

}  // namespace
}  // namespace qv
