// The frame host run as a program against the simulated transmitter with the faults and the seed
// chosen on its command line: each fault ends the run with its own exit code and message, a fault
// on one command fails only its values, and one seed gives one run.

#include <gtest/gtest.h>

#include <string>

#include "frame/host/testing/DtmframeRun.h"

namespace qv {
namespace {

using testing::ProgramRun;
using testing::RunDtmframe;
using testing::TempFolder;

class SimulatedFaultProgram : public ::testing::Test {
protected:
  ProgramRun Dtmframe(const std::string& arguments) { return RunDtmframe(folder, arguments); }

  TempFolder folder;
};

// The line of the output that starts with the label, or "".
std::string Line(const std::string& text, const std::string& label) {
  const auto start = text.find("\n  " + label);
  if (start == std::string::npos) return "";
  return text.substr(start + 1, text.find('\n', start + 1) - start - 1);
}

TEST_F(SimulatedFaultProgram, EachFaultEndsTheRunWithItsOwnCode) {
  struct Case {
    const char* faults;
    int exitCode;
    const char* says;
  };
  const Case cases[] = {
      {"--sim-fault no-answer:all:always", 3, "dtmframe: no device:"},
      {"--sim-fault wrong-identity:0:always", 4, "dtmframe: wrong device:"},
      {"--sim-fault refusal:3:always", 5, "values were not read"},
      {"--sim-fault busy:all:always", 3, "stayed busy"},
      {"--sim-fault refusal:3:always --sim-fault short-reply:13:always", 5, "values were not read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.faults);
    const auto run = Dtmframe(c.faults);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  // The refused command's values say why they are missing.
  const auto refused = Dtmframe("--sim-fault refusal:3:always");
  EXPECT_NE(Line(refused.out, "TV").find("not read"), std::string::npos) << refused.out;
}

// A read no row shows (the sensors' types, command 140, that the units' names follow) that fails
// is one warning line naming the command, its values and the cause, after the verdict of the rows;
// a command that failed a row as well (15: the range and the values no row shows) is told by the
// rows alone.
TEST_F(SimulatedFaultProgram, AFailedReadNoRowShowsIsOneWarningLine) {
  struct Case {
    const char* faults;
    int exitCode;
    const char* firstLine;
    int warnings;
  };
  const Case cases[] = {
      {"--sim-fault refusal:140:always", 0, "dtmframe: warning: command 140 (the read of ", 1},
      {"--sim-fault refusal:140:always --sim-fault refusal:15:always", 5, "dtmframe: 3 of 23 values were not read\n",
       1},
      {"--sim-fault refusal:3:always", 5, "dtmframe: 4 of 23 values were not read\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.faults);
    const auto run = Dtmframe(c.faults);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    const auto first = run.err.find("dtmframe: ");
    ASSERT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.substr(first, std::string(c.firstLine).size()), c.firstLine) << run.err;
    const std::string warning =
        "dtmframe: warning: command 140 (the read of Sensor 1 Connection (sensor_1_connection), Sensor 1 Type "
        "(sensor_1_type), Sensor 2 Connection (sensor_2_connection) and Sensor 2 Type (sensor_2_type), which no row "
        "shows): the device refused it: Access restricted\n";
    EXPECT_EQ(run.err.find(warning) != std::string::npos, c.warnings == 1) << run.err;
    int warnings = 0;
    for (auto at = run.err.find("dtmframe: warning: "); at != std::string::npos;
         at = run.err.find("dtmframe: warning: ", at + 1)) {
      ++warnings;
    }
    EXPECT_EQ(warnings, c.warnings) << run.err;
  }
  // The units are named all the same.
  EXPECT_NE(Line(Dtmframe("--sim-fault refusal:140:always").out, "Upper range value").find("degC"), std::string::npos);
}

// A device busy once is asked again (with or without data bytes); one that stays busy fails the
// values of that command, and the others are read.
TEST_F(SimulatedFaultProgram, AFaultOnOneCommandFailsOnlyItsValues) {
  const auto once = Dtmframe("--sim-fault busy:1:1");
  EXPECT_EQ(once.exitCode, 0) << once.err;
  EXPECT_NE(Line(once.out, "PV ").find("degC"), std::string::npos) << once.out;
  const auto busy = Dtmframe("--sim-fault busy:1:always");
  EXPECT_EQ(busy.exitCode, 5) << busy.err;
  EXPECT_NE(Line(busy.out, "PV ").find("busy"), std::string::npos) << busy.out;
  EXPECT_NE(Line(busy.out, "SV ").find("degC"), std::string::npos) << busy.out;
  EXPECT_NE(busy.err.find("1 of "), std::string::npos) << busy.err;
}

// A delayed response is asked for again with the same request until the device carries the
// command out; one that never ends fails its values with the reason.
TEST_F(SimulatedFaultProgram, ADelayedResponseIsAskedForAgainUntilItEnds) {
  const auto delayed = Dtmframe("--sim-fault delayed:1:3");
  EXPECT_EQ(delayed.exitCode, 0) << delayed.out << delayed.err;
  EXPECT_NE(Line(delayed.out, "PV ").find("degC"), std::string::npos) << delayed.out;
  const auto never = Dtmframe("--sim-fault delayed:1:always");
  EXPECT_EQ(never.exitCode, 5) << never.err;
  EXPECT_NE(Line(never.out, "PV ").find("did not end its delayed response"), std::string::npos) << never.out;
}

// The live values drift on real time while the program runs, so they agree to within that drift.
TEST_F(SimulatedFaultProgram, OneSeedGivesOneRun) {
  const auto first = Dtmframe("--sim-seed 7");
  const auto again = Dtmframe("--sim-seed 7");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const auto section = [](const std::string& out) { return out.substr(0, out.find("Dynamic variables")); };
  EXPECT_EQ(section(again.out), section(first.out));
  for (const char* label : {"PV ", "SV ", "TV "}) {
    const auto value = [&](const std::string& out) { return std::stod(Line(out, label).substr(27)); };
    EXPECT_NEAR(value(again.out), value(first.out), 0.02) << label;
  }
}

TEST_F(SimulatedFaultProgram, FaultsNeedTheSimulatedTransmitter) {
  const auto run = Dtmframe("--offline --sim-fault busy");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--sim-fault excludes --offline"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace qv
