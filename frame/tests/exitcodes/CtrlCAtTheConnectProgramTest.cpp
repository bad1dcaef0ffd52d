// Ctrl-C while an online subcommand's connect tries a device that does not answer: every
// subcommand is cancelled (exit 1) once the request in flight has ended, whatever the connect
// found: nothing more is sent, so the run ends within that request's time-out.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/host/common/GuiFunctions.h"
#include "frame/host/common/HostCommandLine.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/host/testing/InterruptsIgnoredAtStart.h"
#include "frame/tests/exitcodes/ProgramCells.h"

namespace qv::testing {
namespace {

// The time-outs of a request: of the simulated transmitter, and over HART-IP.
constexpr double kSimulatedRequestSeconds = 2.0;
constexpr double kHartIpRequestSeconds = 3.0;
#ifdef __SANITIZE_ADDRESS__
// An instrumented program's release and leak check at exit take a while on a loaded machine: the
// bound only catches a run that hangs; what the server saw is judged exactly.
constexpr double kReleaseSeconds = 8.0;
#else
// Below the next try's time-out, which a connect that tried on would add.
constexpr double kReleaseSeconds = 1.5;
#endif

double SecondsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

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
  // (the connect starts after it); *seconds, how long the run went on after the Ctrl-C.
  ProgramRun RunInterrupted(std::string arguments, double* seconds) {
    arguments = WithMarksReplaced(std::move(arguments), {{"DIR", folder.Path().string()}}, false);
    std::ofstream(folder.File("answers")) << kLoopTestAnswers;
    std::chrono::steady_clock::time_point interrupted{};
    ProgramRun run =
        RunInterruptedWhen("exec '" + std::string(QV_DTMFRAME_PATH) + "' --hive '" + folder.File("registry.reg") +
                               "' --verbose --sim-fault no-answer:0:always " + arguments + " >/dev/null",
                           "Channel ", &interrupted);
    *seconds = SecondsBetween(interrupted, std::chrono::steady_clock::now());
    return run;
  }

  TempFolder folder;
};

TEST_P(CtrlCAtTheConnect, CancelsTheSubcommand) {
  double seconds = 0;
  const ProgramRun run = RunInterrupted(GetParam().arguments, &seconds);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  // The connect tries no more after the request in flight (three tries would take 6 s).
  EXPECT_LT(seconds, kSimulatedRequestSeconds + kReleaseSeconds) << run.err;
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

// Over HART-IP, a device silent at command 0: the Ctrl-C comes while the first 0 is on the wire;
// the server sees no other, and the run ends within that request's time-out, cancelled. One row for
// each way the host connects (its own read, the DTM's upload, its diagnosis, a method, a window).
TEST(CtrlCAtTheConnectOverHartIp, NothingIsSentAfterTheRequestInFlight) {
  TempFolder folder;
  std::ofstream(folder.File("answers")) << kLoopTestAnswers;
  const std::vector<Subcommand> rows{
      {"Read", "read"},
      {"Upload", "upload -o DIR/new.ds"},
      {"Status", "status"},
      {"Method", "method transmitter_loop_test --answers DIR/answers"},
      {"GuiLayout", "gui --function layout --screenshot DIR/w.png"},
  };
  for (const Subcommand& row : rows) {
    SCOPED_TRACE(row.name);
    auto device = std::make_shared<SimulatedQ480>();
    device->InjectFault(SimFault::NoAnswerOn(0).Always());
    HartIpTestServer server(device);
    server.StartThread();
    const std::string command = "exec '" + std::string(QV_DTMFRAME_PATH) + "' --hive '" + folder.File("registry.reg") +
                                "' --hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " " +
                                WithMarksReplaced(row.arguments, {{"DIR", folder.Path().string()}}, false) +
                                " >/dev/null 2>'" + folder.File("err.txt") + "'";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ChildHearsInterrupts();
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // The Ctrl-C once the first command 0 reached the server (a bound only against a run that
    // never sends it).
    const auto started = std::chrono::steady_clock::now();
    while (server.Counters().sendsByCommand.count(0) == 0 &&
           SecondsBetween(started, std::chrono::steady_clock::now()) < 60)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    kill(child, SIGINT);
    const auto interrupted = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = SecondsBetween(interrupted, std::chrono::steady_clock::now());
    server.StopThread();
    const std::string err = ReadFile(folder.File("err.txt"));
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << err;
    EXPECT_NE(err.find("cancelled"), std::string::npos) << err;
    EXPECT_EQ(server.Counters().sendsByCommand.count(0) ? server.Counters().sendsByCommand.at(0) : 0, 1) << err;
    EXPECT_LT(seconds, kHartIpRequestSeconds + kReleaseSeconds) << err;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("new.ds")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("w.png")));
}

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
