// Ctrl-C while an online subcommand's connect tries a device that does not answer: every
// subcommand is cancelled (exit 1) once the connect's wait returns, whatever the connect found.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>

#include "frame/host/common/HostCommandLine.h"
#include "frame/tests/exitcodes/ProgramCells.h"

namespace qv::testing {
namespace {

struct Subcommand {
  const char* name;
  const char* arguments;  // "DIR" the test's folder
};

void PrintTo(const Subcommand& subcommand, std::ostream* os) { *os << subcommand.name; }

const Subcommand kSubcommands[] = {
    {"Read", "read"},
    {"Upload", "upload -o DIR/new.ds"},
    {"Download", "download DIR/q.ds"},
    {"Compare", "compare DIR/q.ds"},
    {"Status", "status"},
    {"Method", "method transmitter_loop_test --answers DIR/answers"},
    {"MethodList", "method --list"},
    {"Window", "gui --function online --screenshot DIR/g.png"},
    {"Layout", "gui --function layout --screenshot DIR/l.png"},
};

class CtrlCAtTheConnect : public ::testing::TestWithParam<Subcommand> {
protected:
  void SetUp() override { ASSERT_EQ(RunDtmframe(folder, "upload -o '" + folder.File("q.ds") + "'").exitCode, 0); }

  // Runs the subcommand against a device that never answers, Ctrl-C once its channel is named
  // (the connect starts after it).
  ProgramRun RunInterrupted(std::string arguments) {
    arguments = WithMarksReplaced(std::move(arguments), {{"DIR", folder.Path().string()}}, false);
    std::ofstream(folder.File("answers")) << kLoopTestAnswers;
    return RunInterruptedWhen("exec '" + std::string(QV_DTMFRAME_PATH) + "' --hive '" +
                                  folder.File("registry.reg") + "' --verbose --sim-fault no-answer:0:always " +
                                  arguments + " >/dev/null",
                              "Channel ");
  }

  TempFolder folder;
};

TEST_P(CtrlCAtTheConnect, CancelsTheSubcommand) {
  const ProgramRun run = RunInterrupted(GetParam().arguments);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("cancelled"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("no device"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(ExitCodeTable, CtrlCAtTheConnect, ::testing::ValuesIn(kSubcommands),
                         [](const auto& info) { return std::string(info.param.name); });

// Every subcommand that connects has a row, so that a new one fails here until it has its row.
TEST(CtrlCAtTheConnectRows, EverySubcommandThatConnectsHasARow) {
  for (const HostSubcommand& subcommand : HostSubcommands()) {
    if (IsOfflineCommand(subcommand.command)) continue;
    const bool row = std::any_of(std::begin(kSubcommands), std::end(kSubcommands), [&](const Subcommand& row) {
      const std::string arguments = row.arguments;
      return arguments.substr(0, arguments.find(' ')) == subcommand.name;
    });
    EXPECT_TRUE(row) << subcommand.name << " connects and has no row";
  }
}

}  // namespace
}  // namespace qv::testing
