// Ctrl-C while an online subcommand's connect tries a device that does not answer: every
// subcommand is cancelled (exit 1) once the request in flight has ended, whatever the connect
// found: nothing more is sent, so the run ends within that request's time-out.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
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

// One run over HART-IP of a subcommand against the server, with --verbose, SIGINT (`interrupts`
// times, the second 50 ms after the first) once what the server has seen answers `when` (none:
// never sent by the test; a test point raises it); what the server had received then, and how
// long the run went on after it.
struct ServerRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  double seconds = 0;
  std::size_t commandsAtTheCtrlC = 0;
  HartIpTestServer::Seen seen;
};

using SeenTrigger = std::function<bool(const HartIpTestServer::Seen&)>;

ServerRun RunOverServer(HartIpTestServer& server, const TempFolder& folder, const Subcommand& row,
                        const SeenTrigger& when, const std::string& environment = {}, int interrupts = 1) {
  server.StartThread();
  const std::string line = environment + " exec '" + std::string(QV_DTMFRAME_PATH) + "' --hive '" +
                           folder.File("registry.reg") +
                           "' --verbose --hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " " +
                           WithMarksReplaced(row.arguments, {{"DIR", folder.Path().string()}}, false) + " >'" +
                           folder.File("out.txt") + "' 2>'" + folder.File("err.txt") + "'";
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
  if (when) {
    while (!when(server.Counters()) && SecondsBetween(started, std::chrono::steady_clock::now()) < 60)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    run.commandsAtTheCtrlC = server.Counters().commands.size();
    kill(child, SIGINT);
    interrupted = std::chrono::steady_clock::now();
    for (int more = 1; more < interrupts; ++more) {
      // Apart, so that the process takes each.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      kill(child, SIGINT);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  run.seconds = SecondsBetween(interrupted, std::chrono::steady_clock::now());
  server.StopThread();
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFile(folder.File("out.txt"));
  run.err = ReadFile(folder.File("err.txt"));
  run.seen = server.Counters();
  return run;
}

// The server has received the nth request of `command`.
SeenTrigger Sent(int command, int nth) {
  return [command, nth](const HartIpTestServer::Seen& seen) {
    const auto found = seen.sendsByCommand.find(command);
    return found != seen.sendsByCommand.end() && found->second >= nth;
  };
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
    const ServerRun run = RunOverServer(server, folder, row, Sent(0, 1));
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
      const ServerRun run = RunOverServer(server, folder, row, Sent(point.command, point.nth));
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
    const ServerRun run = RunOverServer(server, folder, row, {}, "QV_TEST_CTRL_C_AT=channel-open");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("cancelled"), std::string::npos) << run.err;
    EXPECT_EQ(run.seen.sessionsInitiated, 0) << run.err;
    EXPECT_TRUE(run.seen.commands.empty()) << run.err;
    EXPECT_LT(run.seconds, kReleaseSeconds) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("new.ds")));
}

// A TCP connection of this machine's to a port on loopback, as the kernel's table holds it: its
// local port and its state (kSynSent, ...).
struct LoopbackConnection {
  int localPort = 0;
  std::string state;
};
constexpr const char* kSynSent = "02";

std::vector<LoopbackConnection> ConnectionsTo(int port) {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);
  std::vector<LoopbackConnection> found;
  for (; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    const auto localColon = local.find(':');
    const auto colon = remote.find(':');
    if (localColon == std::string::npos || colon == std::string::npos) continue;
    if (std::stoi(remote.substr(colon + 1), nullptr, 16) != port) continue;
    found.push_back({std::stoi(local.substr(localColon + 1), nullptr, 16), state});
  }
  return found;
}

