// Ctrl-C while an undo sends to a device that stopped answering at the undo's own command, its
// answers held open: every row of the registered undos, one, two and three Ctrl-Cs. The first
// comes once the console sees the undo send (the program raises it there); an undo that sends until
// the device confirms it tells at once how long it may still take, and ends within that time (a
// Ctrl-C at each of its last two tries too, and at a return to normal's first read of write
// protection, unanswered three times, with every 79 after it unanswered: its passes left and its
// tries of 79 are told); a second stops the tries, the state that may remain is named and the
// run exits 3; a third ends the run at once, counting them and naming the state
// (three Ctrl-Cs from its first, a later and its last try). An undo that sends once tells
// nothing: the later Ctrl-Cs come a fixed time after the first, while its one try is out; a second
// waits for it, the state is named and the run exits 3, a third ends the run at once as above.
// Two Ctrl-Cs 50 ms apart right after the change, the first cancelling the prompt that comes, the
// second as the undos start: however the run ends, the state is named. The state file is written
// on every way out.

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/simdevice/SimStateText.h"
#include "frame/tests/UndoRows.h"
#include "frame/tests/exitcodes/SentCommands.h"
#include "frame/tests/exitcodes/undo/StateFile.h"
#include "frame/host/testing/DtmframeRun.h"
#include "frame/host/testing/InterruptsIgnoredAtStart.h"

