// The exit-code table over HART-IP: every path of the table against the HART-IP test server in
// front of a fresh simulated transmitter, each network fault at the first send of each command
// of the path's clean run (command 0 at each of its sends). A connection closed during the request
// and a reply after the time-out take docs/reference.md's no-answer column; bytes that are no HART-IP message,
// a reply from another address, a server's error status and a NAK take its communication-error
// column, the cause in the channel's words; every window gui opens online likewise. A test a path
// (or a window) and a fault, so that the cells spread over the program's shards.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/host/common/GuiFunctions.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/tests/WindowFaultCells.h"
#include "frame/tests/exitcodes/CauseText.h"
#include "frame/tests/exitcodes/ExitCodeTablePaths.h"
#include "frame/tests/exitcodes/ExpectedCell.h"
#include "frame/tests/exitcodes/NetworkColumn.h"
#include "frame/tests/exitcodes/ProgramCells.h"
#include "frame/tests/exitcodes/SentCommands.h"

namespace qv::testing {
namespace {

using Kind = HartIpTestServer::RequestFault::Kind;

// The rule's cell for the fault's column, its cause in the channel's words. A fault that the run
// sent the command again after (the channel's first command 0, the upload's and download's tries
// of a lost device, the DTM's retries, a read of the connect's the work makes again) is no fault,
// as a device busy once is none; nor is one of the channel's own read of the tag at the connect,
// whose failure leaves the tag the frame asked for, nor a connection closed at the channel's first
// command 0, which the channel opens again and asks there, whatever the server counted.
bool ReopenedAtTheChannelsFirstCommand0(int command, int send, Kind kind) {
  return command == 0 && send == 1 && kind == Kind::CloseConnection;
}

ExpectedCell ExpectNetworkCell(const TablePath& path, int command, int send, Kind kind, bool sentAgain,
                               const TableCommands& commands) {
  if (sentAgain || (command == 13 && send == 1) || ReopenedAtTheChannelsFirstCommand0(command, send, kind)) return {};
  const bool silent = TakesTheNoAnswerColumn(kind);
  // The sensor method's first command 140 reads the sensor its answers do not choose: a read of the
  // DTM's own that the method does not end by, also when it got no answer (the device answers the
  // method's own 140 after it).
  if (std::string(path.name) == "SensorTypeMethod" && command == 140 && send == 1)
    return {0, "dtmframe: warning: command 140 during the method (", {},
            silent ? CauseText("no-answer") : ChannelCause(kind), true};
  ExpectedCell expected = ExpectCell(path, command, send, {silent ? "no-answer" : "comm-error", "always"}, commands);
  // The identity check's command 0 is the channel's own account too.
  if (command == 0 && send == 2 && !silent)
    return {3, "dtmframe: no device: ", "command 0", ChannelCause(kind)};
  if (!silent && !expected.cause.empty()) expected.cause = ChannelCause(kind);
  return expected;
}

// What a faulted run's server saw of the faulted command, each cell's own (written by its worker
// alone), and what the table judged from it.
struct CellSends {
  int sends = 0;    // of the faulted command, the faulted request among them
  int faulted = 0;  // requests the server faulted
};

CellSends SendsOf(const HartIpTestServer& server, int command) {
  const HartIpTestServer::Seen seen = server.Counters();
  const auto sends = seen.sendsByCommand.find(command);
  return {sends == seen.sendsByCommand.end() ? 0 : sends->second, seen.requestsFaulted};
}

bool SentAgain(const CellSends& cell, std::uint64_t cleanSends) { return cell.sends > static_cast<int>(cleanSends); }

// What decided a cell's verdict, for its message.
std::string Verdict(int command, const CellSends& cell, std::uint64_t cleanSends, bool judgedSentAgain) {
  return "command " + std::to_string(command) + " sent " + std::to_string(cell.sends) + " times (clean run " +
         std::to_string(cleanSends) + "), requests faulted " + std::to_string(cell.faulted) +
         (judgedSentAgain ? ", sent again" : ", not sent again");
}

class NetworkFaultTable : public ::testing::TestWithParam<std::tuple<TablePath, Kind>> {
protected:
  void SetUp() override { ASSERT_EQ(RunDtmframe(folder, "upload -o '" + dataSet + "'").exitCode, 0); }

