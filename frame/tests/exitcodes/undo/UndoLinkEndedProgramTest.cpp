// Every undo row over HART-IP, the server closing the connection at the undo's command (the last
// send of the row's command in its clean run) and refusing the reopen: the undo's next try finds
// the channel ended, its tries stop at once, the state that may remain is named and the run ends
// with the transport's account of the failed reopen.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/tests/UndoRows.h"
#include "frame/tests/exitcodes/ProgramCells.h"
#include "frame/tests/exitcodes/SentCommands.h"

namespace qv::testing {
namespace {

// The undo's first try fails, its second waits out its prompt (3 s) and finds the channel ended;
// thirty seconds of tries would pass this bound.
constexpr auto kEndsWithin = std::chrono::seconds(12);

// The method run of arguments over the server, which serves for the run alone.
ProgramRun RunOverServer(HartIpTestServer& server, const std::string& dataSet, const std::string& arguments) {
  server.StartThread();
  const ProgramRun run =
      RunCells(dataSet, {arguments}, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " ").front();
  server.StopThread();
  return run;
}

TEST(UndoLinkEnded, AFailedReopenStopsEveryUndoAtOnceWithTheTransportsAccount) {
  TempFolder folder;
  const std::string dataSet = folder.File("q.ds");
  std::ofstream{dataSet};
  struct Cell {
    const UndoRow* row;
    std::string arguments;
    int undoSend;  // the send of the row's command that the undo makes
  };
  const auto rows = UndoRows();
  std::vector<Cell> cells;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].realWaits) continue;
    const std::string answers = folder.File("answers-" + std::to_string(r));
    std::ofstream(answers) << rows[r].script;
    cells.push_back({&rows[r], "method " + std::string(rows[r].method) + " --answers '" + answers + "'", 0});
  }
  // The clean runs, side by side.
  RunSideBySide(cells.size(), [&](std::size_t i) {
    const auto sent = CommandsSentBy(dataSet, cells[i].arguments);
    const auto found = sent.find(cells[i].row->command);
    if (found != sent.end()) cells[i].undoSend = static_cast<int>(found->second);
    return ProgramRun{};
  });
  for (const Cell& cell : cells) {
    ASSERT_GT(cell.undoSend, 0) << cell.row->method << " never sends " << cell.row->command;
  }
  struct Outcome {
    ProgramRun run;
    bool stateLeft = false;
    HartIpTestServer::Seen seen;
    std::chrono::steady_clock::time_point ended;
  };
  std::vector<Outcome> outcomes(cells.size());
  RunSideBySide(cells.size(), [&](std::size_t i) {
    auto device = std::make_shared<SimulatedQ480>();
    HartIpTestServer server(device);
    server.SetRequestFault(
        {HartIpTestServer::RequestFault::Kind::CloseConnection, cells[i].undoSend, cells[i].row->command, true});
    const ProgramRun run = RunOverServer(server, dataSet, cells[i].arguments);
    outcomes[i].ended = std::chrono::steady_clock::now();
    outcomes[i].run = run;
    outcomes[i].stateLeft = cells[i].row->stateLeft(device->State().configuration);
    outcomes[i].seen = server.Counters();
    return run;
  });
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Outcome& o = outcomes[i];
    SCOPED_TRACE(cells[i].arguments + " (" + cells[i].row->undo + ")\n" + o.run.out + o.run.err);
    ASSERT_EQ(o.seen.requestsFaulted, 1);
    EXPECT_TRUE(o.stateLeft);
    EXPECT_NE(o.run.out.find(cells[i].row->named), std::string::npos);
    EXPECT_EQ(o.run.exitCode, 3);
    EXPECT_NE(o.run.err.find("dtmframe: no device: the device stopped answering; the connection to the device was "
                             "lost: The HART-IP session could not be opened again: connect: Connection refused"),
              std::string::npos);
    EXPECT_LT(o.ended - o.seen.faultedAt, kEndsWithin);
    EXPECT_EQ(o.seen.sessionsInitiated, 1);
  }
}

// Every undo row over HART-IP, the server closing the connection at the request just before the
// row's command first goes out and refusing the reopen: the change never reaches the wire, so it
// counts as not taken. No undo is due and no state may remain: the run ends with the transport's
// account alone, without a warning that the state may remain.
TEST(UndoLinkEnded, ALinkEndedBeforeTheChangeWentOutNamesNoStateThatMayRemain) {
  TempFolder folder;
  const std::string dataSet = folder.File("q.ds");
  std::ofstream{dataSet};
  struct Cell {
    const UndoRow* row;
    std::string arguments;
    int command = -1;  // the request before the change, at its send
    int send = 0;
  };
  const auto rows = UndoRows();
  std::vector<Cell> cells;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].realWaits) continue;
    const std::string answers = folder.File("answers-" + std::to_string(r));
    std::ofstream(answers) << rows[r].script;
    cells.push_back({&rows[r], "method " + std::string(rows[r].method) + " --answers '" + answers + "'"});
  }
  // The clean runs, side by side: the request just before the change.
  RunSideBySide(cells.size(), [&](std::size_t i) {
    HartIpTestServer server(std::make_shared<SimulatedQ480>());
    const ProgramRun run = RunOverServer(server, dataSet, cells[i].arguments);
    std::map<int, int> sends;
    for (const int command : server.Counters().commands) {
      if (command == cells[i].row->command) break;
      cells[i].command = command;
      cells[i].send = ++sends[command];
    }
    return run;
  });
  struct Outcome {
    ProgramRun run;
    bool stateLeft = false;
    HartIpTestServer::Seen seen;
  };
  std::vector<Outcome> outcomes(cells.size());
  RunSideBySide(cells.size(), [&](std::size_t i) {
    auto device = std::make_shared<SimulatedQ480>();
    HartIpTestServer server(device);
    auto fault = HartIpTestServer::RequestFault::AtSend(HartIpTestServer::RequestFault::Kind::CloseConnection,
                                                        cells[i].command, cells[i].send);
    fault.refuseConnectionsAfter = true;
    server.SetRequestFault(fault);
    outcomes[i].run = RunOverServer(server, dataSet, cells[i].arguments);
    outcomes[i].stateLeft = cells[i].row->stateLeft(device->State().configuration);
    outcomes[i].seen = server.Counters();
    return outcomes[i].run;
  });
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Outcome& o = outcomes[i];
    SCOPED_TRACE(cells[i].arguments + " (" + cells[i].row->undo + "), closed at command " +
                 std::to_string(cells[i].command) + " send " + std::to_string(cells[i].send) + "\n" + o.run.out +
                 o.run.err);
    ASSERT_GE(cells[i].command, 0) << cells[i].row->method << " sends " << cells[i].row->command << " first";
    ASSERT_EQ(o.seen.requestsFaulted, 1);
    EXPECT_FALSE(o.seen.sendsByCommand.count(cells[i].row->command));
    EXPECT_FALSE(o.stateLeft);
    EXPECT_EQ(o.run.out.find(" may still "), std::string::npos);
    EXPECT_EQ(o.run.exitCode, 3);
    EXPECT_NE(o.run.err.find("the connection to the device was lost: The HART-IP session could not be opened "
                             "again: connect: Connection refused"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace qv::testing
