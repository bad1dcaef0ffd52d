// Every undo row over HART-IP, the server closing the connection at the undo's command (the last
// send of the row's command in its clean run) and refusing the reopen: the undo's next try finds
// the channel ended, its tries stop at once, the state that may remain is named and the run ends
// with the transport's account of the failed reopen.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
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
  for (const Cell& cell : cells) ASSERT_GT(cell.undoSend, 0) << cell.row->method << " never sends " << cell.row->command;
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
    server.StartThread();
    const ProgramRun run =
        RunCells(dataSet, {cells[i].arguments}, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " ").front();
    outcomes[i].ended = std::chrono::steady_clock::now();
    server.StopThread();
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

}  // namespace
}  // namespace qv::testing
