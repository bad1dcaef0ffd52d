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
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/simdevice/SimFault.h"
#include "frame/simdevice/SimStateText.h"
#include "frame/tests/UndoRows.h"
#include "frame/tests/exitcodes/ProgramCells.h"
#include "frame/tests/exitcodes/SentCommands.h"
#include "frame/tests/exitcodes/undo/StateFile.h"
#include "frame/tests/exitcodes/undo/UndoCellRule.h"

namespace qv::testing {
namespace {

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

  struct Cell {
    const UndoRow* row;
    bool always;
    std::string state;
    std::string arguments;
  };
  // The row's cells: the fault once and always on each command, each with a state file of its own
  // that starts with stateText ("": none).
  void AddCells(std::vector<Cell>& cells, const UndoRow& row, const std::vector<int>& commands,
                const std::string& arguments, const std::string& stateText = {}) {
    for (const int command : commands) {
      for (const bool always : {false, true}) {
        const std::string state = folder.File("state-" + std::to_string(cells.size()));
        if (!stateText.empty()) std::ofstream(state) << stateText;
        cells.push_back({&row, always, state,
                         "--sim-state '" + state + "' --sim-fault " + GetParam() + ":" + std::to_string(command) +
                             (always ? ":always " : ":1 ") + arguments});
      }
    }
  }
  // Runs the cells; check says how one differs from the rule ("" not at all).
  void RunAndCheck(const std::vector<Cell>& cells,
                   const std::function<std::string(const Cell&, bool silentAlways, const ProgramRun&)>& check) {
    std::vector<std::string> arguments;
    for (const auto& cell : cells) arguments.push_back(cell.arguments);
    const auto runs = RunCells(dataSet, arguments);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const bool silentAlways = GetParam() == "no-answer" && cells[i].always;
      EXPECT_EQ(check(cells[i], silentAlways, runs[i]), "")
          << cells[i].arguments << " (" << cells[i].row->undo << ")\n"
          << runs[i].out << runs[i].err;
    }
  }

  TempFolder folder;
  std::string dataSet = folder.File("q.ds");
};

TEST_P(UndoFaultTable, EveryCommandOfAnUndoRowLeavesTheStateBackOrNamed) {
  const auto rows = UndoRows();
  std::vector<Cell> cells;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].realWaits) continue;
    const std::string arguments = Arguments(rows[r], r);
    const auto sent = SentByTheRow(rows[r], arguments);
    EXPECT_NE(std::find(sent.begin(), sent.end(), rows[r].command), sent.end())
        << rows[r].method << ": the clean run does not send " << rows[r].command;
    AddCells(cells, rows[r], sent, arguments);
  }
  RunAndCheck(cells, [](const Cell& cell, bool silentAlways, const ProgramRun& run) {
    return UndoDifferences(*cell.row, silentAlways, run, StateOf(cell.state));
  });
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
  const auto rows = UndoRows();
  std::vector<Cell> cells;
  std::set<std::string> undos;
  const std::string answers = folder.File("blank-answers");
  std::ofstream(answers) << kBlankAnswers;
  for (const auto& row : rows) {
    // A trim's undo waits as long on a busy device: left to the in-process table.
    if (row.realWaits || !undos.insert(row.undo).second) continue;
    const std::string arguments = "method " + std::string(row.undo) + " --answers '" + answers + "'";
    SimConfiguration changed = SimulatedQ480().State().configuration;
    MakeStateNamed(row.named, changed);
    AddCells(cells, row, SentByTheRow(row, arguments, row.undo), arguments, SimConfigurationText(changed));
  }
  RunAndCheck(cells, [](const Cell& cell, bool silentAlways, const ProgramRun& run) {
    const UndoRow alone{cell.row->undo, 0, cell.row->undo, {}, cell.row->stateLeft, cell.row->named};
    return UndoDifferences(alone, silentAlways, run, StateOf(cell.state)) + VerdictDifferences(run);
  });
}

