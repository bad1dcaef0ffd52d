// The exit-code table with rows taken from what each path sends: a clean run of the path against
// a fresh simulated transmitter counts its commands, and every fault kind on every one of them
// (and on the identity check's command 0) is a cell, expected by docs/reference.md's rule as ExpectCell
// states it. A test a path and a fault kind, so that the cells spread over the program's shards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "frame/host/common/HostCommandLine.h"
#include "frame/simdevice/testing/OfferedFaultKinds.h"
#include "frame/tests/ComparedRows.h"
#include "frame/tests/exitcodes/CauseText.h"
#include "frame/tests/exitcodes/ExitCodeTablePaths.h"
#include "frame/tests/exitcodes/ExpectedCell.h"
#include "frame/tests/exitcodes/ProgramCells.h"
#include "frame/tests/exitcodes/SentCommands.h"

namespace qv::testing {
namespace {

// The kinds left out of the table, with their reason: the wrong identity is presented to
// whatever command is asked, so that the connect refuses the device before any command of a
// path's work (ExitCodeTable and the window table hold its cells).
const std::set<std::string> kOnlyTheConnectMeets = {"wrong-identity"};

// The once-only rows: a device busy once (32 or 36) is asked again, a delayed result lost once
// (35) is sent again.
const std::set<std::string> kOnceOnly = {"busy", "code-35", "code-36"};

// Every kind --sim-fault offers on every reply of its command, then the once-only rows.
std::vector<FaultKind> FaultRows() {
  std::vector<FaultKind> rows;
  for (const auto& kind : OfferedFaultKinds())
    if (!kOnlyTheConnectMeets.count(kind)) rows.push_back({kind, "always"});
  for (const auto& kind : kOnceOnly) rows.push_back({kind, "1"});
  return rows;
}

class GeneratedTable : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(RunDtmframe(folder, "upload -o '" + dataSet + "'").exitCode, 0); }

  std::map<int, std::uint64_t> Sent(const TablePath& path) { return CleanRunOf(dataSet, path); }
  TableCommands Commands() { return TableCommandsOf(dataSet); }

  std::set<int> LayoutReads() { return LayoutWindowReads(dataSet); }

  TempFolder folder;
  std::string dataSet = folder.File("q.ds");
};

class GeneratedExitCodeTable : public GeneratedTable,
                               public ::testing::WithParamInterface<std::tuple<TablePath, FaultKind>> {};

TEST_P(GeneratedExitCodeTable, EveryCommandThePathSendsEndsByTheRule) {
  const auto& [path, fault] = GetParam();
  const auto sent = Sent(path);
  ASSERT_TRUE(sent.count(0)) << "the clean run sent nothing";
  TableCommands commands = Commands();
  if (std::string(path.name) == "LayoutWindow") commands.layoutReads = LayoutReads();
  struct Cell {
    int command;
    int send;
    std::string arguments;
  };
  std::vector<Cell> cells;
  const auto option = [&](int command, int send) {
    return "--sim-fault " + fault.kind + ":" + std::to_string(command) + ":" + fault.count +
           (send > 1 ? "@" + std::to_string(send) : std::string()) + " " + path.arguments;
  };
  // A device silent once is silent at each send in turn: every send the work makes is tried again.
  const bool everySend = fault.kind == "no-answer" && fault.count == "1";
  for (const auto& [command, count] : sent) {
    cells.push_back({command, 1, option(command, 1)});
    // Command 0 at each of its sends: the channel's, the identity check's, and any the work sends.
    for (int send = 2; (command == 0 || everySend) && send <= static_cast<int>(count); ++send)
      cells.push_back({command, send, option(command, send)});
  }
  const std::string pathDataSet = PathDataSet(dataSet, path);
  if (path.changes.empty()) {
    std::vector<std::string> arguments;
    for (const auto& cell : cells) arguments.push_back(cell.arguments);
    const auto runs = RunCells(pathDataSet, arguments);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const std::string differences =
          CellDifferences(ExpectCell(path, cells[i].command, cells[i].send, fault, commands), runs[i]);
      EXPECT_EQ(differences, "") << cells[i].arguments << "\n" << runs[i].err;
    }
    return;
  }
  // A path that writes changes: each cell on a fresh transmitter kept in a state file, its line
  // checked against what the device took and what stays marked, then the same file downloaded
  // again without the fault.
  std::vector<std::pair<std::string, std::string>> twice;
  for (const auto& cell : cells) twice.push_back({cell.arguments, path.arguments});
  const auto runs = RunTwiceOnOneFile(pathDataSet, twice);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string differences =
        CellDifferences(ExpectCell(path, cells[i].command, cells[i].send, fault, commands), runs[i].first) +
        StoppedDownloadDifferences(runs[i], AssignedNames(path.changes));
    EXPECT_EQ(differences, "") << cells[i].arguments << "\n"
                               << runs[i].first.err << "show:\n" << runs[i].shown.out << "compare:\n"
                               << runs[i].compared.out << "again:\n" << runs[i].second.err;
  }
}