// A listener whose accept queue is full, as a gateway's that takes no more: a connect to it stays
// pending (its SYN dropped) until the queue is taken.
class FullQueueListener {
public:
  FullQueueListener() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 0) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
    // One fills the queue, the others wait as the run's connect will.
    for (int i = 0; i < 3; ++i) {
      const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      (void)connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
      fillers_.push_back(filler);
    }
  }
  ~FullQueueListener() {
    for (const int fd : fillers_) close(fd);
    for (const int fd : accepted_) close(fd);
    if (listener_ >= 0) close(listener_);
  }
  FullQueueListener(const FullQueueListener&) = delete;
  FullQueueListener& operator=(const FullQueueListener&) = delete;

  int Port() const { return port_; }

  // The connects to it that wait for their answer.
  int PendingConnects() const {
    const auto connections = ConnectionsTo(port_);
    return static_cast<int>(std::count_if(connections.begin(), connections.end(),
                                          [](const LoopbackConnection& c) { return c.state == kSynSent; }));
  }

  // Takes every connection that comes for `seconds` and reads each meanwhile; the bytes read.
  std::size_t AcceptAndRead(double seconds) {
    const auto started = std::chrono::steady_clock::now();
    std::size_t bytes = 0;
    while (SecondsBetween(started, std::chrono::steady_clock::now()) < seconds) {
      std::vector<pollfd> ready{{listener_, POLLIN, 0}};
      for (const int fd : accepted_) ready.push_back({fd, POLLIN, 0});
      if (poll(ready.data(), ready.size(), 20) <= 0) continue;
      if (ready[0].revents & POLLIN) {
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) accepted_.push_back(fd);
      }
      for (std::size_t i = 1; i < ready.size(); ++i) {
        if ((ready[i].revents & POLLIN) == 0) continue;
        char chunk[512];
        const ssize_t got = read(ready[i].fd, chunk, sizeof chunk);
        if (got > 0) bytes += static_cast<std::size_t>(got);
      }
    }
    return bytes;
  }

private:
  int listener_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
  std::vector<int> accepted_;
};

// A Ctrl-C while the TCP connect is pending (the gateway's queue full) closes the socket and ends
// the run at once with its cancel line; the queue taken right after it finds nothing of the run's
// to read: no session initiate, no request.
TEST(CtrlCAtTheConnectOverHartIp, OneWhileTheConnectIsPendingSendsNothing) {
  TempFolder folder;
  const Subcommand rows[] = {{"status", "status"}, {"read", "read"}};
  for (const Subcommand& row : rows) {
    SCOPED_TRACE(row.name);
    FullQueueListener listener;
    ASSERT_GT(listener.Port(), 0);
    const int waiting = listener.PendingConnects();
    const pid_t child =
        StartShell("exec '" + std::string(QV_DTMFRAME_PATH) + "' --hive '" + folder.File("registry.reg") +
                   "' --verbose --hart-ip 127.0.0.1:" + std::to_string(listener.Port()) + " " + row.arguments +
                   " >/dev/null 2>'" + folder.File("err.txt") + "'");
    ASSERT_GE(child, 0);
    const auto started = std::chrono::steady_clock::now();
    while (listener.PendingConnects() <= waiting && SecondsBetween(started, std::chrono::steady_clock::now()) < 30)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    kill(child, SIGINT);
    const auto interrupted = std::chrono::steady_clock::now();
    // The gateway takes its queue a moment later, and reads what each connection sends.
    std::size_t bytes = 0;
    std::thread gateway([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      bytes = listener.AcceptAndRead(2.0);
    });
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = SecondsBetween(interrupted, std::chrono::steady_clock::now());
    gateway.join();
    const std::string err = ReadFile(folder.File("err.txt"));
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << err;
    EXPECT_NE(err.find("dtmframe: " + row.name + " cancelled (Ctrl-C)"), std::string::npos) << err;
    EXPECT_NE(err.find("Cancelled    the connection to 127.0.0.1:" + std::to_string(listener.Port()) + " (Ctrl-C)"),
              std::string::npos)
        << err;
    EXPECT_EQ(bytes, 0U) << err;
    EXPECT_LT(seconds, kReleaseSeconds) << err;
  }
}