// The return to normal, on its own from a state that simulates the sensor and at the end of the
// simulation: it reads nothing before its command 79, so a refused read cannot keep the 79 from
// going out; each ending names what happened, command 79's value by its label.
TEST(ReturnToNormal, SendsItsCommandUnreadAndEachEndingSaysWhatHappened) {
  TempFolder folder;
  const std::string dataSet = folder.File("q.ds");
  std::ofstream(dataSet).flush();
  const std::string answers = folder.File("blank-answers");
  std::ofstream(answers) << kBlankAnswers;
  const std::string simulation = folder.File("simulation-answers");
  std::ofstream(simulation) << "\n25\n\n" << kBlankAnswers;
  struct Case {
    bool alone;  // the return on its own, else at the end of the simulation
    const char* fault;
    int exitCode;
    bool stateBack;
    const char* said;  // on standard error
  };
  const Case cases[] = {
      {true, "refusal:9:1", 0, true, ""},
      {true, "refusal:1:always", 0, true, ""},
      {true, "refusal:79:always", 1, false,
       "the device refused the method (Sensor 1 Temp (sensor1_digital_value), command 79"},
      {true, "code-7:79:always", 1, false, "command 79: the device refused it: In write protect mode"},
      {true, "refusal:15:1", 1, false, "the device refused the method"},
      {true, "refusal:33:1", 0, true, "dtmframe: warning: command 33"},
      // Alone, a code the initial masks abort on (bit 4) ends it at its first try; one they do not is
      // shown and the next try is confirmed.
      {true, "code-16:79:1", 1, false, "Access restricted"},
      {true, "code-5:79:1", 0, true, "warning: command 79"},
      // The simulation's own command 79 reads the unit it carries with command 9; the return reads nothing.
      {false, "refusal:9:always@2", 0, true, ""},
      {false, "refusal:79:always@2", 1, false, "the device refused the method"},
      // The simulation's own 79 cut short: its values' errors are cleared by the return's 79.
      {false, "short-reply:79:1", 1, true,
       "the device refused the method (Sensor 1 Temp (sensor1_digital_value), command 79: the reply was cut short; "
       "the device may have taken the value)"},
      {false, "short-reply:79:1@2", 0, true,
       "warning: command 79 during the method (Sensor 1 Temp (sensor1_digital_value)): the reply was cut short; the "
       "device may have taken the value"},
  };
  const auto connect = CommandsSentByTheConnect(dataSet);
  for (const int sensor : {1, 2}) {
    const std::string number = std::to_string(sensor);
    const std::string undo = "return_to_normal_and_original_output_temperature_sensor_" + number;
    const std::string alone = "method " + undo + " --answers '" + answers + "'";
    const std::string inside = "method METHOD_sensor_" + number + "_temperature --answers '" + simulation + "'";
    const auto sent = CommandsSentBy(dataSet, alone);
    for (const int read : {1, 9}) {
      const auto before = connect.find(read);
      const auto found = sent.find(read);
      EXPECT_EQ(found == sent.end() ? 0 : found->second, before == connect.end() ? 0 : before->second)
          << alone << " reads with command " << read;
    }
    const std::size_t code = static_cast<std::size_t>(sensor + 1);
    std::vector<std::string> cells;
    std::vector<std::string> states;
    for (const auto& c : cases) {
      SimConfiguration changed = SimulatedQ480().State().configuration;
      if (c.alone) MakeStateNamed(sensor == 1 ? kStillSimulating1 : kStillSimulating2, changed);
      states.push_back(folder.File("state-" + std::to_string(states.size())));
      std::ofstream(states.back()) << SimConfigurationText(changed);
      cells.push_back("--sim-state '" + states.back() + "' --sim-fault " + c.fault + " " + (c.alone ? alone : inside));
    }
    const auto runs = RunCells(dataSet, cells);
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const auto& c = cases[i];
      std::string said = c.said;
      for (const std::string one : {"Sensor 1", "sensor1"}) {
        for (auto at = said.find(one); at != std::string::npos; at = said.find(one, at + 1)) {
          said[at + one.size() - 1] = number[0];
        }
      }
      const auto state = StateOf(states[i]);
      ASSERT_TRUE(state.has_value()) << cells[i];
      EXPECT_EQ(runs[i].exitCode, c.exitCode) << cells[i] << "\n" << runs[i].out << runs[i].err;
      EXPECT_EQ(!state->fixedVariables[code].has_value(), c.stateBack) << cells[i] << "\n" << runs[i].out;
      EXPECT_NE(runs[i].err.find(said), std::string::npos) << cells[i] << "\n" << runs[i].err;
    }
  }
}

