// Methods that put the device back when they end (the simulation off, the loop out of fixed current,
// the calibrator off), and those undo methods run on their own, against a device that stops
// answering or keeps refusing just when the undo is sent: the run names the state that may remain
// and never ends as a success.

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>
#include <sstream>
#include <utility>
#include <vector>

#include "frame/simdevice/SimFault.h"
#include "frame/tests/MethodCaseFixture.h"
#include "frame/tests/UndoRows.h"
#include "interfaces/testing/AbortMethodRegistrations.h"

namespace qv {
namespace {

using UnconfirmedUndo = MethodCaseEndToEnd;

using namespace qv::testing;

TEST_F(UnconfirmedUndo, TheRunNamesWhatMayRemainAndDoesNotEndAsASuccess) {
  const float reading = static_cast<float>(SimulatedQ480().State().Sensor1());
  const std::string sensorTrim = SensorTrimScript(2);
  // Calibrate Sensors: the warning, no write protection question, sensor 1, the calibrator on, two
  // notes, both points, Exit at the trim list; the warning of the calibrator (refused), Exit at the
  // sensor list.
  const auto point = [](float reference) { return "\n\n\n" + std::to_string(reference) + "\n\n"; };
  const std::string calibration = "\n0\n0\n\n\n2\n" + point(reading - 1.0f) + point(reading + 1.0f) + "3\n\n2\n";
  const auto calibratorOff = [](SimDeviceState& state) { state.configuration.calibratorMode = 0; };
  struct Case {
    const char* method;
    std::string script;
    SimFault fault;
    const char* warning;
    MethodOutcome outcome;
    StateLeft stateLeft;  // nullptr: nothing to keep
    std::function<void(SimDeviceState&)> setUp = nullptr;
  };
  const Case cases[] = {
      // Warning, the value, "Next" at the simulation: the second command 79 is the return.
      {"METHOD_sensor_1_temperature", "\n50\n\n\n", SimFault::NoAnswerOn(79).Always().From(2), kStillSimulating1,
       MethodOutcome::DeviceLost, Simulating(2)},
      {"METHOD_sensor_2_temperature", "\n50\n\n\n", SimFault::RefusalOn(79, 32).Always().From(2), kStillSimulating2,
       MethodOutcome::Refused, Simulating(3)},
      // Warning, 4 mA, its note, Exit: the second command 40 leaves fixed current.
      {"transmitter_loop_test", "\n0\n\n4\n\n", SimFault::NoAnswerOn(40).Always().From(2), kStillFixed,
       MethodOutcome::DeviceLost, LoopFixed},
      {"transmitter_loop_test", "\n0\n\n4\n\n", SimFault::RefusalOn(40, 32).Always().From(2), kStillFixed,
       MethodOutcome::Refused, LoopFixed},
      // Three notes, 4 mA read and taken, the 20 mA note, 20 mA read and taken: the third command 40
      // leaves fixed current.
      {"transmitter_dac_trim", "\n\n\n4.0\n0\n\n20.0\n0\n\n", SimFault::NoAnswerOn(40).Always().From(3), kStillFixed,
       MethodOutcome::DeviceLost, LoopFixed},
      // The first command 181 switched the calibrator on; the second, at the end, is lost or refused.
      {"METHOD_sensor_input_trim", sensorTrim, SimFault::NoAnswerOn(181).Always().From(2), kCalibratorMayBeOn,
       MethodOutcome::DeviceLost, CalibratorOn},
      {"METHOD_sensor_input_trim", sensorTrim, SimFault::RefusalOn(181, 7).Always().From(2), kCalibratorMayBeOn,
       MethodOutcome::Refused, CalibratorOn},
      {"METHOD_Calibrate_Sensors", calibration, SimFault::NoAnswerOn(181).Always().From(2), kCalibratorMayBeOn,
       MethodOutcome::DeviceLost, CalibratorOn, calibratorOff},
      {"METHOD_Calibrate_Sensors", calibration, SimFault::RefusalOn(181, 7).Always().From(2), kCalibratorMayBeOn,
       MethodOutcome::Refused, CalibratorOn, calibratorOff},
      // The warning, sensor 1, the calibrator off, the trim units, the upper trim (refused), No - Abort
      // method: the factory trim's command 145 is lost, the read of the trim units after it answered.
      {"METHOD_Calibrate_Sensors", "\n0\n0\n\n\n0\n\n\n\nabc\n99999\n\n1\n\n\n",
       SimFault::NoAnswerOn(145).Always().From(2), kOnUserTrim1, MethodOutcome::DeviceLost, OnUserTrim1},
      // The undo methods on their own.
      {"return_to_normal_and_original_output_temperature_sensor_1", "\n", SimFault::NoAnswerOn(79).Always(),
       kStillSimulating1, MethodOutcome::DeviceLost, nullptr},
      {"leave_fixed_current_mode", "\n", SimFault::NoAnswerOn(40).Always(), kStillFixed, MethodOutcome::DeviceLost,
       LoopFixed, [](SimDeviceState& state) { state.configuration.fixedLoopCurrent = 12.0f; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + std::string(SimFaultKindName(c.fault.kind)));
    NewCase();
    if (c.setUp) c.setUp(device->State());
    Start(c.script);
    device->InjectFault(c.fault);
    Run(c.method);
    EXPECT_EQ(CountShown(c.warning), 1) << console.str();
    if (c.stateLeft) {
      EXPECT_TRUE(c.stateLeft(device->State().configuration)) << "the fault kept the device as it was";
    }
    EXPECT_EQ(Outcome(), c.outcome) << console.str();
  }
}

// A trim goes on after the device refused its calibrator, as the device description has it, but
// says so at that step and ends refused rather than as a success.
TEST_F(UnconfirmedUndo, ARefusedCalibratorIsSaidAtItsStepAndTheTrimEndsRefused) {
  const float reading = static_cast<float>(SimulatedQ480().State().Sensor1());
  const auto point = [](float reference) { return "\n\n\n" + std::to_string(reference) + "\n\n"; };
  const std::string calibration = "\n0\n0\n\n\n2\n" + point(reading - 1.0f) + point(reading + 1.0f) + "3\n\n2\n";
  for (const auto& [method, script] :
       {std::pair<std::string, std::string>{"METHOD_sensor_input_trim", SensorTrimScript(4)},
        {"METHOD_Calibrate_Sensors", calibration}}) {
    SCOPED_TRACE(method);
    NewCase();
    Start(script);
    device->InjectFault(ParseSimFault("refusal:181:1"));
    Run(method);
    EXPECT_NE(console.str().find("Active Calibrator On was refused by the device: Access restricted; the trim goes "
                                 "on without it"),
              std::string::npos)
        << console.str();
    EXPECT_EQ(device->State().configuration.calibratorMode, 0);
    EXPECT_EQ(Outcome(), MethodOutcome::Refused) << console.str();
  }
}

// A fault kind on one command: once (the send that changes the device's state) or always (its undo
// too).
SimFault FaultOn(const std::string& kind, int command, bool always) {
  return ParseSimFault(kind + ":" + std::to_string(command) + (always ? ":always" : ":1"));
}

// The rows are the undos of device state the method bodies register, as their list has them (the
// test of the bodies finds that list's pairs by running every body): one that joins the list
// fails here until it has its row.
TEST(UnconfirmedUndoRows, EveryRegisteredUndoOfDeviceStateHasARow) {
  std::set<std::pair<std::string, std::string>> undos;
  for (const auto& registration : testing::ReadAbortMethodRegistrations(QV_ABORT_METHOD_REGISTRATIONS_PATH)) {
    if (registration.kind == "undo") undos.emplace(registration.method, registration.abortMethod);
  }
  std::set<std::pair<std::string, std::string>> rows;
  for (const auto& row : UndoRows()) rows.emplace(row.method, row.undo);
  for (const auto& [method, undo] : undos) {
    EXPECT_TRUE(rows.count({method, undo})) << "no row: " << method << " " << undo;
  }
  for (const auto& [method, undo] : rows) {
    EXPECT_TRUE(undos.count({method, undo})) << "a row of no registered undo: " << method << " " << undo;
  }
}

// The commands a method's run sends after the connect, as the device counts them.
std::vector<int> SentAfterTheConnect(const SimulatedQ480& device, const std::vector<std::uint64_t>& before) {
  std::vector<int> sent;
  for (std::size_t command = 0; command < before.size(); ++command) {
    if (device.CommandCount(static_cast<std::uint16_t>(command)) > before[command]) {
      sent.push_back(static_cast<int>(command));
    }
  }
  return sent;
}

std::vector<std::uint64_t> Counts(const SimulatedQ480& device) {
  std::vector<std::uint64_t> counts(65536);
  for (std::size_t command = 0; command < counts.size(); ++command) {
    counts[command] = device.CommandCount(static_cast<std::uint16_t>(command));
  }
  return counts;
}

constexpr int kUndoRowCount = 11;

// A test a row, a fault count and a fault kind, so that the cells spread over the program's shards.
class UnconfirmedUndoTable : public MethodCaseEndToEnd,
                             public ::testing::WithParamInterface<std::tuple<int, bool, std::string>> {};

// A method that changes the device's state and registers its undo, run with every fault on every
// command its clean run sends after the connect (the one that changes the state, the reads the
// undo's request needs, the undo's own): afterwards the device is back, or the run names the state
// that may remain and does not end as a success. A reply cut short counts as taken.
TEST_P(UnconfirmedUndoTable, EveryFaultOnEveryCommandOfTheRunLeavesTheStateBackOrNamed) {
  const auto rows = UndoRows();
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kUndoRowCount));
  const auto& [index, always, kind] = GetParam();
  const auto& row = rows[static_cast<std::size_t>(index)];
  NewCase();
  Start(row.script);
  const auto connect = Counts(*device);
  Run(row.method);
  const auto sent = SentAfterTheConnect(*device, connect);
  ASSERT_NE(std::find(sent.begin(), sent.end(), row.command), sent.end()) << console.str();
  for (const int command : sent) {
    const SimFault fault = FaultOn(kind, command, always);
    SCOPED_TRACE(std::string(row.method) + " (" + row.undo + "), " + std::string(SimFaultKindName(fault.kind)) + " (" +
                 std::to_string(fault.parameter) + ") on " + std::to_string(command) +
                 (fault.times < 0 ? " always" : " once"));
    NewCase();
    Start(row.script);
    device->InjectFault(fault);
    Run(row.method);
    const bool named = CountShown(row.named) > 0;
    const bool kept = row.keptWhenCompleted && (Outcome() == MethodOutcome::Completed ||
                                                console.str().find(kWentOnWithoutTheCalibrator) != std::string::npos);
    EXPECT_TRUE(named || kept || !row.stateLeft(device->State().configuration)) << "the state remains unnamed\n"
                                                                                << console.str();
    if (named) {
      EXPECT_NE(Outcome(), MethodOutcome::Completed) << console.str();
      EXPECT_NE(Outcome(), MethodOutcome::EndedByChoice) << console.str();
    }
  }
}

// "Row10_always_no_answer": the row, the fault count and the fault kind.
std::string UndoCaseName(const ::testing::TestParamInfo<UnconfirmedUndoTable::ParamType>& info) {
  const auto& [index, always, kind] = info.param;
  std::string name = "Row" + std::to_string(index) + (always ? "_always_" : "_once_") + kind;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(UndoRows, UnconfirmedUndoTable,
                         ::testing::Combine(::testing::Range(0, kUndoRowCount), ::testing::Bool(),
                                            ::testing::ValuesIn(UndoFaultKinds())),
                         UndoCaseName);

}  // namespace
}  // namespace qv