namespace qv::testing {
namespace {

// This program's tests send Ctrl-C: they run with SIGINT ignored, as a background job's would.
const bool kInterruptsIgnoredAtStart = InterruptsIgnoredAtStart::Register();

using Clock = std::chrono::steady_clock;

constexpr const char* kTold = "(Ctrl-C: ";
constexpr const char* kToldEnd = "; Ctrl-C again stops now)\n";
constexpr const char* kStopped = "(Ctrl-C again: stopped trying to ";
// Longest a run may take in all before it counts as hanging (ms).
constexpr int kLongestRunMs = 150000;
// A run whose undo sends once ends within this (s), with room for a sanitized build on a loaded
// machine; one that sends until confirmed takes ten tries of about 5 s against a silent device.
constexpr double kOneTrySeconds = 25.0;
// The later Ctrl-Cs to an undo that sends once, each this long after the one before (ms): well
// inside its try's time-out (2 s).
constexpr int kOneTryCtrlCEveryMs = 400;
// The second Ctrl-C in the gap as the undos start, this long after the first (ms): before the
// undo's first check of what was heard (every 100 ms).
constexpr int kGapMs = 50;
// How often a later Ctrl-C's condition is asked (ms).
constexpr int kLaterWhenEveryMs = 2;
// The descriptor the program writes a byte to once it raised the first Ctrl-C.
constexpr int kToldDescriptor = 3;

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// One run: the program with the row's answers on a pipe kept open, its output read as it comes
// (the first Ctrl-C sent once firstAfter came, where given);
// once the undo's tries were told, Ctrl-C again as often as the cell asks, each after the line
// that answers the one before; to an undo that sends once, each a fixed time after the one before.
struct InterruptedRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  std::optional<Clock::time_point> raised;    // the program raised the first Ctrl-C
  std::optional<Clock::time_point> told;      // the first Ctrl-C was told
  std::optional<Clock::time_point> lastSent;  // the cell's last Ctrl-C went out
  Clock::time_point started;
  Clock::time_point ended;
  int announcedSeconds = -1;
};

// laterWhen, where given, sends each later Ctrl-C as soon as it holds (asked every 2 ms), in place of
// the fixed time.
InterruptedRun RunInterrupted(const TempFolder& folder, const std::vector<std::string>& arguments,
                              const std::string& answers, int interrupts, bool sendsOnce,
                              const char* firstAfter = nullptr, const std::string& point = "undo",
                              int laterEveryMs = kOneTryCtrlCEveryMs, const std::function<bool()>& laterWhen = {}) {
  InterruptedRun result;
  int outPipe[2], inPipe[2], toldPipe[2];
  // Closed on exec: a run forked beside this one must not hold this run's pipes open.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(toldPipe, O_CLOEXEC) != 0) {
    return result;
  }
  std::vector<std::string> words = {"dtmframe", "--hive", folder.File("registry.reg")};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string errFile = folder.File("err.txt");
  const pid_t child = fork();
  if (child == 0) {
    testing::ChildHearsInterrupts();
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(inPipe[0], STDIN_FILENO);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(err, STDERR_FILENO);
    for (const int end : {outPipe[0], outPipe[1], inPipe[0], inPipe[1], toldPipe[0], err}) close(end);
    // Moved last: any descriptor closed above may have been the one it takes.
    if (toldPipe[1] != kToldDescriptor) {
      dup2(toldPipe[1], kToldDescriptor);
      close(toldPipe[1]);
    }
    setenv("QV_TEST_CTRL_C_AT", point.c_str(), 1);
    setenv("QV_TEST_CTRL_C_TOLD_FD", std::to_string(kToldDescriptor).c_str(), 1);
    execv(QV_DTMFRAME_PATH, argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(inPipe[0]);
  close(toldPipe[1]);
  // The answers go in, and the pipe stays open until the run has ended.
  const ssize_t written = write(inPipe[1], answers.data(), answers.size());
  EXPECT_EQ(written, static_cast<ssize_t>(answers.size()));
  const auto start = Clock::now();
  result.started = start;
  int sent = 1;  // the first, raised by the program
  const auto nextOneTryCtrlC = [&] { return *result.raised + std::chrono::milliseconds(laterEveryMs * sent); };
  for (;;) {
    int leftMs = kLongestRunMs - static_cast<int>(SecondsBetween(start, Clock::now()) * 1000);
    if (leftMs <= 0) {
      kill(child, SIGKILL);
      break;
    }
    const bool oneTryDue = sendsOnce && result.raised && sent < interrupts;
    if (oneTryDue) {
      const int dueMs =
          laterWhen ? kLaterWhenEveryMs : static_cast<int>(SecondsBetween(Clock::now(), nextOneTryCtrlC()) * 1000);
      leftMs = std::clamp(dueMs, 0, leftMs);
    }
    std::array<pollfd, 2> readable{{{outPipe[0], POLLIN, 0}, {toldPipe[0], POLLIN, 0}}};
    char buffer[512];
    const int ready = poll(readable.data(), result.raised ? 1 : 2, leftMs);
    if (ready < 0) {
      kill(child, SIGKILL);
      break;
    }
    if (oneTryDue && (laterWhen ? laterWhen() : Clock::now() >= nextOneTryCtrlC())) {
      kill(child, SIGINT);
      ++sent;
      result.lastSent = Clock::now();
      continue;
    }
    if (!result.raised && (readable[1].revents & POLLIN) != 0 && read(toldPipe[0], buffer, 1) == 1) {
      result.raised = Clock::now();
      continue;
    }
    if (ready == 0) continue;
    if ((readable[0].revents & (POLLIN | POLLHUP)) == 0) continue;
    const ssize_t got = read(outPipe[0], buffer, sizeof buffer);
    if (got <= 0) break;
    result.out.append(buffer, static_cast<std::size_t>(got));
    if (firstAfter && !result.raised && result.out.find(firstAfter) != std::string::npos) {
      kill(child, SIGINT);
      result.raised = Clock::now();
    }
    if (!result.told) {
      const auto at = result.out.find(kTold);
      if (at != std::string::npos && result.out.find(kToldEnd, at) != std::string::npos) {
        result.told = Clock::now();
        const auto upTo = result.out.find("for up to ", at);
        if (upTo != std::string::npos) result.announcedSeconds = std::atoi(result.out.c_str() + upTo + 10);
      }
    }
    const bool answered = sent == 1 ? result.told.has_value() : result.out.find(kStopped) != std::string::npos;
    if (!sendsOnce && sent < interrupts && answered) {
      kill(child, SIGINT);
      ++sent;
      result.lastSent = Clock::now();
    }
  }
  close(outPipe[0]);
  close(toldPipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.ended = Clock::now();
  close(inPipe[1]);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.err = ReadFile(errFile);
  return result;
}

// A run that three Ctrl-Cs ended at once: how it differs from the rule, "" not at all. Its last
// lines count them and name the state left.
std::string EndedAtOnceDifferences(const UndoRow& row, const InterruptedRun& run) {
  const auto at = run.err.find("dtmframe: stopped at once (Ctrl-C three times)\n");
  if (run.exitCode != 1 || at == std::string::npos) return "not ended at once after three";
  if (run.err.find(row.named, at) == std::string::npos) return "ended at once, the state unnamed";
  if (!run.lastSent || SecondsBetween(*run.lastSent, run.ended) > 1.0) return "ended late after the third";
  return "";
}

// Two Ctrl-Cs in the gap as the undos start: ended at once (exit 1) or after the undo (exit 3),
// a state the file keeps named either way. Where the Ctrl-Cs come before the change reached the
// device (a slow run's prompts), no state is left to name.
std::string GapDifferences(const UndoRow& row, const InterruptedRun& run,
                           const std::optional<SimConfiguration>& state) {
  if (!state) return "the state file was not written";
  if (!run.raised || !run.lastSent) return "the Ctrl-Cs did not come";
  if (run.exitCode != 1 && run.exitCode != 3) return "exit " + std::to_string(run.exitCode);
  if (row.stateLeft(*state) && (run.out + run.err).find(row.named) == std::string::npos)
    return "the state remains unnamed";
  return "";
}

// A run ends within the time told. An instrumented build on a loaded machine spends its release
// and leak check at exit beyond it: there the time told is judged against the tries left, each
// counted in full (its wait, the simulated transmitter's 2 s time-out and half a second).
#ifdef __SANITIZE_ADDRESS__
constexpr bool kJudgedByWallTime = false;
#else
constexpr bool kJudgedByWallTime = true;
#endif
constexpr int kSimulatedTimeoutMs = 2000;
constexpr int kTryWorkMs = 500;

// The tries left at a cell's point ("undo-2-left": 2); 0 where it names none.
int TriesLeftAt(const std::string& point) {
  constexpr std::string_view kPrefix = "undo-";
  if (point.rfind(kPrefix, 0) != 0) return 0;
  return std::atoi(point.c_str() + kPrefix.size());
}

// How the time told differs from the rule, "" not at all. triesLeft: the tries left when the
// Ctrl-C came as the cell counts them; 0: as its point names them.
std::string ToldDifferences(const UndoRow& row, const std::string& point, int triesLeft, const InterruptedRun& run) {
  if (kJudgedByWallTime) {
    const double took = SecondsBetween(*run.told, run.ended);
    if (took <= run.announcedSeconds) return "";
    return "told " + std::to_string(run.announcedSeconds) + " s, took " + std::to_string(took) + " s";
  }
  // At the undo's first send its try is out: one at least is left.
  const int left = triesLeft > 0 ? triesLeft : std::max(1, TriesLeftAt(point));
  const int leastMs = left * (row.tryWaitSeconds * 1000 + kSimulatedTimeoutMs + kTryWorkMs);
  const int least = (leastMs + 999) / 1000;
  if (run.announcedSeconds >= least) return "";
  return "told " + std::to_string(run.announcedSeconds) + " s for " + std::to_string(left) + " tries left, at least " +
         std::to_string(least) + " s";
}

// How a cell differs from the rule, "" not at all.
std::string Differences(const UndoRow& row, int interrupts, const std::string& point, const InterruptedRun& run,
                        const std::optional<SimConfiguration>& state, int triesLeft = 0) {
  // The change was made in this run and the device never took the undo: only a written file holds it.
  if (!state || !row.stateLeft(*state)) return "the state file was not written";
  if (UndoSendsOnce(row)) {
    if (!run.raised) return "the undo's try was not heard";
    if (run.told) return "a try told of an undo that sends once";
    if (interrupts == 3) return EndedAtOnceDifferences(row, run);
    if (SecondsBetween(*run.raised, run.ended) > kOneTrySeconds) return "the undo went on after its try";
    if (run.out.find(row.named) == std::string::npos) return "the state remains unnamed";
    return run.exitCode == 3 ? "" : "exit " + std::to_string(run.exitCode);
  }
  if (!run.raised) return "no Ctrl-C: the undo's send was not seen";
  if (!run.told) return "no try told";
  if (interrupts == 1) {
    if (auto told = ToldDifferences(row, point, triesLeft, run); !told.empty()) return told;
  }
  if (interrupts <= 2) {
    if (run.out.find(row.named) == std::string::npos) return "the state remains unnamed";
    // Two Ctrl-Cs before the undo's change command went out (a slow read before it) cancel the run.
    const bool cancelledBeforeTheChange =
        interrupts == 2 && run.exitCode == 1 && run.err.find("the method was cancelled") != std::string::npos;
    if (run.exitCode != 3 && !cancelledBeforeTheChange) return "exit " + std::to_string(run.exitCode);
  }
  if (interrupts == 2 && run.out.find(kStopped) == std::string::npos) return "the tries were not stopped";
  if (interrupts == 3) return EndedAtOnceDifferences(row, run);
  return "";
}

// The commands the row's clean run sends, and how often.
std::map<int, std::uint64_t> SentByTheCleanRun(const UndoRow& row) {
  TempFolder folder;
  const std::string dataSet = folder.File("q.ds");
  std::ofstream(dataSet).flush();
  const std::string answers = folder.File("answers");
  std::ofstream(answers) << row.script;
  return CommandsSentBy(dataSet, "method " + std::string(row.method) + " --answers '" + answers + "'");
}

// The fault that silences the device at the last send of command in the clean run and `replies`
// (a count or "always") from it on. "" when the clean run does not send it.
std::string SilentFromTheLast(const std::map<int, std::uint64_t>& sent, int command, const std::string& replies) {
  const auto last = sent.find(command);
  if (last == sent.end()) return "";
  return "no-answer:" + std::to_string(command) + ":" + replies + "@" + std::to_string(last->second);
}

// The fault that silences the device from the undo's own command on: the last send of it in the
// row's clean run. "" when the clean run does not send it.
std::string SilentFromTheUndo(const UndoRow& row) {
  return SilentFromTheLast(SentByTheCleanRun(row), row.command, "always");
}

// The return to normal after a simulation reads write protection (command 15, its last send in the
// clean run) before its command 79: ten passes of it at most, then ten tries of 79.
constexpr int kReadProtectionCommand = 15;
constexpr int kReturnPasses = 10;
constexpr int kReturnTries = 10;
bool ReadsProtectionFirst(const UndoRow& row) { return row.command == 79; }

class UndoCtrlCTable : public ::testing::TestWithParam<std::size_t> {};

TEST_P(UndoCtrlCTable, CtrlCWhileTheUndoSendsToASilentDevice) {
  const auto rows = UndoRows();
  const UndoRow& row = rows[GetParam()];
  // Without a busy device, the sensor calibration's factory trims end in seconds.
  if (row.realWaits && TrimsBeforeItsUndo(row)) GTEST_SKIP() << "the trim's waits outlast a program run";
  const auto sent = SentByTheCleanRun(row);
  const std::string fault = SilentFromTheLast(sent, row.command, "always");
  ASSERT_FALSE(fault.empty()) << row.method << " does not send " << row.command;
  // One, two and three Ctrl-Cs at the undo's first send; one at each of the last two tries of an
  // undo that retries, whose time told counts the tries left.
  // Three at a later try and at the last of an undo that retries; two 50 ms apart as the undos
  // start, the first right after the change (the device silent from the undo's first send on).
  struct Cell {
    int interrupts;
    std::string point;
    bool gap = false;
    // In place of the row's fault, where given; and the tries left as the cell counts them.
    std::vector<std::string> faults{};
    int triesLeft = 0;
  };
  // The factory trim's state comes second, after the calibrator's.
  const std::string changed = row.command == 145 ? "state-left-2" : "state-left-1";
  std::vector<Cell> cells = {{1, "undo"}, {2, "undo"}, {3, "undo"}, {2, changed, true}};
  if (!UndoSendsOnce(row)) {
    cells.insert(cells.end(), {{1, "undo-2-left"}, {1, "undo-1-left"}, {3, "undo-5-left"}, {3, "undo-1-left"}});
  }
  if (ReadsProtectionFirst(row)) {
    // One at the return's first read of write protection, silent three times, and every 79 after
    // it silent: told in its first pass or at the second's start, the passes left (nine at least)
    // and the tries of 79 after them.
    const std::string silentThrice = SilentFromTheLast(sent, kReadProtectionCommand, "3");
    ASSERT_FALSE(silentThrice.empty()) << row.method << " does not send " << kReadProtectionCommand;
    cells.push_back({1, "undo", false, {silentThrice, fault}, kReturnPasses - 1 + kReturnTries});
  }
  const std::string silentAfterTheChange = "no-answer:" + std::to_string(row.command) + ":always@2";
  const auto faultsOf = [&](const Cell& cell) {
    return cell.gap ? std::vector{silentAfterTheChange} : cell.faults.empty() ? std::vector{fault} : cell.faults;
  };
  std::vector<std::future<InterruptedRun>> runs;
  std::vector<std::unique_ptr<TempFolder>> folders;
  for (const Cell& cell : cells) {
    folders.push_back(std::make_unique<TempFolder>());
    const TempFolder& own = *folders.back();
    std::vector<std::string> arguments = {"--sim-state", own.File("q.state")};
    for (const std::string& given : faultsOf(cell)) arguments.insert(arguments.end(), {"--sim-fault", given});
    arguments.insert(arguments.end(), {"method", row.method});
    runs.push_back(std::async(std::launch::async, [&own, &row, arguments, cell] {
      return RunInterrupted(own, arguments, row.script, cell.interrupts, cell.gap || UndoSendsOnce(row), nullptr,
                            cell.point, cell.gap ? kGapMs : kOneTryCtrlCEveryMs);
    }));
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto run = runs[i].get();
    const auto state = StateOf(folders[i]->File("q.state"));
    std::string faults;
    for (const std::string& given : faultsOf(cells[i])) faults += given + ", ";
    EXPECT_EQ(cells[i].gap ? GapDifferences(row, run, state)
                           : Differences(row, cells[i].interrupts, cells[i].point, run, state, cells[i].triesLeft),
              "")
        << row.method << " (" << row.undo << "), " << faults << cells[i].interrupts << " Ctrl-C at " << cells[i].point
        << "\n"
        << run.out << run.err;
  }
}

// The loop test over HART-IP, its undo's first try interrupted once, against the test server as
// setUp leaves it: the run's differences from the rule ("" none) and the sessions the server opened.
std::pair<std::string, int> LoopTestUndoInterruptedOverHartIp(const std::function<void(HartIpTestServer&)>& setUp) {
  const UndoRow row = UndoRows().front();
  const std::string fault = SilentFromTheUndo(row);
  if (fault.empty()) return {std::string(row.method) + " does not send " + std::to_string(row.command), 0};
  TempFolder folder;
  auto device = std::make_shared<SimulatedQ480>();
  device->InjectFault(ParseSimFault(fault));
  HartIpTestServer server(device);
  setUp(server);
  server.StartThread();
  const auto run = RunInterrupted(
      folder, {"--hart-ip", "127.0.0.1:" + std::to_string(server.Port()), "method", row.method}, row.script, 1, false);
  server.StopThread();
  const std::string differences = Differences(row, 1, "undo", run, device->State().configuration);
  return {differences.empty() ? differences
                              : differences + "\n" + row.method + " (" + row.undo + "), " + fault + " over HART-IP\n" +
                                    run.out + run.err,
          server.Counters().sessionsInitiated};
}

// Over HART-IP a request times out after 3 s, and one left unanswered ends the session, so that the
// next try opens a new one first: a Ctrl-C during the first try of the loop test's undo is told a
// time the run ends within.
TEST(UndoCtrlCOverHartIp, TheFirstTryIsToldWithTheRoadsTimeOuts) {
  EXPECT_EQ(LoopTestUndoInterruptedOverHartIp([](HartIpTestServer&) {}).first, "");
}

// A server slow to answer each reopen (3 s, below the client's 5 s for it) is in the time told: each
// try after an unanswered one opens the session again first, and the run still ends within it.
TEST(UndoCtrlCOverHartIp, TheTimeToldHoldsWithASlowReopen) {
  const auto [differences, sessions] =
      LoopTestUndoInterruptedOverHartIp([](HartIpTestServer& server) { server.HoldReopens(3000); });
  EXPECT_EQ(differences, "");
  EXPECT_GT(sessions, 1) << "no reopen was held";
}

// A device that answers busy is answering: a Ctrl-C at the method's busy reply is told once the
// undo's first try went unconfirmed, as not confirmed, and the run ends within the time told, the
// state named.
TEST(UndoCtrlCAtABusyDevice, TheTryAfterABusyReplyIsToldAsNotConfirmed) {
  const UndoRow row = UndoRows().front();
  const std::string fault = SilentFromTheUndo(row);
  ASSERT_FALSE(fault.empty()) << row.method << " does not send " << row.command;
  const std::string busy = "busy" + fault.substr(fault.find(':'));
  TempFolder folder;
  const auto run =
      RunInterrupted(folder, {"--sim-state", folder.File("q.state"), "--sim-fault", busy, "method", row.method},
                     row.script, 1, false, "] Busy\n", "none");
  ASSERT_TRUE(run.told) << busy << "\n" << run.out << run.err;
  EXPECT_NE(run.out.find("(Ctrl-C: the device has not confirmed it; still trying to "), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("not answering"), std::string::npos) << run.out;
  EXPECT_LE(SecondsBetween(*run.told, run.ended), run.announcedSeconds) << run.out;
  EXPECT_NE(run.out.find(row.named), std::string::npos) << run.out;
  const auto state = StateOf(folder.File("q.state"));
  ASSERT_TRUE(state.has_value());
  EXPECT_TRUE(row.stateLeft(*state));
}

// The undo run on its own is no abort method: a Ctrl-C in its first wait ends it before its first
// command, which the device never sees, the state named; the line before the wait reaches the
// pipe while the wait shows.
TEST(UndoCtrlCOnItsOwn, ACtrlCInTheFirstWaitSendsNothing) {
  TempFolder folder;
  SimConfiguration fixed = SimulatedQ480().State().configuration;
  MakeStateNamed(kStillFixed, fixed);
  std::ofstream(folder.File("q.state")) << SimConfigurationText(fixed);
  const auto run = RunInterrupted(folder, {"--sim-state", folder.File("q.state"), "method", "leave_fixed_current_mode"},
                                  "", 1, false, "Returning field device to original output.\n");
  ASSERT_TRUE(run.raised) << run.out << run.err;
  const auto state = StateOf(folder.File("q.state"));
  ASSERT_TRUE(state.has_value());
  EXPECT_TRUE(LoopFixed(*state)) << "command 40 went out\n" << run.out << run.err;
  EXPECT_NE(run.out.find(kStillFixed), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("still trying"), std::string::npos) << run.out;
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  // Room for a sanitized build's exit with its leak check.
  EXPECT_LT(SecondsBetween(*run.raised, run.ended), 10.0) << run.out;
}

// The row of the list whose method and undo these are.
UndoRow RowOf(const std::string& method, const std::string& undo) {
  for (const UndoRow& row : UndoRows()) {
    if (row.method == method && row.undo == undo) return row;
  }
  ADD_FAILURE() << method << " (" << undo << ") is no row";
  return {};
}

// The loop test's 4 mA taken, its 20 mA refused and the undo's 40 unanswered: three Ctrl-Cs as the
// table's at the undo's first send end the run at once naming the loop, which the refused 20 mA
// did not take back.
TEST(UndoCtrlCAfterARefusedChange, TheLoopTakenBeforeStaysNamed) {
  const UndoRow row = RowOf("transmitter_loop_test", "leave_fixed_current_mode");
  TempFolder folder;
  // The warning, 4 mA, its note, 20 mA (refused), then blank answers.
  const auto run = RunInterrupted(folder,
                                  {"--sim-state", folder.File("q.state"), "--sim-fault", "refusal:40:1@2",
                                   "--sim-fault", "no-answer:40:always@3", "method", row.method},
                                  "\n0\n\n1\n\n\n\n\n", 3, false);
  EXPECT_EQ(EndedAtOnceDifferences(row, run), "") << run.out << run.err;
  const auto state = StateOf(folder.File("q.state"));
  ASSERT_TRUE(state.has_value());
  EXPECT_TRUE(LoopFixed(*state));
}

// The sensor calibration's calibrator put back and its factory trim's 145 unanswered: three
// Ctrl-Cs at the trim's undo end the run at once naming the user trim, not the calibrator, as the
// state file has them.
TEST(UndoCtrlCWithOneStatePutBack, OnlyTheStateLeftIsNamed) {
  const UndoRow row = RowOf("METHOD_Calibrate_Sensors", "METHOD_abort_sensor_1_trim_factory");
  const std::string fault = SilentFromTheUndo(row);
  ASSERT_FALSE(fault.empty());
  TempFolder folder;
  const auto run = RunInterrupted(
      folder, {"--sim-state", folder.File("q.state"), "--sim-fault", fault, "method", row.method}, row.script, 3, true);
  EXPECT_EQ(EndedAtOnceDifferences(row, run), "") << run.out << run.err;
  const auto at = run.err.find("dtmframe: stopped at once");
  ASSERT_NE(at, std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(kCalibratorMayBeOn, at), std::string::npos) << run.err;
  const auto state = StateOf(folder.File("q.state"));
  ASSERT_TRUE(state.has_value());
  EXPECT_TRUE(OnUserTrim1(*state));
  EXPECT_FALSE(CalibratorOn(*state));
}

// On a device that answers, a first Ctrl-C right after the change (it cancels the next prompt) and
// a second while the undo waits or its first step is out: the loop test's and the DAC trim's 1 s
// later, inside the undo's 3 s wait before its first 40; the simulations' 1 s later, while the
// return's read of write protection (15) is held 2 s; the calibrator's as soon as its undo's 181,
// held 2 s, reached the device. The undo goes on, its command reaches the device twice in all and
// the state is back; the run ends cancelled, not at once. An undo that sends until confirmed tells
// its time. Over HART-IP, which counts the commands.
TEST(UndoCtrlCInTheUndosFirstWait, TheUndoStillSends) {
  struct Row {
    const char* method;
    const char* undo;
    const char* told;        // what the told line says it still tries; nullptr: not told
    int held = -1;           // the command whose replies the server holds 2 s
    bool atTheUndo = false;  // the second Ctrl-C once the undo's command reached the device
  };
  constexpr const char* kLoop = "still trying to return the loop to automatic control, for up to ";
  const Row rows[] = {
      {"transmitter_loop_test", "leave_fixed_current_mode", kLoop},
      {"transmitter_dac_trim", "leave_fixed_current_mode", kLoop},
      {"METHOD_sensor_1_temperature", "return_to_normal_and_original_output_temperature_sensor_1",
       "still trying to end the simulation of Sensor 1 Temperature, for up to ", 15},
      {"METHOD_sensor_2_temperature", "return_to_normal_and_original_output_temperature_sensor_2",
       "still trying to end the simulation of Sensor 2 Temperature, for up to ", 15},
      {"METHOD_Calibrate_Sensors", "Abort_turn_off_calibrator_method", nullptr, 181, true},
  };
  constexpr int kHeldMs = 2000;
  for (const Row& entry : rows) {
    SCOPED_TRACE(entry.method);
    const UndoRow row = RowOf(entry.method, entry.undo);
    TempFolder folder;
    auto device = std::make_shared<SimulatedQ480>();
    HartIpTestServer server(device);
    if (entry.held >= 0) server.HoldReplies(entry.held, kHeldMs);
    server.StartThread();
    const auto undoReached = [&server, &row] {
      const auto seen = server.Counters().sendsByCommand;
      const auto found = seen.find(row.command);
      return found != seen.end() && found->second >= 2;
    };
    const auto run = RunInterrupted(
        folder, {"--hart-ip", "127.0.0.1:" + std::to_string(server.Port()), "method", entry.method}, row.script, 2,
        true, nullptr, "state-left-1", 1000, entry.atTheUndo ? std::function<bool()>(undoReached) : nullptr);
    server.StopThread();
    const std::string shown = run.out + run.err;
    EXPECT_EQ(run.told.has_value(), entry.told != nullptr) << shown;
    if (entry.told) {
      EXPECT_NE(run.out.find(entry.told), std::string::npos) << shown;
    }
    const auto sends = server.Counters().sendsByCommand;
    EXPECT_EQ(sends.count(row.command) ? sends.at(row.command) : 0, 2) << shown;
    EXPECT_FALSE(row.stateLeft(device->State().configuration)) << shown;
    EXPECT_EQ(run.exitCode, 1) << shown;
    EXPECT_EQ(run.err.find("stopped at once"), std::string::npos) << shown;
    EXPECT_NE(run.err.find("cancelled"), std::string::npos) << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(UndoRows, UndoCtrlCTable, ::testing::Range<std::size_t>(0, UndoRows().size()),
                         [](const auto& info) {
                           const auto row = UndoRows()[info.param];
                           std::string name = std::to_string(info.param) + "_" + row.method + "_" + row.undo;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace qv::testing