// A write the device refuses again fails the second download too: the value stays marked.
TEST_F(GeneratedTable, ADownloadRefusedTwiceEndsOneBothTimes) {
  const TablePath& download = PathNamed("Download");
  const std::string refused = "--sim-fault refusal:18:always " + download.arguments;
  const auto runs = RunTwiceOnOneFile(PathDataSet(dataSet, download), {{refused, refused}});
  EXPECT_EQ(runs[0].first.exitCode, 1) << runs[0].first.err;
  EXPECT_EQ(runs[0].second.exitCode, 1) << runs[0].second.err;
  EXPECT_NE(runs[0].second.err.find("dtmframe: the download failed: Tag (tag), command 18: the device refused it"),
            std::string::npos)
      << runs[0].second.err;
  EXPECT_NE(runs[0].shown.out.find("(changed)"), std::string::npos) << runs[0].shown.out;
}

const std::vector<TablePath>& OtherPvDownloadPaths();

// The paths whose jobs try a device that did not answer again: a device silent once is no fault
// there but at a send nobody makes again. The download's over the other PVs read what the PV of
// sensor 1 does not: the values by 9, the limits by 14.
std::vector<TablePath> PathsThatTryAgain() {
  std::vector<TablePath> paths = {PathNamed("Upload"), PathNamed("Download")};
  paths.insert(paths.end(), OtherPvDownloadPaths().begin(), OtherPvDownloadPaths().end());
  return paths;
}

std::string CellName(const TablePath& path, const FaultKind& fault) {
  std::string name = std::string(path.name) + "_" + fault.kind + "_" + fault.count;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(ExitCodeTable, GeneratedExitCodeTable,
                         ::testing::Combine(::testing::ValuesIn(ExitCodeTablePaths()), ::testing::ValuesIn(FaultRows())),
                         [](const auto& info) { return CellName(std::get<0>(info.param), std::get<1>(info.param)); });

INSTANTIATE_TEST_SUITE_P(SilentOnce, GeneratedExitCodeTable,
                         ::testing::Combine(::testing::ValuesIn(PathsThatTryAgain()),
                                            ::testing::Values(FaultKind{"no-answer", "1"})),
                         [](const auto& info) { return CellName(std::get<0>(info.param), std::get<1>(info.param)); });

// The download over a PV that reads both sensors and over the terminal's PV, each cell run twice
// on one file: no error the file kept from the first run fails the second. Only the commands that
// carry the PV's values (3 and 9, which the PV of both sends, and the writes of the PV's
// assignment, units and range) have cells here, and only the kinds that fail them, so that the
// table stays small; the Download path covers every command a download sends.
const std::vector<TablePath>& OtherPvDownloadPaths() {
  static const std::vector<TablePath> paths = {
      {"DownloadPvOfBoth",
       "download DS",
       {"primary_variable_code=Average Temp", "tag=CC1", "upperRange_value=90", "sensor_2_type=PT200, a=385"}},
      // The terminal's limits (-40 to 85 degC) hold the range.
      {"DownloadTerminalPv",
       "download DS",
       {"primary_variable_code=Terminal Temp", "tag=CC1", "upperRange_value=80", "sensor_2_type=PT200, a=385"}},
      // A PV change without the range: the download reads the new PV's limits back.
      {"DownloadPvOfSensor2", "download DS", {"primary_variable_code=Sensor 2 Temp", "tag=CC1"}},
  };
  return paths;
}
const std::set<int> kPvCommands = {3, 9, 35, 44, 51};
const std::vector<FaultKind> kPvFaults = {{"refusal", "always"}, {"comm-error", "always"}, {"short-reply", "always"},
                                          {"busy", "always"},    {"no-answer", "always"},  {"code-7", "always"},
                                          {"code-35", "always"}};

class OtherPvDownloadTable : public GeneratedTable,
                             public ::testing::WithParamInterface<std::tuple<TablePath, FaultKind>> {};

TEST_P(OtherPvDownloadTable, NoErrorOfTheFirstRunFailsTheSecond) {
  const auto& [path, fault] = GetParam();
  std::vector<int> commands;
  for (const auto& [command, count] : Sent(path))
    if (kPvCommands.count(command)) commands.push_back(command);
  ASSERT_TRUE(std::find(commands.begin(), commands.end(), 9) != commands.end()) << "the clean run sent no 9";
  std::vector<std::pair<std::string, std::string>> twice;
  for (const int command : commands)
    twice.push_back(
        {"--sim-fault " + fault.kind + ":" + std::to_string(command) + ":" + fault.count + " " + path.arguments,
         path.arguments});
  const auto runs = RunTwiceOnOneFile(PathDataSet(dataSet, path), twice);
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const std::string differences =
        CellDifferences(ExpectCell(path, commands[i], 1, fault, Commands()), runs[i].first) +
        StoppedDownloadDifferences(runs[i], AssignedNames(path.changes));
    EXPECT_EQ(differences, "") << twice[i].first << "\n"
                               << runs[i].first.err << "show:\n"
                               << runs[i].shown.out << "compare:\n"
                               << runs[i].compared.out << "again:\n"
                               << runs[i].second.err;
  }
}