// A response code the command does not define, which the method library reports as an error: on
// the change, on the undo inside its method (its last send in the clean run; the undo tries on,
// the error shown once) and on the undo run on its own, each with its own verdict, the state named
// wherever the device kept the change. The return to normal run on its own sets no response-code
// handling, and Calibrate Sensors and its calibrator-off undo never look 181's code up: such a code
// is a refusal there, with no error line. Leaving fixed current mode on its own ends at its first
// try that meets the code. An undo try that meets the code and a later try that
// confirms end with the error and no state line (the state is back). Code 99 on both roads, code 64
// (the other undefined code every command meets) on the simulated transmitter only: over HART-IP
// the same body meets the same reply, and each road's cell is a program run.
struct UndefinedCodeRoad {
  const char* code;
  bool hartIp;
};

class UndefinedResponseCode : public ::testing::TestWithParam<UndefinedCodeRoad> {};

TEST_P(UndefinedResponseCode, EveryUndoNamesTheStateLeftAndEachEndingHasItsVerdict) {
  const auto [code, hartIp] = GetParam();
  TempFolder folder;
  const std::string dataSet = folder.File("q.ds");
  std::ofstream(dataSet).flush();
  std::ofstream(folder.File("blank")) << kBlankAnswers;
  const auto connect = CommandsSentByTheConnect(dataSet);
  struct Cell {
    const UndoRow* row;
    std::string fault, arguments, verdict;
    bool changed;     // the device holds the change before the run (the undo on its own)
    bool errorShown;  // the library's error block, once
    bool stateBack;   // a later try confirmed: the state is back, no state line
    bool oneTry = false;  // the run ended at its first try, where a second would have been confirmed
  };
  std::vector<Cell> cells;
  std::set<std::string> alone;
  const auto rows = UndoRows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const UndoRow& row = rows[r];
    if (TrimsBeforeItsUndo(row)) continue;
    const std::string answers = folder.File("answers-" + std::to_string(r));
    std::ofstream(answers) << row.script;
    const std::string method = "method " + std::string(row.method) + " --answers '" + answers + "'";
    const auto sent = CommandsSentBy(dataSet, method);
    const auto before = connect.find(row.command);
    const auto found = sent.find(row.command);
    const std::uint64_t undoSend = (found == sent.end() ? 0 : found->second) -
                                   (before == connect.end() ? 0 : before->second);
    ASSERT_GE(undoSend, 2U) << method << " sends " << row.command << " once";
    const std::string fault = code + std::string(":") + std::to_string(row.command) + ":always";
    const bool notLookedUp = row.command == 181;
    const std::string inside = std::string(row.method) +
                               (notLookedUp ? ": the device refused the method" : ": the method ended with an error");
    cells.push_back({&row, fault, method, inside, false, !notLookedUp, false});
    cells.push_back({&row, fault + "@" + std::to_string(undoSend), method, inside, false, !notLookedUp, false});
    // A try the device answered with the code, the next one confirmed: the undos that retry.
    if (!UndoSendsOnce(row) && !hartIp && std::string(code) == "code-99") {
      cells.push_back({&row, code + std::string(":") + std::to_string(row.command) + ":1@" + std::to_string(undoSend),
                       method, std::string(row.method) + ": the method ended with an error", false, true, true});
    }
    if (!alone.insert(row.undo).second) continue;
    const bool refusalAlone = notLookedUp || row.command == 79;
    cells.push_back({&row, fault, "method " + std::string(row.undo) + " --answers '" + folder.File("blank") + "'",
                     std::string(row.undo) +
                         (refusalAlone ? ": the device refused the method" : ": the method ended with an error"),
                     true, !refusalAlone, false});
    // Leaving fixed current mode alone ends at the code's abort: no second try, the loop still fixed.
    if (row.command == 40 && std::string(code) == "code-99") {
      cells.push_back({&row, std::string(code) + ":40:1", cells.back().arguments,
                       std::string(row.undo) + ": the method ended with an error", true, true, false, true});
    }
  }
  ASSERT_FALSE(cells.empty());
  std::vector<std::optional<SimConfiguration>> states(cells.size());
  const auto runs = RunSideBySide(cells.size(), [&](std::size_t i) {
    const Cell& cell = cells[i];
    SimConfiguration start = SimulatedQ480().State().configuration;
    if (cell.changed) MakeStateNamed(cell.row->named, start);
    if (!hartIp) {
      const std::string file = folder.File("state-" + std::to_string(i));
      std::ofstream(file) << SimConfigurationText(start);
      const auto run = RunCell(dataSet, "--sim-state '" + file + "' --sim-fault " + cell.fault + " " + cell.arguments);
      states[i] = StateOf(file);
      return run;
    }
    auto device = std::make_shared<SimulatedQ480>();
    device->State().configuration = start;
    device->InjectFault(ParseSimFault(cell.fault));
    HartIpTestServer server(device);
    server.StartThread();
    const auto run = RunCell(dataSet, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " " + cell.arguments);
    server.StopThread();
    states[i] = device->State().configuration;
    return run;
  });
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto& cell = cells[i];
    const std::string said = runs[i].out + runs[i].err;
    SCOPED_TRACE(std::string(hartIp ? "over HART-IP: " : "") + cell.fault + " " + cell.arguments + "\n" + said);
    ASSERT_TRUE(states[i].has_value());
    EXPECT_EQ(runs[i].exitCode, 1);
    EXPECT_NE(runs[i].err.find("dtmframe: " + cell.verdict), std::string::npos);
    const bool kept = cell.row->stateLeft(*states[i]);
    if (cell.oneTry) {
      EXPECT_TRUE(kept) << "a second try went out";
    }
    if (cell.stateBack) {
      EXPECT_FALSE(kept);
      EXPECT_EQ(said.find(cell.row->named), std::string::npos);
    } else if (kept) {
      EXPECT_NE(said.find(cell.row->named), std::string::npos) << "the state remains unnamed";
    }
    std::size_t errors = 0;
    for (auto at = said.find("error: DTM Internal Error!"); at != std::string::npos;
         at = said.find("error: DTM Internal Error!", at + 1))
      ++errors;
    EXPECT_EQ(errors, cell.errorShown ? 1U : 0U);
  }
}

INSTANTIATE_TEST_SUITE_P(UndefinedCodes, UndefinedResponseCode,
                         ::testing::Values(UndefinedCodeRoad{"code-99", false}, UndefinedCodeRoad{"code-64", false},
                                           UndefinedCodeRoad{"code-99", true}),
                         [](const auto& info) {
                           return std::string(info.param.code).substr(5) +
                                  (info.param.hartIp ? "_HartIp" : "_Simulated");
                         });

INSTANTIATE_TEST_SUITE_P(UndoTable, UndoFaultTable, ::testing::ValuesIn(UndoFaultKinds()), [](const auto& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

}  // namespace
}  // namespace qv::testing
