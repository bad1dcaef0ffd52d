// Ctrl-C while an undo sends to a device that stopped answering at the undo's own command, its
// answers held open: every row of the registered undos, one, two and three Ctrl-Cs. The first
// comes once the console sees the undo send (the program raises it there); an undo that sends until
// the device confirms it tells at once how long it may still take, and ends within that time; a
// second stops the tries, the state that may remain is named and the run exits 3; a third ends
// the run at once. The state file is written on every way out.

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frame/tests/UndoRows.h"
#include "frame/tests/exitcodes/SentCommands.h"
#include "frame/tests/exitcodes/undo/StateFile.h"
#include "frame/host/testing/DtmframeRun.h"

namespace qv::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTold = "(Ctrl-C: ";
constexpr const char* kToldEnd = "; Ctrl-C again stops now)\n";
constexpr const char* kStopped = "(Ctrl-C again: stopped trying to ";
// Longest a run may take in all before it counts as hanging (ms).
constexpr int kLongestRunMs = 90000;
// A run whose undo sends once ends within this (s), with room for a sanitized build on a loaded
// machine; one that sends until confirmed takes ten tries of about 5 s against a silent device.
constexpr double kOneTrySeconds = 25.0;

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// One run: the program with the row's answers on a pipe kept open, its output read as it comes;
// once the undo's tries were told, Ctrl-C again as often as the cell asks, each after the line
// that answers the one before.
struct InterruptedRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  std::optional<Clock::time_point> told;      // the first Ctrl-C was told
  std::optional<Clock::time_point> lastSent;  // the cell's last Ctrl-C went out
  Clock::time_point started;
  Clock::time_point ended;
  int announcedSeconds = -1;
};

