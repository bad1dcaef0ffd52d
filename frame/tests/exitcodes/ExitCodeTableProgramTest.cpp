// The frame host's exit codes as a table of cause and subcommand: every online subcommand ends
// with one exit code and one message per cause, as docs/reference.md's table lists them. The runs are
// separate processes, each in a folder of its own with its own copy of the data set, and run side
// by side (most of them wait for a device that does not answer).

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "frame/tests/exitcodes/ProgramCells.h"

namespace qv {
namespace {

using testing::HostLines;
using testing::ProgramRun;
using testing::RunCells;
using testing::RunDtmframe;
using testing::TempFolder;

struct Case {
  std::string arguments;  // "DS" stands for the case's data set, "DIR" for its folder
  int exitCode;
  std::string says;         // the first line of the host's own on standard error starts so
  bool oneMessage = true;   // the window follows its cause with the DTM's own account
  std::string reason = {};  // the first line names it too
  bool quiet = false;       // nothing on standard output
  bool toldOnce = false;    // the reason told once
};

class ExitCodeTable : public ::testing::Test {
protected:
  // Runs every case side by side, each with its own folder and a copy of the uploaded data set.
  std::vector<ProgramRun> RunAll(const std::vector<Case>& cases) {
    std::vector<std::string> arguments;
    for (const auto& c : cases) arguments.push_back(c.arguments);
    return RunCells(dataSet, arguments);
  }

  void SetUp() override { ASSERT_EQ(RunDtmframe(folder, "upload -o '" + dataSet + "'").exitCode, 0); }

  TempFolder folder;
  std::string dataSet = folder.File("q.ds");
};

TEST_F(ExitCodeTable, EachCauseEndsEveryOnlineSubcommandWithItsCodeAndOneMessage) {
  const std::vector<std::string> subcommands = {"read",
                                                "upload -o DIR/new.ds",
                                                "download DS",
                                                "compare DS",
                                                "status",
                                                "method transmitter_loop_test </dev/null",
                                                "method --list </dev/null",
                                                "gui --function online --screenshot DIR/g.png"};
  // The subcommands that read the tag (command 13); the others never send it.
  const std::vector<std::string> readingTheTag = {"read", "upload -o DIR/new.ds", "compare DS"};
  // A cause: its options, its exit code, how the host's line starts and the reason it names in
  // every subcommand it reaches (all online ones unless named).
  struct Cause {
    const char* options;
    int exitCode;
    const char* says;
    const char* reason;
    const std::vector<std::string>* reaches = nullptr;
    const char* alsoTheDtm = "gui";  // the subcommand that follows a channel's cause with the DTM's own account
    bool identityCheck = false;      // the DTM's identity check after the channel's connect finds it
  };
  const Cause causes[] = {
      {"--sim-fault no-answer:all:always", 3, "dtmframe: no device: ", "No device answered at polling address 0"},
      {"--sim-fault wrong-identity:0:always", 4,
       "dtmframe: wrong device: ", "The connected device does not match to the current DTM."},
      {"--sim-fault busy:0:always", 3, "dtmframe: no device: ", "stayed busy"},
      {"--sim-fault comm-error:0:always", 3, "dtmframe: no device: ", "communication error 0x88"},
      // The channel took the reply; the DTM's check did not.
      {"--sim-fault short-reply:0:always", 3,
       "dtmframe: no device: ", "the identity check's command 0: the reply was cut short", nullptr, "gui", true},
      {"--sim-fault refusal:0:always", 3, "dtmframe: no device: ", "answered command 0 with response code 16"},
      {"--sim-fault delayed:0:always", 3, "dtmframe: no device: ", "did not end its delayed response"},
      {"--hart-ip 127.0.0.1:1", 3, "dtmframe: no device: ", "could not be opened"},
      // Connected, then the tag's command is refused, or never answered.
      {"--sim-fault refusal:13:always", 5, "dtmframe: ", "values", &readingTheTag, "upload"},
      {"--sim-fault no-answer:13:always", 3, "dtmframe: no device: the device stopped answering", "", &readingTheTag},
  };
  std::vector<Case> cases;
  for (const Cause& cause : causes) {
    for (const auto& subcommand : cause.reaches ? *cause.reaches : subcommands) {
      const bool oneMessage = subcommand.rfind("gui", 0) != 0 && subcommand.rfind(cause.alsoTheDtm, 0) != 0;
      // No device the connect took: nothing was read, nothing goes to standard output (but the
      // window, which opens before the DTM's identity check ends); status and method tell the
      // reason once.
      const bool gui = subcommand.rfind("gui", 0) == 0;
      const bool quiet = !cause.reaches && cause.exitCode == 3 && !(gui && cause.identityCheck);
      const bool toldOnce =
          !cause.reaches && (subcommand.rfind("status", 0) == 0 || subcommand.rfind("method", 0) == 0);
      cases.push_back({std::string(cause.options) + " " + subcommand, cause.exitCode, cause.says, oneMessage,
                       cause.reason, quiet, toldOnce});
    }
  }
  // The other causes, one subcommand each.
  cases.push_back({"--user-level observer upload -o DIR/x.ds", 1,
                   "dtmframe: The DTM refused the upload. It said: User role too low"});
  cases.push_back(
      {"--user-level observer download DS", 1, "dtmframe: The DTM refused the download. It said: User role too low"});
  cases.push_back({"--sim-fault refusal:3:always read", 5, "dtmframe: 4 of 23 values were not read"});
  cases.push_back({"upload", 2, "dtmframe: --output is required"});
  cases.push_back({"download DIR/none.ds", 1, "dtmframe: data set "});

  const auto runs = RunAll(cases);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    const auto& run = runs[i];
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    const auto first = run.err.find("dtmframe: ");
    ASSERT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(c.says), first) << run.err;
    if (c.oneMessage) {
      EXPECT_EQ(HostLines(run.err), 1) << run.err;
    }
    // The host's own line names the reason, whatever follows it.
    const std::string firstLine = run.err.substr(first, run.err.find('\n', first) - first);
    EXPECT_NE(firstLine.find(c.reason), std::string::npos) << run.err;
    if (c.quiet) {
      EXPECT_EQ(run.out, "");
    }
    if (c.toldOnce) {
      EXPECT_EQ(run.err.find(c.reason, run.err.find(c.reason) + 1), std::string::npos) << "told twice:\n" << run.err;
    }
  }

