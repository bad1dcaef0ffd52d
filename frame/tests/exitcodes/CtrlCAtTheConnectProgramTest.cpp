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

// One run over HART-IP of a subcommand against the server, with --verbose, SIGINT once the server
// has received the nth request of `command` (-1: never sent by the test; a test point raises it);
// what the server had received then, and how long the run went on after it.
struct ServerRun {
  int exitCode = -1;
  std::string err;
  double seconds = 0;
  std::size_t commandsAtTheCtrlC = 0;
  HartIpTestServer::Seen seen;
};

ServerRun RunOverServer(HartIpTestServer& server, const TempFolder& folder, const Subcommand& row, int command,
                        int nth, const std::string& environment = {}) {
  server.StartThread();
  const std::string line = environment + " exec '" + std::string(QV_DTMFRAME_PATH) + "' --hive '" +
                           folder.File("registry.reg") + "' --verbose --hart-ip 127.0.0.1:" + std::to_string(server.Port()) +
                           " " + WithMarksReplaced(row.arguments, {{"DIR", folder.Path().string()}}, false) +
                           " >/dev/null 2>'" + folder.File("err.txt") + "'";
  ServerRun run;
  const pid_t child = fork();
  if (child < 0) return run;
  if (child == 0) {
    ChildHearsInterrupts();
    execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // A bound only against a run that never sends it.
  const auto started = std::chrono::steady_clock::now();
  auto interrupted = started;
  if (command >= 0) {
    const auto sent = [&] {
      const auto seen = server.Counters().sendsByCommand;
      const auto found = seen.find(command);
      return found != seen.end() && found->second >= nth;
    };
    while (!sent() && SecondsBetween(started, std::chrono::steady_clock::now()) < 60)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    run.commandsAtTheCtrlC = server.Counters().commands.size();
    kill(child, SIGINT);
    interrupted = std::chrono::steady_clock::now();
  }
  int status = 0;
  waitpid(child, &status, 0);
  run.seconds = SecondsBetween(interrupted, std::chrono::steady_clock::now());
  server.StopThread();
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadFile(folder.File("err.txt"));
  run.seen = server.Counters();
  return run;
}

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
    const ServerRun run = RunOverServer(server, folder, row, 0, 1);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("cancelled"), std::string::npos) << run.err;
    EXPECT_EQ(run.seen.sendsByCommand.count(0) ? run.seen.sendsByCommand.at(0) : 0, 1) << run.err;
    EXPECT_LT(run.seconds, kHartIpRequestSeconds + kReleaseSeconds) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("new.ds")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("w.png")));
}

// The device silent at each later request of the connect (the channel's tag read, then the DTM's
// identity check 0 and 13, the variables' assignment 50 and the polling address 7): a Ctrl-C with
// it on the wire sends nothing after it, none of the subcommand's own reads either, and the run
// ends within its time-out with its cancel line. A request the Ctrl-C cut is named as cut, none
// as unanswered; the channel's own tag read is waited out and names none.
TEST(CtrlCAtTheConnectOverHartIp, NothingIsSentAfterAnyRequestOfTheConnect) {
  TempFolder folder;
  std::ofstream(folder.File("answers")) << kLoopTestAnswers;
  ASSERT_EQ(RunDtmframe(folder, "upload -o '" + folder.File("q.ds") + "'").exitCode, 0);
  struct Silent {
    const char* name;
    int command;
    int nth;
    bool cut;  // the Ctrl-C cuts the request on the wire
  };
  const Silent points[] = {
      {"the channel's 13", 13, 1, false}, {"the DTM's 13", 13, 2, true}, {"50", 50, 1, true}, {"7", 7, 1, true}};
  const std::vector<Subcommand> rows{
      {"Read", "read"},
      {"Compare", "compare DIR/q.ds"},
      {"Download", "download DIR/q.ds"},
      {"Method", "method transmitter_loop_test --answers DIR/answers"},
  };
  for (const Silent& point : points) {
    for (const Subcommand& row : rows) {
      SCOPED_TRACE(row.name + ", silent at " + point.name);
      auto device = std::make_shared<SimulatedQ480>();
      device->InjectFault(SimFault::NoAnswerOn(point.command).Always().From(point.nth));
      HartIpTestServer server(device);
      const ServerRun run = RunOverServer(server, folder, row, point.command, point.nth);
      EXPECT_EQ(run.exitCode, 1) << run.err;
      EXPECT_NE(run.err.find("cancelled"), std::string::npos) << run.err;
      EXPECT_EQ(run.seen.commands.size(), run.commandsAtTheCtrlC) << run.err;
      EXPECT_EQ(run.seen.sessionsInitiated, 1) << run.err;
      EXPECT_LT(run.seconds, kHartIpRequestSeconds + kReleaseSeconds) << run.err;
      const std::string cutLine = "Cancelled    command " + std::to_string(point.command) + " on the wire (Ctrl-C)";
      EXPECT_EQ(run.err.find(cutLine) != std::string::npos, point.cut) << run.err;
      EXPECT_EQ(run.err.find("did not answer"), std::string::npos) << run.err;
    }
  }
}

// A Ctrl-C just before the channel opens its session: no session is initiated, and the run ends
// at once with its cancel line.
TEST(CtrlCAtTheConnectOverHartIp, OneBeforeTheSessionOpensNone) {
  TempFolder folder;
  const Subcommand rows[] = {{"Read", "read"}, {"Upload", "upload -o DIR/new.ds"}};
  for (const Subcommand& row : rows) {
    SCOPED_TRACE(row.name);
    HartIpTestServer server(std::make_shared<SimulatedQ480>());
    const ServerRun run = RunOverServer(server, folder, row, -1, 0, "QV_TEST_CTRL_C_AT=channel-open");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("cancelled"), std::string::npos) << run.err;
    EXPECT_EQ(run.seen.sessionsInitiated, 0) << run.err;
    EXPECT_TRUE(run.seen.commands.empty()) << run.err;
    EXPECT_LT(run.seconds, kReleaseSeconds) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("new.ds")));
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