// The program with its output and messages read as they come, its standard input empty; a run
// still going at the end is killed.
class WatchedRun {
public:
  explicit WatchedRun(std::vector<std::string> words) {
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
    words.insert(words.begin(), QV_DTMFRAME_PATH);
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    child_ = fork();
    if (child_ == 0) {
      ChildHearsInterrupts();
      const int none = open("/dev/null", O_RDONLY | O_CLOEXEC);
      dup2(none, STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      execv(QV_DTMFRAME_PATH, argv.data());
      _exit(127);
    }
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~WatchedRun() {
    if (child_ > 0 && !ended_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    for (const int fd : {out_, err_})
      if (fd >= 0) close(fd);
  }
  WatchedRun(const WatchedRun&) = delete;
  WatchedRun& operator=(const WatchedRun&) = delete;

  void Interrupt() { kill(child_, SIGINT); }

  // Reads what comes until done() holds (asked at least every 2 ms) or `seconds` passed; whether
  // it held.
  bool WaitUntil(const std::function<bool()>& done, double seconds) {
    const auto started = std::chrono::steady_clock::now();
    while (!done()) {
      if (SecondsBetween(started, std::chrono::steady_clock::now()) > seconds) return false;
      Read(2);
    }
    return true;
  }
  // Reads until the run has ended, watch() asked at least every 2 ms meanwhile; its exit code, -1
  // when `seconds` passed first.
  int WaitForTheEnd(double seconds, const std::function<void()>& watch) {
    const bool ended = WaitUntil(
        [&] {
          watch();
          return out_ < 0 && err_ < 0;
        },
        seconds);
    if (!ended) return -1;
    int status = 0;
    waitpid(child_, &status, 0);
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const std::string& Out() const { return outText_; }
  const std::string& Err() const { return errText_; }

private:
  void Read(int waitMs) {
    std::array<pollfd, 2> ready{{{out_, POLLIN, 0}, {err_, POLLIN, 0}}};
    if (poll(ready.data(), ready.size(), waitMs) <= 0) return;
    const std::array<std::pair<int*, std::string*>, 2> pipes{{{&out_, &outText_}, {&err_, &errText_}}};
    for (std::size_t i = 0; i < pipes.size(); ++i) {
      if ((ready[i].revents & (POLLIN | POLLHUP)) == 0) continue;
      char chunk[512];
      const ssize_t got = read(*pipes[i].first, chunk, sizeof chunk);
      if (got > 0) {
        pipes[i].second->append(chunk, static_cast<std::size_t>(got));
      } else {
        close(*pipes[i].first);
        *pipes[i].first = -1;
      }
    }
  }

  pid_t child_ = -1;
  bool ended_ = false;
  int out_ = -1;
  int err_ = -1;
  std::string outText_;
  std::string errText_;
};

// The local ports of the connections among these.
std::set<int> LocalPorts(const std::vector<LoopbackConnection>& connections) {
  std::set<int> ports;
  for (const LoopbackConnection& c : connections) ports.insert(c.localPort);
  return ports;
}

// A Ctrl-C while a new session is connected for a request it cuts: the upload's request after the
// device's first 15 went unanswered, the server's queue full (it stopped taking connections once
// that 15 came). The connect it cut is closed by the run at once, and stays closed while the
// server takes its queue again and the upload's job takes its half second to end.
TEST(CtrlCAtTheConnectOverHartIp, TheReopenItCutIsClosedAtOnce) {
  TempFolder folder;
  auto device = std::make_shared<SimulatedQ480>();
  device->InjectFault(SimFault::NoAnswerOn(15));
  HartIpTestServer server(device);
  server.StartThread();
  const int port = server.Port();
  WatchedRun run({"--hive", folder.File("registry.reg"), "--verbose", "--hart-ip", "127.0.0.1:" + std::to_string(port),
                  "upload", "-o", folder.File("new.ds")});
  ASSERT_TRUE(run.WaitUntil([&] { return Sent(15, 1)(server.Counters()); }, 30)) << run.Err();
  server.StopThread();
  // The server's queue filled: the run's next connect stays pending.
  constexpr int kFillers = 8;  // beyond the server's queue of 5
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  std::vector<int> fillers;
  for (int i = 0; i < kFillers; ++i) {
    const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    (void)connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    fillers.push_back(filler);
  }
  const std::set<int> before = LocalPorts(ConnectionsTo(port));
  // Once the 15 timed out, the next request's session is connected.
  int cut = 0;
  ASSERT_TRUE(run.WaitUntil(
      [&] {
        for (const LoopbackConnection& c : ConnectionsTo(port))
          if (c.state == kSynSent && before.count(c.localPort) == 0) cut = c.localPort;
        return cut != 0;
      },
      kHartIpRequestSeconds + 10))
      << run.Err();
  run.Interrupt();
  const auto interruptedAt = std::chrono::steady_clock::now();
  const std::string cancelled = "Cancelled    the connection to 127.0.0.1:" + std::to_string(port) + " (Ctrl-C)";
  ASSERT_TRUE(run.WaitUntil([&] { return run.Err().find(cancelled) != std::string::npos; }, 5)) << run.Err();
  // The state the kernel holds the cut connect in, "" once it is closed.
  const auto cutState = [&] {
    const auto now = ConnectionsTo(port);
    const auto found =
        std::find_if(now.begin(), now.end(), [&](const LoopbackConnection& c) { return c.localPort == cut; });
    return found == now.end() ? std::string() : found->state;
  };
  EXPECT_EQ(cutState(), "") << "the connect cut is not closed\n" << run.Err();
  // The server takes its queue again (the fillers gone) while the run ends.
  for (const int filler : fillers) close(filler);
  server.StartThread();
  std::string leftOpen;
  const int exitCode = run.WaitForTheEnd(10, [&] {
    if (leftOpen.empty()) leftOpen = cutState();
  });
  const double seconds = SecondsBetween(interruptedAt, std::chrono::steady_clock::now());
  server.StopThread();
  EXPECT_EQ(leftOpen, "") << "the connect cut was left open\n" << run.Err();
  EXPECT_EQ(exitCode, 1) << run.Out() << run.Err();
  EXPECT_NE(run.Err().find("dtmframe: upload cancelled"), std::string::npos) << run.Err();
  EXPECT_LT(seconds, kReleaseSeconds) << run.Err();
  EXPECT_EQ(server.Counters().sessionsInitiated, 1) << run.Err();
  EXPECT_FALSE(std::filesystem::exists(folder.File("new.ds")));
}

// Once the output is printed, a Ctrl-C (once or twice) while the server holds the session close
// changes nothing: each run ends with its own exit and the whole output of a clean run.
TEST(CtrlCAtTheConnectOverHartIp, OneOrTwoDuringTheSessionCloseChangeNothing) {
  TempFolder folder;
  std::ofstream(folder.File("answers")) << kLoopTestAnswers;
  ASSERT_EQ(RunDtmframe(folder, "upload -o '" + folder.File("q.ds") + "'").exitCode, 0);
  const std::vector<Subcommand> rows{
      {"Read", "read"},
      {"Status", "status"},
      {"Compare", "compare DIR/q.ds"},
      {"MethodList", "method --list"},
      {"Method", "method transmitter_loop_test --answers DIR/answers"},
  };
  const SeenTrigger closing = [](const HartIpTestServer::Seen& seen) { return seen.sessionCloses > 0; };
  for (const Subcommand& row : rows) {
    HartIpTestServer clean(std::make_shared<SimulatedQ480>());
    const ServerRun expected = RunOverServer(clean, folder, row, {});
    ASSERT_EQ(expected.exitCode, 0) << row.name << "\n" << expected.err;
    ASSERT_FALSE(expected.out.empty()) << row.name;
    for (const int interrupts : {1, 2}) {
      SCOPED_TRACE(row.name + ", " + std::to_string(interrupts) + " Ctrl-C");
      HartIpTestServer server(std::make_shared<SimulatedQ480>());
      server.HoldCloses(2000);
      const ServerRun run = RunOverServer(server, folder, row, closing, {}, interrupts);
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(run.out, expected.out) << run.err;
      EXPECT_EQ(run.err.find("cancelled"), std::string::npos) << run.err;
      EXPECT_EQ(run.err.find("stopped at once"), std::string::npos) << run.err;
    }
  }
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
