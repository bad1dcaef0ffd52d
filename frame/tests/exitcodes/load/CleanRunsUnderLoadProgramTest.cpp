// The clean runs of the exit-code table's paths, of every window the window table opens and of the
// loop test over the HART-IP test server, each a few times and a few at once, while busy threads
// keep every core twice over; once with each of Qt's event dispatchers. Beside the load a run takes
// a second or two: none may come near the DTM's 20 s synchronous time-out, time out a request, warn,
// send a request more often than a run that cannot lose one, or take its picture before each
// command of that run was answered as often as it was before the picture in every such run; what it
// prints is what it prints without the load.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frame/host/testing/FileTimes.h"
#include "frame/tests/WindowFaultCells.h"
#include "frame/tests/exitcodes/ExitCodeTablePaths.h"
#include "frame/tests/exitcodes/ProgramCells.h"
#include "frame/tests/exitcodes/SentCommands.h"

namespace qv::testing {
namespace {

using Clock = std::chrono::system_clock;

// Half the DTM's 20 s synchronous time-out: a run that waits it out is killed well before.
constexpr int kKilledAfterSeconds = 10;
constexpr int kLoadedRuns = 5;
// Clean runs without the load, side by side: their union is the reference of a cell.
constexpr int kReferenceRuns = 2;
// The loop test as a user answers it: the warning, 20 mA, its note, Exit and the notes after it.
constexpr const char* kLoopTestAsAUserAnswers = "\n1\n\n4\n\n\n\n";

struct Dispatcher {
  const char* name;
  const char* environment;
};
const Dispatcher kDispatchers[] = {{"Glib", ""}, {"QtOwn", "QT_NO_GLIB=1"}};

struct LoadCell {
  std::string name;
  std::string dataSet;
  std::string arguments;
  // The cell whose clean runs are this one's reference of commands: its own, or a run that cannot
  // lose a read (the layout window without a data set for the one with it).
  std::string reference;
  bool picture = false;  // writes DIR/g.png
};

// Keeps twice the cores busy until it goes; the threads only read the flag.
class BusyLoad {
public:
  BusyLoad() {
    const unsigned threads = 2 * std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < threads; ++i) {
      threads_.emplace_back([this] {
        volatile std::uint64_t spin = 0;
        while (!stop_.load(std::memory_order_relaxed)) spin = spin * 6364136223846793005u + 1;
      });
    }
  }
  ~BusyLoad() {
    stop_ = true;
    for (auto& thread : threads_) thread.join();
  }
  BusyLoad(const BusyLoad&) = delete;
  BusyLoad& operator=(const BusyLoad&) = delete;

private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

// A run, what the server saw, when its picture was written and standard output without the lines
// a run's timing and memory change, its folder named "DIR".
struct LoadRun {
  ServedRun served;
  std::optional<Clock::time_point> pictureAt;
  std::string out;
};

// Standard output as LoadRun keeps it.
std::string ComparableOutput(const std::string& out, const std::string& folder) {
  std::istringstream lines(out);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Opened in", 0) == 0 || line.rfind("Memory", 0) == 0) continue;
    for (auto at = line.find(folder); at != std::string::npos; at = line.find(folder, at + 3))
      line.replace(at, folder.size(), "DIR");
    kept += line + "\n";
  }
  return kept;
}

std::vector<LoadCell> LoadCells(const std::string& dataSet, const std::string& loopAnswers) {
  std::vector<LoadCell> cells;
  for (const TablePath& path : ExitCodeTablePaths()) {
    const std::string arguments = path.arguments;
    cells.push_back({path.name, PathDataSet(dataSet, path), arguments, path.name,
                     arguments.find("DIR/g.png") != std::string::npos});
  }
  const auto known = [&](const std::string& arguments) {
    return std::any_of(cells.begin(), cells.end(), [&](const LoadCell& cell) { return cell.arguments == arguments; });
  };
  for (const std::string& function : OnlineWindows()) {
    const std::string arguments = "gui --function " + function + " --screenshot DIR/g.png";
    if (!known(arguments)) cells.push_back({function + "Window", dataSet, arguments, function + "Window", true});
  }
  const std::string& layout = PathNamed("LayoutWindow").name;
  cells.push_back(
      {"LayoutWindowWithDataSet", dataSet, "gui DS --function layout --screenshot DIR/g.png", layout, true});
  cells.push_back(
      {"LoopTest", dataSet, "method transmitter_loop_test --answers '" + loopAnswers + "'", "LoopTest", false});
  return cells;
}

// Each command as often as the run that sent it most.
std::map<int, int> UnionOf(const std::vector<const LoadRun*>& runs) {
  std::map<int, int> most;
  for (const LoadRun* run : runs)
    for (const auto& [command, count] : run->served.seen.sendsByCommand) most[command] = std::max(most[command], count);
  return most;
}

std::string CommandList(const std::map<int, int>& counts) {
  std::string text;
  for (const auto& [command, count] : counts) text += " " + std::to_string(command) + "x" + std::to_string(count);
  return text;
}

// A run's answers to each command before its picture was written (every one in a run without a
// picture).
std::map<int, int> AnswersBeforeThePicture(const LoadRun& run) {
  std::map<int, int> answers;
  for (const auto& [command, times] : run.served.seen.answersAtByCommand) {
    answers[command] = static_cast<int>(
        run.pictureAt ? std::count_if(times.begin(), times.end(),
                                      [&](Clock::time_point at) { return at <= *run.pictureAt + FileTimeGrain(); })
                      : times.size());
  }
  return answers;
}

// Each command the runs sent, as often answered before the picture as in the run that had the
// fewest answers to it before its own picture, and once at the least.
std::map<int, int> FewestAnswersBeforeThePicture(const std::vector<const LoadRun*>& runs) {
  std::map<int, int> fewest;
  for (const auto& [command, count] : UnionOf(runs)) fewest[command] = count;
  for (const LoadRun* run : runs) {
    const std::map<int, int> answers = AnswersBeforeThePicture(*run);
    for (auto& [command, count] : fewest) {
      const auto answered = answers.find(command);
      count = std::min(count, answered == answers.end() ? 0 : answered->second);
    }
  }
  for (auto& [command, count] : fewest) count = std::max(count, 1);
  return fewest;
}

// How a loaded run differs from its reference, "" not at all.
std::string LoadedRunDifferences(const LoadCell& cell, const LoadRun& run, const std::map<int, int>& reference,
                                 const std::map<int, int>& answersNeeded, const std::string& referenceOut) {
  const ProgramRun& program = run.served.run;
  if (KilledByTheTimeOut(program)) return "killed at " + std::to_string(kKilledAfterSeconds) + " s; ";
  std::string differs;
  if (program.exitCode != 0) differs += "exit " + std::to_string(program.exitCode) + "; ";
  if (program.err.find("timed out") != std::string::npos) differs += "a \"timed out\" line; ";
  if (HostLines(program.err, "dtmframe: warning: ") > 0) differs += "a warning; ";
  const auto& seen = run.served.seen;
  for (const auto& [command, count] : seen.sendsByCommand) {
    const auto allowed = reference.find(command);
    const int most = allowed == reference.end() ? 0 : allowed->second;
    if (count > most) {
      differs += "command " + std::to_string(command) + " sent " + std::to_string(count) + " times, not at most " +
                 std::to_string(most) + "; ";
    }
  }
  if (cell.picture && !run.pictureAt) differs += "no picture; ";
  const std::map<int, int> answered = AnswersBeforeThePicture(run);
  for (const auto& [command, needed] : answersNeeded) {
    const auto found = answered.find(command);
    const int before = found == answered.end() ? 0 : found->second;
    if (before >= needed) continue;
    const auto all = seen.answersAtByCommand.find(command);
    const std::size_t after = (all == seen.answersAtByCommand.end() ? 0 : all->second.size()) - before;
    if (before == 0 && after == 0) {
      differs += "command " + std::to_string(command) +
                 (seen.sendsByCommand.count(command) ? " not answered; " : " not sent; ");
    } else {
      differs += "command " + std::to_string(command) + " answered " + std::to_string(before) +
                 " times before the picture, not at least " + std::to_string(needed) + " (" + std::to_string(after) +
                 " after it); ";
    }
  }
  if (run.out != referenceOut) differs += "standard output differs from the run without the load; ";
  return differs;
}

class CleanRunsUnderLoad : public ::testing::TestWithParam<Dispatcher> {};

TEST_P(CleanRunsUnderLoad, EveryRunEndsInTimeWithWhatItsReferenceSentAnsweredAndNothingSentMoreOften) {
  const TempFolder shared;
  const std::string dataSet = shared.File("u.ds");
  const ProgramRun upload = RunDtmframe(shared, "upload -o '" + dataSet + "'");
  ASSERT_EQ(upload.exitCode, 0) << upload.err;
  const std::string loopAnswers = shared.File("loop-answers");
  std::ofstream(loopAnswers) << kLoopTestAsAUserAnswers;
  const std::vector<LoadCell> cells = LoadCells(dataSet, loopAnswers);

  const RunSetting setting{kKilledAfterSeconds, GetParam().environment};
  const auto runAll = [&](int times) {
    std::vector<LoadRun> runs(cells.size() * static_cast<std::size_t>(times));
    RunSideBySide(runs.size(), [&](std::size_t i) {
      const LoadCell& cell = cells[i % cells.size()];
      LoadRun& run = runs[i];
      std::string folder;
      run.served = RunOverTheTestServer(cell.dataSet, cell.arguments, setting, [&](const TempFolder& own) {
        run.pictureAt = FileWrittenAt(own.File("g.png"));
        folder = own.Path().string();
      });
      run.out = ComparableOutput(run.served.run.out, folder);
      return run.served.run;
    });
    return runs;
  };
  const auto ofCell = [&](const std::vector<LoadRun>& runs, const std::string& name) {
    std::vector<const LoadRun*> found;
    for (std::size_t i = 0; i < runs.size(); ++i)
      if (cells[i % cells.size()].name == name) found.push_back(&runs[i]);
    return found;
  };

  const std::vector<LoadRun> clean = runAll(kReferenceRuns);
  for (std::size_t i = 0; i < clean.size(); ++i) {
    const ProgramRun& run = clean[i].served.run;
    ASSERT_EQ(run.exitCode, 0) << cells[i % cells.size()].name << " without the load"
                               << (KilledByTheTimeOut(run) ? ", killed at the time-out" : "") << "\n"
                               << run.out << run.err;
  }
  std::vector<LoadRun> loaded;
  {
    const BusyLoad load;
    loaded = runAll(kLoadedRuns);
  }

  for (std::size_t c = 0; c < cells.size(); ++c) {
    const LoadCell& cell = cells[c];
    const std::vector<const LoadRun*> references = ofCell(clean, cell.reference);
    const std::map<int, int> reference = UnionOf(references);
    const std::map<int, int> answersNeeded = FewestAnswersBeforeThePicture(references);
    const std::string& referenceOut = clean[c].out;
    for (std::size_t i = c, n = 1; i < loaded.size(); i += cells.size(), ++n) {
      const LoadRun& run = loaded[i];
      const std::string differs = LoadedRunDifferences(cell, run, reference, answersNeeded, referenceOut);
      EXPECT_EQ(differs, "") << cell.name << " under the load, run " << n << " of " << kLoadedRuns << " ("
                             << GetParam().name << "): dtmframe " << cell.arguments << "\nreference sent"
                             << CommandList(reference) << "\nsent" << CommandList(run.served.seen.sendsByCommand)
                             << "\nanswers needed before the picture" << CommandList(answersNeeded) << "\n"
                             << run.served.run.out << run.served.run.err;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Dispatchers, CleanRunsUnderLoad, ::testing::ValuesIn(kDispatchers),
                         [](const ::testing::TestParamInfo<Dispatcher>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::testing