InterruptedRun RunInterrupted(const TempFolder& folder, const std::vector<std::string>& arguments,
                              const std::string& answers, int interrupts) {
  InterruptedRun result;
  int outPipe[2], inPipe[2];
  // Closed on exec: a run forked beside this one must not hold this run's pipes open.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(inPipe, O_CLOEXEC) != 0) return result;
  std::vector<std::string> words = {"dtmframe", "--hive", folder.File("registry.reg")};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string errFile = folder.File("err.txt");
  const pid_t child = fork();
  if (child == 0) {
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(inPipe[0], STDIN_FILENO);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(err, STDERR_FILENO);
    for (const int end : {outPipe[0], outPipe[1], inPipe[0], inPipe[1], err}) close(end);
    setenv("QV_TEST_CTRL_C_AT", "undo", 1);
    execv(QV_DTMFRAME_PATH, argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(inPipe[0]);
  // The answers go in, and the pipe stays open until the run has ended.
  const ssize_t written = write(inPipe[1], answers.data(), answers.size());
  EXPECT_EQ(written, static_cast<ssize_t>(answers.size()));
  const auto start = Clock::now();
  result.started = start;
  int sent = 1;  // the first, raised by the program
  for (;;) {
    const int leftMs = kLongestRunMs - static_cast<int>(SecondsBetween(start, Clock::now()) * 1000);
    pollfd readable{outPipe[0], POLLIN, 0};
    char buffer[512];
    if (leftMs <= 0 || poll(&readable, 1, leftMs) <= 0) {
      kill(child, SIGKILL);
      break;
    }
    const ssize_t got = read(outPipe[0], buffer, sizeof buffer);
    if (got <= 0) break;
    result.out.append(buffer, static_cast<std::size_t>(got));
    if (!result.told) {
      const auto at = result.out.find(kTold);
      if (at != std::string::npos && result.out.find(kToldEnd, at) != std::string::npos) {
        result.told = Clock::now();
        const auto upTo = result.out.find("for up to ", at);
        if (upTo != std::string::npos) result.announcedSeconds = std::atoi(result.out.c_str() + upTo + 10);
      }
    }
    const bool answered = sent == 1 ? result.told.has_value() : result.out.find(kStopped) != std::string::npos;
    if (sent < interrupts && answered) {
      kill(child, SIGINT);
      ++sent;
      result.lastSent = Clock::now();
    }
  }
  close(outPipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.ended = Clock::now();
  close(inPipe[1]);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.err = ReadFile(errFile);
  return result;
}

// How a cell differs from the rule, "" not at all.
std::string Differences(const UndoRow& row, int interrupts, const InterruptedRun& run,
                        const std::optional<SimConfiguration>& state) {
  // The change was made in this run and the device never took the undo: only a written file holds it.
  if (!state || !row.stateLeft(*state)) return "the state file was not written";
  if (!run.told) {
    // An undo that sends once is not told: its one try ends the run as the device is lost.
    if (SecondsBetween(run.started, run.ended) > kOneTrySeconds) return "no try told, and the undo went on";
    if (run.out.find(row.named) == std::string::npos) return "no try told, and the state remains unnamed";
    return run.exitCode == 3 ? "" : "no try told, exit " + std::to_string(run.exitCode);
  }
  if (interrupts == 1) {
    const double took = SecondsBetween(*run.told, run.ended);
    if (took > run.announcedSeconds) {
      return "told " + std::to_string(run.announcedSeconds) + " s, took " + std::to_string(took) + " s";
    }
  }
  if (interrupts <= 2) {
    if (run.out.find(row.named) == std::string::npos) return "the state remains unnamed";
    if (run.exitCode != 3) return "exit " + std::to_string(run.exitCode);
  }
  if (interrupts == 2 && run.out.find(kStopped) == std::string::npos) return "the tries were not stopped";
  if (interrupts == 3) {
    if (run.exitCode != 1 || run.err.find("stopped at once") == std::string::npos) return "not ended at once";
    if (!run.lastSent || SecondsBetween(*run.lastSent, run.ended) > 1.0) return "ended late after the third";
  }
  return "";
}

class UndoCtrlCTable : public ::testing::TestWithParam<std::size_t> {};

TEST_P(UndoCtrlCTable, CtrlCWhileTheUndoSendsToASilentDevice) {
  const auto rows = UndoRows();
  const UndoRow& row = rows[GetParam()];
  if (row.realWaits) GTEST_SKIP() << "the trim's waits outlast a program run";
  TempFolder folder;
  const std::string dataSet = folder.File("q.ds");
  std::ofstream(dataSet).flush();
  const std::string answers = folder.File("answers");
  std::ofstream(answers) << row.script;
  // The undo's own command is the last the clean run sends of it.
  const auto sent = CommandsSentBy(dataSet, "method " + std::string(row.method) + " --answers '" + answers + "'");
  const auto undoSend = sent.find(row.command);
  ASSERT_NE(undoSend, sent.end()) << row.method << " does not send " << row.command;
  const std::string fault =
      "no-answer:" + std::to_string(row.command) + ":always@" + std::to_string(undoSend->second);
  std::vector<std::future<InterruptedRun>> runs;
  std::vector<std::unique_ptr<TempFolder>> folders;
  for (const int interrupts : {1, 2, 3}) {
    folders.push_back(std::make_unique<TempFolder>());
    const TempFolder& own = *folders.back();
    runs.push_back(std::async(std::launch::async, [&own, &row, fault, interrupts] {
      return RunInterrupted(own, {"--sim-state", own.File("q.state"), "--sim-fault", fault, "method", row.method},
                            row.script, interrupts);
    }));
  }
  for (int interrupts = 1; interrupts <= 3; ++interrupts) {
    const auto run = runs[static_cast<std::size_t>(interrupts - 1)].get();
    const TempFolder& own = *folders[static_cast<std::size_t>(interrupts - 1)];
    EXPECT_EQ(Differences(row, interrupts, run, StateOf(own.File("q.state"))), "")
        << row.method << " (" << row.undo << "), " << fault << ", " << interrupts << " Ctrl-C\n"
        << run.out << run.err;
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
