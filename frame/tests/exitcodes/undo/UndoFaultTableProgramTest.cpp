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
#include <set>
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
  std::vector<int> SentByTheRow(const UndoRow& row, const std::string& arguments, const std::string& alone = {}) {
    static std::mutex mutex;
    static std::map<std::string, std::vector<int>> known;
    const std::lock_guard lock(mutex);
    const std::string key = alone.empty() ? std::string(row.method) + " " + row.undo : alone;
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

// Ten empty lines: the undo run on its own goes on at each of its messages.
constexpr const char* kBlankAnswers = "\n\n\n\n\n\n\n\n\n\n";

// The verdict of a run that ended 1 names a cancel only where the answers ran out.
std::string VerdictDifferences(const ProgramRun& run) {
  const bool answersEnded = run.out.find("no more answers") != std::string::npos;
  if (run.exitCode == 1 && !answersEnded && run.err.find("the method was cancelled") != std::string::npos) {
    return "cancelled, though no prompt was";
  }
  return "";
}

// Each undo run on its own, from a state file that holds the change it undoes: every fault kind,
// once and always, on every command its clean run sends after the connect.
TEST_P(UndoFaultTable, EveryCommandOfAnUndoRunOnItsOwnLeavesTheStateBackOrNamed) {
  const std::string& kind = GetParam();
  struct Cell {
    const UndoRow* row;
    bool always;
    std::string state;
    std::string arguments;
  };
  const auto rows = UndoRows();
  std::vector<Cell> cells;
  std::set<std::string> undos;
  const std::string answers = folder.File("blank-answers");
  std::ofstream(answers) << kBlankAnswers;
  for (const auto& row : rows) {
    if (!undos.insert(row.undo).second) continue;
    const std::string arguments = "method " + std::string(row.undo) + " --answers '" + answers + "'";
    SimConfiguration changed = SimulatedQ480().State().configuration;
    MakeStateNamed(row.named, changed);
    const std::string changedText = SimConfigurationText(changed);
    for (const int command : SentByTheRow(row, arguments, row.undo)) {
      for (const bool always : {false, true}) {
        const std::string state = folder.File("alone-state-" + std::to_string(cells.size()));
        std::ofstream(state) << changedText;
        cells.push_back({&row, always, state,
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
    const UndoRow alone{cells[i].row->undo, 0, cells[i].row->undo, {}, cells[i].row->stateLeft, cells[i].row->named};
    EXPECT_EQ(Differences(alone, silentAlways, runs[i], StateOf(cells[i].state)) + VerdictDifferences(runs[i]), "")
        << cells[i].arguments << "\n"
        << runs[i].out << runs[i].err;
  }
}

// The return to normal on its own, from a state that simulates the sensor: it reads nothing before
// its command 79, so a refused read cannot keep the 79 from going out; each ending names what
// happened.
TEST(ReturnToNormalOnItsOwn, SendsItsCommandUnreadAndEachEndingSaysWhatHappened) {
  TempFolder folder;
  const std::string dataSet = folder.File("q.ds");
  std::ofstream(dataSet).flush();
  const std::string answers = folder.File("blank-answers");
  std::ofstream(answers) << kBlankAnswers;
  struct Case {
    const char* fault;
    int exitCode;
    bool stateBack;
    const char* said;  // on standard error
  };
  const Case cases[] = {
      {"refusal:9:1", 0, true, ""},
      {"refusal:1:always", 0, true, ""},
      {"refusal:79:always", 1, false, "the device refused the method (Sensor 1 Temp (sensor1_digital_value), command 79"},
      {"code-7:79:always", 1, false, "the device refused the method"},
      {"refusal:15:1", 1, false, "the device refused the method"},
      {"refusal:33:1", 0, true, "dtmframe: warning: command 33"},
  };
  const auto connect = CommandsSentByTheConnect(dataSet);
  for (const auto* method : {"return_to_normal_and_original_output_temperature_sensor_1",
                             "return_to_normal_and_original_output_temperature_sensor_2"}) {
    const std::string arguments = "method " + std::string(method) + " --answers '" + answers + "'";
    const auto sent = CommandsSentBy(dataSet, arguments);
    for (const int read : {1, 9}) {
      const auto before = connect.find(read);
      const std::uint64_t atTheConnect = before == connect.end() ? 0 : before->second;
      const auto found = sent.find(read);
      EXPECT_EQ(found == sent.end() ? 0 : found->second, atTheConnect) << method << " reads with command " << read;
    }
    const std::size_t code = std::string(method).back() == '1' ? 2 : 3;
    std::vector<std::string> cells;
    std::vector<std::string> states;
    for (const auto& c : cases) {
      SimConfiguration changed = SimulatedQ480().State().configuration;
      MakeStateNamed(code == 2 ? kStillSimulating1 : kStillSimulating2, changed);
      states.push_back(folder.File("state-" + std::to_string(states.size())));
      std::ofstream(states.back()) << SimConfigurationText(changed);
      cells.push_back("--sim-state '" + states.back() + "' --sim-fault " + c.fault + " " + arguments);
    }
    const auto runs = RunCells(dataSet, cells);
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const auto& c = cases[i];
      std::string said = c.said;
      if (code == 3) {
        for (auto at = said.find("1 Temp"); at != std::string::npos; at = said.find("1 Temp")) said[at] = '2';
        for (auto at = said.find("sensor1"); at != std::string::npos; at = said.find("sensor1")) said[at + 6] = '2';
      }
      const auto state = StateOf(states[i]);
      ASSERT_TRUE(state.has_value()) << cells[i];
      EXPECT_EQ(runs[i].exitCode, c.exitCode) << cells[i] << "\n" << runs[i].out << runs[i].err;
      EXPECT_EQ(!state->fixedVariables[code].has_value(), c.stateBack) << cells[i] << "\n" << runs[i].out;
      EXPECT_NE(runs[i].err.find(said), std::string::npos) << cells[i] << "\n" << runs[i].err;
    }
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
