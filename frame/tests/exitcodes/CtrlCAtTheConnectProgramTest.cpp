// Ctrl-C while an online subcommand's connect tries a device that does not answer: every
// subcommand is cancelled (exit 1) once the connect's wait returns, whatever the connect found.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/host/common/GuiFunctions.h"
#include "frame/host/common/HostCommandLine.h"
#include "frame/host/testing/InterruptsIgnoredAtStart.h"
#include "frame/tests/exitcodes/ProgramCells.h"

namespace qv::testing {
namespace {

// This program's tests send Ctrl-C: they run with SIGINT ignored, as a background job's would.
const bool kInterruptsIgnoredAtStart = InterruptsIgnoredAtStart::Register();

struct Subcommand {
  std::string name;
  std::string arguments;  // "DIR" the test's folder
};

void PrintTo(const Subcommand& subcommand, std::ostream* os) { *os << subcommand.name; }

// Each subcommand that connects, and gui with each function whose window connects (the host's own
// list), so that a window gui opens online later joins the table without a new row.
std::vector<Subcommand> Subcommands() {
  std::vector<Subcommand> rows{
      {"Read", "read"},
      {"Upload", "upload -o DIR/new.ds"},
      {"Download", "download DIR/q.ds"},
      {"Compare", "compare DIR/q.ds"},
      {"Status", "status"},
      {"Method", "method transmitter_loop_test --answers DIR/answers"},
      {"MethodList", "method --list"},
  };
  for (const GuiFunction& function : GuiFunctions())
    if (function.online)
      rows.push_back({std::string("Gui_") + function.name,
                      std::string("gui --function ") + function.name + " --screenshot DIR/w.png"});
  return rows;
}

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
  // Its cancel line alone: neither the connect's cause nor what the DTM says of it.
  std::vector<std::string> hostLines;
  std::istringstream lines(run.err);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("dtmframe: ")) hostLines.push_back(line);
  }
  ASSERT_EQ(hostLines.size(), 1U) << run.err;
  EXPECT_NE(hostLines.front().find("cancelled"), std::string::npos) << run.err;
  std::string lowered = run.err;
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
  EXPECT_EQ(lowered.find("no device"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(ExitCodeTable, CtrlCAtTheConnect, ::testing::ValuesIn(Subcommands()),
                         [](const auto& info) { return info.param.name; });

// Every subcommand that connects has a row, so that a new one fails here until it has its row.
TEST(CtrlCAtTheConnectRows, EverySubcommandThatConnectsHasARow) {
  const std::vector<Subcommand> rows = Subcommands();
  for (const HostSubcommand& subcommand : HostSubcommands()) {
    if (IsOfflineCommand(subcommand.command)) continue;
    const bool row = std::any_of(rows.begin(), rows.end(), [&](const Subcommand& row) {
      return row.arguments.substr(0, row.arguments.find(' ')) == subcommand.name;
    });
    EXPECT_TRUE(row) << subcommand.name << " connects and has no row";
  }
}

}  // namespace
}  // namespace qv::testing
