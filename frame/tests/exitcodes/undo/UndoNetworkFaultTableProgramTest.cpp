// The undo table over HART-IP: every undo row that runs in seconds against the HART-IP test server
// in front of a fresh simulated transmitter, each network fault at the first send of each command
// of the row's clean run (command 0 at each of its sends). A fault of the connect's reads ends as
// it ends without a method; a fault of the method's run ends by docs/methods.md's method rule in the
// fault's column: a connection closed during the request and a reply after the time-out end 3 (the
// device stopped answering) at the command that changes the state, which ends the method, and
// elsewhere either so or, a read the method went on after, the device answering its later requests,
// with the method's exit and a warning line naming the command; the communication-error column
// ends 0 or 1 with the cause in the channel's words. Every cell leaves the device back or names
// the state that may remain. A test a row and a fault, so that the cells spread over the shards.
// Every kind meets every command: the whole table takes about 90 s of wall time and 50 s of CPU
// time in a release build, well within what the transport axis may add.

#include <gtest/gtest.h>

#include <chrono>
#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/tests/UndoRows.h"
#include "frame/tests/exitcodes/NetworkColumn.h"
#include "frame/tests/exitcodes/ProgramCells.h"
#include "frame/tests/exitcodes/SentCommands.h"
#include "frame/tests/exitcodes/undo/UndoCellRule.h"

namespace qv::testing {
namespace {

using Kind = HartIpTestServer::RequestFault::Kind;

// From the fault to the end: one time-out (3 s), the undo's prompt (3 s) and its tries, with room
// for a sanitized build on a loaded machine; thirty seconds of tries would pass this bound.
constexpr auto kEndsWithin = std::chrono::seconds(20);

// The rows a program run finishes in seconds; a trim's long waits are left to the in-process table.
std::vector<UndoRow> QuickUndoRows() {
  std::vector<UndoRow> rows;
  for (UndoRow& row : UndoRows())
    if (!row.realWaits) rows.push_back(std::move(row));
  return rows;
}

// The commands a row's clean run sends, counted once a program run.
std::map<int, std::uint64_t> CleanRunOfTheRow(const UndoRow& row, const std::string& dataSet, const std::string& arguments) {
  static std::mutex mutex;
  static std::map<std::string, std::map<int, std::uint64_t>> known;
  const std::lock_guard lock(mutex);
  const std::string key = std::string(row.method) + " " + row.undo;
  if (const auto found = known.find(key); found != known.end()) return found->second;
  return known.emplace(key, CommandsSentBy(dataSet, arguments, 2)).first->second;
}

struct Cell {
  int command;
  int send;
};

struct Outcome {
  ProgramRun run;
  std::optional<SimConfiguration> state;
  HartIpTestServer::Seen seen;
  std::chrono::steady_clock::time_point ended;
};

// How a cell differs from the rule, "" not at all. connect: the faulted send is one of the
// connect's; sentAgain: the run sent the command more often than its clean run did.
std::string NetworkUndoDifferences(const UndoRow& row, Kind kind, const Cell& cell, bool connect, bool sentAgain,
                                   const Outcome& o) {
  if (o.seen.requestsFaulted != 1) return "faulted " + std::to_string(o.seen.requestsFaulted) + " requests";
  if (o.ended - o.seen.faultedAt > kEndsWithin) return "ended too late";
  const bool silent = TakesTheNoAnswerColumn(kind);
  // The connect's command 0: no device, unless the channel sent it again.
  if (cell.command == 0 && connect && !sentAgain) {
    if (o.run.exitCode != 3 || o.run.err.find("dtmframe: no device: ") == std::string::npos)
      return "the connect's command 0 did not end 3 with no device";
    return UndoDifferences(row, silent, o.run, o.state);
  }
  // The connect's reads of its own warn, and the method runs; its read of the tag leaves the tag
  // asked for.
  if (connect) {
    if (o.run.exitCode != 0) return "a fault of the connect's read, exit " + std::to_string(o.run.exitCode);
    const bool warned = o.run.err.find("dtmframe: warning: command " + std::to_string(cell.command) + " ") !=
                        std::string::npos;
    if (cell.command != 13 && !sentAgain && !warned) return "the connect's failed read is not named";
    if (cell.command != 13 && !sentAgain && o.run.err.find(ChannelCause(kind)) == std::string::npos)
      return "the cause is not named";
    return UndoDifferences(row, false, o.run, o.state);
  }
  if (const std::string differs = UndoDifferences(row, silent && !sentAgain, o.run, o.state); !differs.empty())
    return differs;
  if (silent && o.run.exitCode != 3) {
    if (cell.command == row.command)
      return "silent at the command that changes the state, but exit " + std::to_string(o.run.exitCode);
    const auto warned =
        o.run.err.find("dtmframe: warning: command " + std::to_string(cell.command) + " during the method (");
    const std::string line =
        warned == std::string::npos ? std::string() : o.run.err.substr(warned, o.run.err.find('\n', warned) - warned);
    if (!line.ends_with("): the device did not answer"))
      return "silent, exit " + std::to_string(o.run.exitCode) + " without a warning line of the missed reply";
    return "";
  }
  if (silent) {
    if (o.run.err.find("dtmframe: no device: the device stopped answering") == std::string::npos)
      return "the cause line does not say the device stopped answering";
    return "";
  }
  if (o.run.exitCode == 3) return "a communication error ended 3";
  if (o.run.err.find(ChannelCause(kind)) == std::string::npos) return "the cause is not named";
  return "";
}

class UndoNetworkFaultTable : public ::testing::TestWithParam<std::tuple<UndoRow, Kind>> {
protected:
  void SetUp() override { std::ofstream empty(dataSet); }