INSTANTIATE_TEST_SUITE_P(OtherPv, OtherPvDownloadTable,
                         ::testing::Combine(::testing::ValuesIn(OtherPvDownloadPaths()),
                                            ::testing::ValuesIn(kPvFaults)),
                         [](const auto& info) { return CellName(std::get<0>(info.param), std::get<1>(info.param)); });

// The PV of sensor 2 without its range: the download reads the values by 9 and the new PV's limits
// by 14, so that the table has their cells.
TEST_F(GeneratedTable, ThePvOfSensor2DownloadReadsTheValuesBy9AndTheLimitsBy14) {
  const TablePath& path = OtherPvDownloadPaths().back();
  ASSERT_STREQ(path.name, "DownloadPvOfSensor2");
  const auto sent = Sent(path);
  EXPECT_TRUE(sent.count(9)) << "the clean run sent no 9";
  EXPECT_TRUE(sent.count(14)) << "the clean run sent no 14";
}

// A device that stays silent at the job's end read of the polling address (the second command 7)
// fails nothing: the work's exit and file, and one warning line naming that read.
class SilentAtTheEndRead : public GeneratedTable, public ::testing::WithParamInterface<TablePath> {};

TEST_P(SilentAtTheEndRead, KeepsTheWorksExitAndFileWithOneWarning) {
  const TablePath& path = GetParam();
  const std::string fault = "--sim-fault no-answer:7:always@2 " + path.arguments;
  const std::string warning =
      "dtmframe: warning: command 7, the job's end read of the polling address: " + CauseText("no-answer");
  const auto judge = [&](const ProgramRun& run) {
    EXPECT_EQ(run.exitCode, 0) << fault << "\n" << run.err;
    EXPECT_EQ(HostLines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(warning), std::string::npos) << run.err;
  };
  if (path.changes.empty()) {
    bool written = false;
    judge(RunCell(dataSet, fault, {},
                  [&](const TempFolder& cell) { written = std::filesystem::exists(cell.File("new.ds")); }));
    EXPECT_TRUE(written) << "the upload wrote no file";
    return;
  }
  const auto runs = RunTwiceOnOneFile(PathDataSet(dataSet, path), {{fault, path.arguments}});
  judge(runs[0].first);
  EXPECT_EQ(runs[0].compared.exitCode, 0) << runs[0].compared.out;
  EXPECT_EQ(StoppedDownloadDifferences(runs[0], AssignedNames(path.changes)), "");
}

INSTANTIATE_TEST_SUITE_P(EndRead, SilentAtTheEndRead, ::testing::Values(PathNamed("Upload"), PathNamed("Download")),
                         [](const auto& info) { return std::string(info.param.name); });

// A read the device refuses again fails the second download of a PV of both too, with the same
// exit and command.
TEST_F(GeneratedTable, AReadRefusedTwiceFailsBothDownloadsOfAPvOfBoth) {
  const TablePath& path = OtherPvDownloadPaths().front();
  std::vector<std::pair<std::string, std::string>> twice;
  for (const int command : {3, 9}) {
    const std::string refused = "--sim-fault refusal:" + std::to_string(command) + ":always " + path.arguments;
    twice.push_back({refused, refused});
  }
  const auto runs = RunTwiceOnOneFile(PathDataSet(dataSet, path), twice);
  for (std::size_t i = 0; i < twice.size(); ++i) {
    const std::string command = i == 0 ? "command 3: " : "command 9: ";
    for (const auto* run : {&runs[i].first, &runs[i].second}) {
      EXPECT_EQ(run->exitCode, 5) << twice[i].first << "\n" << run->err;
      EXPECT_NE(run->err.find("dtmframe: the download failed: "), std::string::npos) << run->err;
      EXPECT_NE(run->err.find(command + "the device refused it"), std::string::npos) << run->err;
    }
  }
}