  // A data set changed offline differs from the device: 6, the count on standard output.
  ASSERT_EQ(RunDtmframe(folder, "set '" + dataSet + "' tag=CHANGED").exitCode, 0);
  const ProgramRun differs = RunDtmframe(folder, "compare '" + dataSet + "'");
  EXPECT_EQ(differs.exitCode, 6) << differs.err;
  EXPECT_NE(differs.out.find("differ (1 value(s))"), std::string::npos) << differs.out;
}

// A compare whose values the device refused names the first failed value in its own table's
// order (Sensor 1 Type before Sensor 2 Type, both of 140), whatever order the DTM read them in.
TEST_F(ExitCodeTable, ACompareNamesTheFirstFailedValueInItsOwnOrder) {
  const struct {
    const char* fault;
    const char* named;
  } rows[] = {
      {"code-64:140:always",
       " values were not read (Sensor 1 Type (sensor_1_type), command 140: the device refused it (response code 64: "
       "Command not implemented)); the data set could not be compared\n"},
      {"refusal:15:always",
       " values were not read (Engineering Units (sensor1_digital_units), command 15: the device refused it: Access "
       "restricted); the data set could not be compared\n"},
  };
  std::vector<std::string> arguments;
  for (const auto& row : rows) arguments.push_back(std::string("--sim-fault ") + row.fault + " compare DS");
  const auto runs = RunCells(dataSet, arguments);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(arguments[i]);
    EXPECT_EQ(runs[i].exitCode, 5) << runs[i].err;
    EXPECT_NE(runs[i].err.find(rows[i].named), std::string::npos) << runs[i].err;
  }
}

// A method cancelled because its answers ran out names no failure from before it: the connect's
// refused read of the tag has its warning line already.
TEST_F(ExitCodeTable, ACancelledMethodNamesNoFailureOfTheConnect) {
  const ProgramRun run = RunDtmframe(folder, "--sim-fault refusal:13:always method transmitter_loop_test </dev/null");
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("dtmframe: warning: command 13 (the connect's read of the tag): "), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("dtmframe: transmitter_loop_test: the method was cancelled\n"), std::string::npos) << run.err;
}

// A method the device refused names the command that was sent when the value failed, also when a
// later reply (the undo's) cleared the value's error: the reply to 79 cut short, not the read after.
TEST_F(ExitCodeTable, ARefusedMethodNamesTheCommandSentWhenTheValueFailed) {
  std::ofstream(folder.File("simulation")) << "\n25\n\n\n";
  const ProgramRun run =
      RunDtmframe(folder, "--sim-fault short-reply:79:1 method METHOD_sensor_1_temperature --answers '" +
                              folder.File("simulation") + "'");
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("dtmframe: METHOD_sensor_1_temperature: the device refused the method ("), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(", command 79: the reply was cut short"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace qv