  TempFolder folder;
  std::string dataSet = folder.File("q.ds");
};

TEST_P(NetworkFaultTable, EveryCommandThePathSendsEndsByItsColumn) {
  const auto& [path, kind] = GetParam();
  const auto sent = CleanRunOf(dataSet, path);
  ASSERT_TRUE(sent.count(0)) << "the clean run sent nothing";
  TableCommands commands = TableCommandsOf(dataSet);
  if (std::string(path.name) == "LayoutWindow") commands.layoutReads = LayoutWindowReads(dataSet);
  struct Cell {
    int command;
    int send;
  };
  std::vector<Cell> cells;
  for (const auto& [command, count] : sent) {
    for (int send = 1; send == 1 || (command == 0 && send <= static_cast<int>(count)); ++send)
      cells.push_back({command, send});
  }
  // A read of the connect's that the path's work sends again (the upload's and download's reads of
  // the polling address and the variables' assignment) asks again for what the connect's failed.
  const auto connect = CommandsSentByTheConnect(dataSet);
  const auto askedAgainByTheWork = [&](int command, int send) {
    const auto byTheConnect = connect.find(command);
    return command != 0 && send == 1 && byTheConnect != connect.end() && sent.at(command) > byTheConnect->second;
  };
  std::vector<CellSends> seen(cells.size());
  const auto runs = RunSideBySide(cells.size(), [&](std::size_t i) {
    HartIpTestServer server(std::make_shared<SimulatedQ480>());
    server.SetRequestFault(HartIpTestServer::RequestFault::AtSend(kind, cells[i].command, cells[i].send));
    server.StartThread();
    const auto run = RunCells(PathDataSet(dataSet, path), {path.arguments}, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " ");
    server.StopThread();
    seen[i] = SendsOf(server, cells[i].command);
    return run.front();
  });
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::uint64_t clean = sent.at(cells[i].command);
    const bool again =
        SentAgain(seen[i], clean) || askedAgainByTheWork(cells[i].command, cells[i].send);
    const ExpectedCell expected = ExpectNetworkCell(path, cells[i].command, cells[i].send, kind, again, commands);
    const std::string cell = std::string(path.name) + ", " + HartIpTestServer::RequestFault::KindName(kind) +
                             " at command " + std::to_string(cells[i].command) + " send " +
                             std::to_string(cells[i].send) + "; " + Verdict(cells[i].command, seen[i], clean, again);
    EXPECT_EQ(seen[i].faulted, 1) << cell;
    EXPECT_EQ(CellDifferences(expected, runs[i]), "") << cell << "\n" << runs[i].out << runs[i].err;
  }
}

// Every window of the device gui opens online, as the window table runs them, under each network
// fault at the first send of each command of its clean run (command 0 at each send): a fault of
// the connect ends the run before the window opens (3); once it opened it exits 0, complete, each
// value the fault kept from it one warning line, none when the window asked again and got it.
class NetworkWindowTable : public ::testing::TestWithParam<std::tuple<std::string, Kind>> {};

TEST_P(NetworkWindowTable, EveryCommandTheWindowSendsEndsWithItsValueOrItsError) {
  const auto& [function, kind] = GetParam();
  TempFolder clean;
  std::ofstream(clean.File("none.ds")).flush();
  const auto sent = CommandsSentBy(clean.File("none.ds"), "gui --function " + function + " --screenshot DIR/w.png", 2);
  ASSERT_TRUE(sent.count(0)) << "the clean run sent nothing";
  std::vector<std::uint16_t> commands;
  for (const auto& [command, count] : sent) commands.push_back(static_cast<std::uint16_t>(command));
  struct Cell {
    int command;
    int send;
  };
  std::vector<Cell> cells;
  for (const auto& [command, count] : sent)
    for (int send = 1; send == 1 || (command == 0 && send <= static_cast<int>(count)); ++send)
      cells.push_back({command, send});
  std::vector<CellSends> seen(cells.size());
  const auto runs = RunSideBySide(cells.size(), [&](std::size_t i) {
    HartIpTestServer server(std::make_shared<SimulatedQ480>());
    server.SetRequestFault(HartIpTestServer::RequestFault::AtSend(kind, cells[i].command, cells[i].send));
    server.StartThread();
    TempFolder own;
    const auto run = RunDtmframe(own, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " gui --function " +
                                          function + " --screenshot '" + own.File("w.png") + "'");
    server.StopThread();
    seen[i] = SendsOf(server, cells[i].command);
    return run;
  });
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto& [command, send] = cells[i];
    const std::uint64_t clean = sent.at(command);
    const bool sentAgain = SentAgain(seen[i], clean) || ReopenedAtTheChannelsFirstCommand0(command, send, kind);
    const std::string cell = function + " window, " + HartIpTestServer::RequestFault::KindName(kind) +
                             " at command " + std::to_string(command) + " send " + std::to_string(send) + "; " +
                             Verdict(command, seen[i], clean, sentAgain) + "\n" + runs[i].out + runs[i].err;
    const bool connect = command == 0 && !sentAgain;
    EXPECT_EQ(runs[i].exitCode, connect ? 3 : 0) << cell;
    if (connect) continue;
    EXPECT_EQ(runs[i].out.find("not complete"), std::string::npos) << cell;
    EXPECT_EQ(runs[i].err.find("did not settle"), std::string::npos) << cell;
    if (sentAgain || (command == 13 && send == 1)) continue;
    const ExpectedWindow expected = ExpectedWindowOutcome(
        TakesTheNoAnswerColumn(kind) ? "no-answer" : "comm-error", static_cast<std::uint16_t>(command), commands);
    EXPECT_EQ(WarningLines(runs[i].err) > 0, expected.warns) << cell;
  }
}

std::vector<std::string> OnlineWindows() {
  std::vector<std::string> windows;
  for (const GuiFunction& function : GuiFunctions())
    if (function.online) windows.emplace_back(function.name);
  return windows;
}

INSTANTIATE_TEST_SUITE_P(OverHartIp, NetworkFaultTable,
                         ::testing::Combine(::testing::ValuesIn(ExitCodeTablePaths()),
                                            ::testing::ValuesIn(HartIpTestServer::RequestFault::NetworkKinds())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + KindId(std::get<1>(info.param));
                         });

INSTANTIATE_TEST_SUITE_P(OverHartIp, NetworkWindowTable,
                         ::testing::Combine(::testing::ValuesIn(OnlineWindows()),
                                            ::testing::ValuesIn(HartIpTestServer::RequestFault::NetworkKinds())),
                         [](const auto& info) {
                           return std::get<0>(info.param) + "_" + KindId(std::get<1>(info.param));
                         });

}  // namespace

void PrintTo(const TablePath& path, std::ostream* os) { *os << path.name; }

}  // namespace qv::testing

namespace qv {
void PrintTo(HartIpTestServer::RequestFault::Kind kind, std::ostream* os) {
  *os << HartIpTestServer::RequestFault::KindName(kind);
}
}  // namespace qv