// A refusal or a communication error at the download's own read of the variables' assignment (the
// 50 after the connect's) fails the download by it, though the end's read of the polling address
// reads the assignment again and gets it: each row's expectation is its own, not the once rule's.
TEST_F(GeneratedTable, AFailedReadOfTheAssignmentFailsTheDownloadByIt) {
  struct Row {
    const char* path;
    const char* fault;
    int exitCode;
    const char* line;  // the first host line starts so
  };
  const std::vector<Row> rows = {
      {"Download", "refusal:50:1@2", 5,
       "the download failed: Primary Variable (primary_variable_code), command 50: the device refused it"},
      {"Download", "comm-error:50:1@2", 5,
       "the download failed: Primary Variable (primary_variable_code), command 50: communication error 0x88"},
      {"DownloadPvOfBoth", "refusal:50:1@2", 5,
       "the download failed: Primary Variable (primary_variable_code), command 50: the device refused it"},
      {"DownloadPvOfBoth", "comm-error:50:1@2", 5,
       "the download failed: Primary Variable (primary_variable_code), command 50: communication error 0x88"},
  };
  const auto pathOf = [](const std::string& name) {
    for (const auto& path : OtherPvDownloadPaths())
      if (name == path.name) return path;
    return PathNamed(name);
  };
  for (const auto& row : rows) {
    const TablePath path = pathOf(row.path);
    ASSERT_GE(Sent(path)[50], 2u) << path.name << ": the clean run read the assignment once only";
    const auto runs = RunTwiceOnOneFile(
        PathDataSet(dataSet, path), {{"--sim-fault " + std::string(row.fault) + " " + path.arguments, path.arguments}});
    const ExpectedCell expected{row.exitCode, "dtmframe: " + std::string(row.line), {}, {}};
    const std::string differences =
        CellDifferences(expected, runs[0].first) + StoppedDownloadDifferences(runs[0], AssignedNames(path.changes));
    EXPECT_EQ(differences, "") << path.name << " " << row.fault << "\n" << runs[0].first.err;
  }
}

// The download's writes as the table was first written for them, by hand: a write that joins
// the download or leaves it shows here, to be explained.
TEST_F(GeneratedTable, TheDownloadWritesTheCommandsItWroteWhenTheTableWasWritten) {
  EXPECT_EQ(Commands().downloadWrites, (std::set<int>{17, 18, 34, 35, 44, 51, 141, 151, 153, 155, 187, 188, 198}));
}

// The commands the layout window shows as the table was first written for them, by hand: a read
// that joins the window or leaves it shows here, to be explained.
TEST_F(GeneratedTable, TheLayoutWindowReadsTheCommandsItReadWhenTheTableWasWritten) {
  EXPECT_EQ(LayoutReads(), (std::set<int>{3, 12, 15, 16, 140}));
}

// Every subcommand that connects has a path, so that a new one fails here until it has its row.
TEST(GeneratedTablePaths, EverySubcommandThatConnectsHasARow) {
  for (const HostSubcommand& subcommand : HostSubcommands()) {
    if (IsOfflineCommand(subcommand.command)) continue;
    const bool row = std::any_of(ExitCodeTablePaths().begin(), ExitCodeTablePaths().end(), [&](const TablePath& path) {
      return path.arguments.substr(0, path.arguments.find(' ')) == subcommand.name;
    });
    EXPECT_TRUE(row) << subcommand.name << " connects and has no path";
  }
}

// The kinds the table names apart are kinds --sim-fault offers.
TEST(GeneratedTablePaths, TheKindsNamedApartAreOffered) {
  const std::vector<std::string> offered = OfferedFaultKinds();
  for (const auto* named : {&kOnlyTheConnectMeets, &kOnceOnly}) {
    for (const auto& kind : *named)
      EXPECT_NE(std::find(offered.begin(), offered.end(), kind), offered.end()) << kind << " is not offered";
  }
}

}  // namespace

void PrintTo(const TablePath& path, std::ostream* os) { *os << path.name; }
void PrintTo(const FaultKind& fault, std::ostream* os) { *os << fault.kind << ":" << fault.count; }

}  // namespace qv::testing