  TempFolder folder;
  std::string dataSet = folder.File("q.ds");
};

TEST_P(UndoNetworkFaultTable, EveryCommandOfTheRowEndsByItsColumnWithTheStateBackOrNamed) {
  const auto& [row, kind] = GetParam();
  const std::string answers = folder.File("answers");
  std::ofstream(answers) << row.script;
  const std::string arguments = "method " + std::string(row.method) + " --answers '" + answers + "'";
  const auto sent = CleanRunOfTheRow(row, dataSet, arguments);
  ASSERT_TRUE(sent.count(row.command)) << row.method << ": the clean run does not send " << row.command;
  static const auto connect = CommandsSentByTheConnect(dataSet);
  std::vector<Cell> cells;
  for (const auto& [command, count] : sent)
    for (int send = 1; send == 1 || (command == 0 && send <= static_cast<int>(count)); ++send)
      cells.push_back({command, send});
  std::vector<Outcome> outcomes(cells.size());
  RunSideBySide(cells.size(), [&](std::size_t i) {
    auto device = std::make_shared<SimulatedQ480>();
    HartIpTestServer server(device);
    server.SetRequestFault(HartIpTestServer::RequestFault::AtSend(kind, cells[i].command, cells[i].send));
    server.StartThread();
    outcomes[i].run =
        RunCells(dataSet, {arguments}, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " ").front();
    outcomes[i].ended = std::chrono::steady_clock::now();
    server.StopThread();
    outcomes[i].state = device->State().configuration;
    outcomes[i].seen = server.Counters();
    return ProgramRun{};
  });
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto& [command, send] = cells[i];
    const Outcome& o = outcomes[i];
    const auto before = connect.find(command);
    const bool inTheConnect = before != connect.end() && send <= static_cast<int>(before->second);
    const auto sends = o.seen.sendsByCommand.find(command);
    const bool sentAgain = sends != o.seen.sendsByCommand.end() && sends->second > static_cast<int>(sent.at(command));
    EXPECT_EQ(NetworkUndoDifferences(row, kind, cells[i], inTheConnect, sentAgain, o), "")
        << row.method << " (" << row.undo << "), " << HartIpTestServer::RequestFault::KindName(kind)
        << " at command " << command << " send " << send << (sentAgain ? ", sent again" : "") << "\n"
        << o.run.out << o.run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(OverHartIp, UndoNetworkFaultTable,
                         ::testing::Combine(::testing::ValuesIn(QuickUndoRows()),
                                            ::testing::ValuesIn(HartIpTestServer::RequestFault::NetworkKinds())),
                         [](const auto& info) {
                           std::string name = std::get<0>(info.param).method;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name + "_" + KindId(std::get<1>(info.param));
                         });

}  // namespace

void PrintTo(const UndoRow& row, std::ostream* os) { *os << row.method << " (" << row.undo << ")"; }

}  // namespace qv::testing
