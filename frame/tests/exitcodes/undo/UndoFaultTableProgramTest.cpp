// The undo table: every method that changes the device's state and registers its undo (a row of
// the registered undos), run as the program with every fault kind, once and always, on every
// command its clean run sends after the connect (the simulated transmitter's counts); the rows of a
// trim's long waits are left to the in-process table, which runs on virtual time. The run
// keeps the device's state in a file, read back afterwards: the state is back, or the run names the
// state that may remain and exits 1 (3 for a device that stopped answering), never 0. A test a
// fault kind, so that the cells spread over the program's shards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frame/simdevice/SimStateText.h"
#include "frame/tests/UndoRows.h"
#include "frame/tests/exitcodes/ProgramCells.h"
#include "frame/tests/exitcodes/SentCommands.h"

namespace qv::testing {
namespace {

// The device's configuration as the run left it in its state file.
std::optional<SimConfiguration> StateOf(const std::string& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  SimConfiguration configuration;
  ReadSimConfigurationText(text.str(), configuration);
  return configuration;
}

// How a cell differs from the rule, "" not at all.
std::string Differences(const UndoRow& row, bool silentAlways, const ProgramRun& run,
                        const std::optional<SimConfiguration>& state) {
  if (!state) return "no state file";
  const bool named = run.out.find(row.named) != std::string::npos;
  const bool kept =
      row.keptWhenCompleted && (run.exitCode == 0 || run.out.find(kWentOnWithoutTheCalibrator) != std::string::npos);
  if (row.stateLeft(*state) && !named && !kept) return "the state remains unnamed";
  if (run.exitCode != 0 && run.exitCode != 1 && run.exitCode != 3) return "exit " + std::to_string(run.exitCode);
  if (named && run.exitCode == 0) return "named, but exit 0";
  if (named && silentAlways && run.exitCode != 3) return "named with the device silent, but exit 1";
  return "";
}

class UndoFaultTable : public ::testing::TestWithParam<std::string> {
protected:
  void SetUp() override { std::ofstream empty(dataSet); }

  std::string Arguments(const UndoRow& row, std::size_t index) {
    const std::string answers = folder.File("answers-" + std::to_string(index));
    std::ofstream(answers) << row.script;
    return "method " + std::string(row.method) + " --answers '" + answers + "'";
  }

  // The commands a row's clean run sends after the connect, counted once a program run.
  std::vector<int> SentByTheRow(const UndoRow& row, const std::string& arguments) {
    static std::mutex mutex;
    static std::map<std::string, std::vector<int>> known;
    const std::lock_guard lock(mutex);
    const std::string key = std::string(row.method) + " " + row.undo;
    if (const auto found = known.find(key); found != known.end()) return found->second;
    static const auto connect = CommandsSentByTheConnect(dataSet);
    std::vector<int> commands;
    for (const auto& [command, count] : CommandsSentBy(dataSet, arguments)) {
      const auto before = connect.find(command);
      if (before == connect.end() || count > before->second) commands.push_back(command);
    }
    return known.emplace(key, commands).first->second;
  }

  TempFolder folder;
  std::string dataSet = folder.File("q.ds");
};

TEST_P(UndoFaultTable, EveryCommandOfAnUndoRowLeavesTheStateBackOrNamed) {
  const std::string& kind = GetParam();
  struct Cell {
    const UndoRow* row;
    bool always;
    std::string state;
    std::string arguments;
  };
  const auto rows = UndoRows();
  std::vector<Cell> cells;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].realWaits) continue;
    const std::string arguments = Arguments(rows[r], r);
    const auto sent = SentByTheRow(rows[r], arguments);
    EXPECT_NE(std::find(sent.begin(), sent.end(), rows[r].command), sent.end())
        << rows[r].method << ": the clean run does not send " << rows[r].command;
    for (const int command : sent) {
      for (const bool always : {false, true}) {
        const std::string state = folder.File("state-" + std::to_string(cells.size()));
        cells.push_back({&rows[r], always, state,
                         "--sim-state '" + state + "' --sim-fault " + kind + ":" + std::to_string(command) +
                             (always ? ":always " : ":1 ") + arguments});
      }
    }
  }
  std::vector<std::string> arguments;
  for (const auto& cell : cells) arguments.push_back(cell.arguments);
  const auto runs = RunCells(dataSet, arguments);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const bool silentAlways = kind == "no-answer" && cells[i].always;
    EXPECT_EQ(Differences(*cells[i].row, silentAlways, runs[i], StateOf(cells[i].state)), "")
        << cells[i].arguments << " (" << cells[i].row->undo << ")\n"
        << runs[i].out << runs[i].err;
  }
}

INSTANTIATE_TEST_SUITE_P(UndoTable, UndoFaultTable, ::testing::ValuesIn(UndoFaultKinds()), [](const auto& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

}  // namespace
}  // namespace qv::testing
