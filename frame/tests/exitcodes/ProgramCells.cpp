/*
 * Gives each cell a temporary folder with its own data set and answer files, puts that folder's
 * paths into the arguments and runs the program there. RunCells and RunTwiceOnOneFile hand their
 * cells to RunSideBySide, whose workers share one counter and store each result under its own
 * index. A cell's folder lasts only as long as its TempFolder object, so whatever is wanted from
 * it must be read before the cell's function returns.
 */
#include "frame/tests/exitcodes/ProgramCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <utility>

namespace qv::testing {

namespace {

constexpr std::size_t kAtOnce = 12;

// A cell's folder: its copy of the data set and the methods' answers.
void PrepareCellFolder(const TempFolder& own, const std::string& dataSet) {
  std::filesystem::copy_file(dataSet, own.File("q.ds"));
  std::ofstream(own.File("answers")) << kLoopTestAnswers;
  std::ofstream(own.File("sensor-answers")) << kSensorTypeAnswers;
}

ProgramRun RunInCellFolder(const TempFolder& own, std::string arguments, const RunSetting& setting = {}) {
  return RunDtmframe(
      own, WithMarksReplaced(std::move(arguments), {{"DS", own.File("q.ds")}, {"DIR", own.Path().string()}}, true),
      setting);
}

}  // namespace

ProgramRun RunCell(const std::string& dataSet, const std::string& arguments, const RunSetting& setting,
                   const std::function<void(const TempFolder&)>& look) {
  TempFolder own;
  PrepareCellFolder(own, dataSet);
  const ProgramRun run = RunInCellFolder(own, arguments, setting);
  if (look) look(own);
  return run;
}

std::string WithMarksReplaced(std::string arguments, const std::vector<std::pair<std::string, std::string>>& marks,
                              bool quote) {
  for (const auto& [mark, value] : marks) {
    // Only the value is quoted: DIR/new.ds becomes '/c'/new.ds, which a shell joins into one word.
    const std::string replacement = quote ? "'" + value + "'" : value;
    for (auto at = arguments.find(mark); at != std::string::npos;) {
      const auto end = at + mark.size();
      const bool word = (at == 0 || arguments[at - 1] == ' ') &&
                        (end == arguments.size() || arguments[end] == ' ' || arguments[end] == '/');
      if (word) arguments.replace(at, mark.size(), replacement);
      // The search resumes behind the inserted value, else a value holding its own mark could be
      // replaced without end. Later marks do search the values put in earlier, so the order of
      // marks can matter.
      at = arguments.find(mark, word ? at + replacement.size() : end);
    }
  }
  return arguments;
}

int HostLines(const std::string& err, const std::string& start) {
  int lines = 0;
  for (std::size_t at = err.find(start); at != std::string::npos; at = err.find(start, at + 1)) {
    if (at == 0 || err[at - 1] == '\n') ++lines;
  }
  return lines;
}

std::vector<std::string> ListedMethods(const TempFolder& folder) {
  const auto run = RunDtmframe(folder, "method --list </dev/null");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> names;
  std::istringstream stream(run.out);
  for (std::string line; std::getline(stream, line);) {
    // Without a blank, find gives npos and substr keeps the whole line.
    if (!line.empty()) names.push_back(line.substr(0, line.find(' ')));
  }
  return names;
}

std::vector<ProgramRun> RunSideBySide(std::size_t count, const std::function<ProgramRun(std::size_t)>& run) {
  // A few workers, each taking the next run as it ends one: a long run holds up no other.
  std::vector<ProgramRun> results(count);
  std::atomic<std::size_t> next{0};
  std::vector<std::future<void>> workers;
  for (std::size_t w = 0; w < std::min(count, kAtOnce); ++w) {
    workers.push_back(std::async(std::launch::async, [&] {
      // next++ hands each index to one worker, so the writes to results need no lock; run itself
      // must bear being called from several threads at once.
      for (std::size_t i = next++; i < count; i = next++) results[i] = run(i);
    }));
  }
  // get also rethrows what a run threw. The remaining futures then wait for their threads as
  // workers is destroyed, which comes before next and results go.
  for (auto& worker : workers) worker.get();
  return results;
}

std::vector<TwoRuns> RunTwiceOnOneFile(const std::string& dataSet,
                                       const std::vector<std::pair<std::string, std::string>>& arguments) {
  std::vector<TwoRuns> runs(arguments.size());
  RunSideBySide(arguments.size(), [&](std::size_t i) {
    TempFolder own;
    PrepareCellFolder(own, dataSet);
    const std::string state = "--sim-state DIR/s.state ";
    auto& run = runs[i];
    run.first = RunInCellFolder(own, state + arguments[i].first);
    run.shown = RunInCellFolder(own, "show DS");
    run.compared = RunInCellFolder(own, state + "compare DS");
    // The order matters: this run starts from the file and the transmitter state that the runs
    // before it left.
    run.second = RunInCellFolder(own, state + arguments[i].second);
    // Only satisfies RunSideBySide's signature; the four results are already in runs.
    return run.first;
  });
  return runs;
}

std::vector<ProgramRun> RunCells(const std::string& dataSet, const std::vector<std::string>& arguments,
                                 const std::string& prefix) {
  // prefix is joined as it stands, so it must bring its own trailing blank.
  return RunSideBySide(arguments.size(), [&](std::size_t i) { return RunCell(dataSet, prefix + arguments[i]); });
}

}  // namespace qv::testing
