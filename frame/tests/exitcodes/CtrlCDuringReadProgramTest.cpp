// One Ctrl-C during `read` while a request of its own is on the wire, at a device's real pace and
// over HART-IP with the reply held: the rows of the values whose request it cut or kept from the
// wire name the Ctrl-C, never a device that did not answer; a device that did not answer still
// gets its own cause.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/host/testing/DtmframeRun.h"
#include "frame/host/testing/InterruptsIgnoredAtStart.h"
#include "frame/simdevice/SimulatedQ480.h"

namespace qv::testing {
namespace {

// This program's tests send Ctrl-C: they run with SIGINT ignored, as a background job's would.
const bool kInterruptsIgnoredAtStart = InterruptsIgnoredAtStart::Register();

constexpr const char* kCancelled = "cancelled (Ctrl-C)";
constexpr const char* kNoAnswer = "the device did not answer";

struct Row {
  const char* name;
  int ctrlCAtCommand;                // the Ctrl-C with the first request of this command on the wire; -1 none
  const char* fault;                 // --sim-fault, "" none
  std::vector<const char*> notRead;  // the rows of standard output not read, each with `cause`
  const char* cause;
  int exitCode;
};

// The values command 15 brings.
const std::vector<const char*> kRangeRows = {"Upper range value", "Lower range value", "Transfer function"};

const Row kRows[] = {
    // 140 cut, 15 never sent.
    {"the sensor read 140 cut", 140, "", kRangeRows, kCancelled, 1},
    {"the range read 15 cut", 15, "", kRangeRows, kCancelled, 1},
    // 1 cut, 2 (the percent of range) never sent; the other dynamic values came with 3 before.
    {"the PV read 1 cut", 1, "", {"PV", "Percent of range"}, kCancelled, 1},
    {"15 silent, no Ctrl-C", -1, "no-answer:15:always", kRangeRows, kNoAnswer, 3},
};

// The commands a clean `read` over the test server sends, in order.
std::vector<int> CleanReadCommands(const TempFolder& folder) {
  HartIpTestServer server(std::make_shared<SimulatedQ480>());
  server.StartThread();
  const ProgramRun run = RunDtmframe(folder, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " read");
  server.StopThread();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return server.Counters().commands;
}

// The rows of standard output not read, as "NAME: CAUSE".
std::vector<std::string> NotReadRows(const std::string& out) {
  static const std::regex row(R"(^  (\S.*?)  +\(not read: (.*)\)$)");
  std::vector<std::string> rows;
  std::size_t begin = 0;
  while (begin < out.size()) {
    const std::size_t end = std::min(out.find('\n', begin), out.size());
    std::smatch found;
    const std::string line = out.substr(begin, end - begin);
    if (std::regex_match(line, found, row)) {
      // A dynamic row's name carries the device variable: "PV  Sensor 1 Temp".
      std::string name = found[1].str();
      name = name.substr(0, name.find("  "));
      rows.push_back(name + ": " + found[2].str());
    }
    begin = end + 1;
  }
  return rows;
}

TEST(CtrlCDuringRead, TheRowsItCutNameTheCtrlCNotTheDevice) {
  TempFolder folder;
  const auto commands = CleanReadCommands(folder);
  for (const Row& row : kRows) {
    std::vector<std::string> expected;
    for (const char* name : row.notRead) expected.push_back(std::string(name) + ": " + row.cause);
    int at = 0;  // the request on the wire at the Ctrl-C, counted from the connect's first
    if (row.ctrlCAtCommand >= 0) {
      const auto first = std::find(commands.begin(), commands.end(), row.ctrlCAtCommand);
      ASSERT_NE(first, commands.end()) << row.name << ": a clean read sends no command " << row.ctrlCAtCommand;
      at = static_cast<int>(first - commands.begin()) + 1;
    }
    RunSetting setting;
    if (at > 0) setting.environment = "QV_TEST_CTRL_C_AT=request-" + std::to_string(at);
    // Without a Ctrl-C the fault is the simulated transmitter's alone.
    for (const bool overServer : at > 0 ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
      SCOPED_TRACE(std::string(row.name) + (overServer ? " over HART-IP" : " on the simulated transmitter"));
      HartIpTestServer server(std::make_shared<SimulatedQ480>());
      if (overServer) {
        server.HoldEveryReplyFromPdu(at, 60000);
        server.StartThread();
      }
      const std::string road =
          overServer ? "--hart-ip 127.0.0.1:" + std::to_string(server.Port())
                     : std::string("--hart-timing") + (*row.fault ? std::string(" --sim-fault ") + row.fault : "");
      const ProgramRun run = RunDtmframe(folder, "--verbose " + road + " read", setting);
      if (overServer) server.StopThread();
      EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
      EXPECT_EQ(NotReadRows(run.out), expected) << run.out;
      // Nor any other row with the other cause.
      const char* otherCause = row.cause == kCancelled ? kNoAnswer : kCancelled;
      EXPECT_EQ(run.out.find(otherCause), std::string::npos) << run.out;
      if (at > 0) {
        EXPECT_NE(
            run.err.find("Cancelled    command " + std::to_string(row.ctrlCAtCommand) + " on the wire (Ctrl-C)\n"),
            std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("dtmframe: read cancelled (Ctrl-C)\n"), std::string::npos) << run.err;
      } else {
        EXPECT_EQ(run.err.find("Ctrl-C"), std::string::npos) << run.err;
      }
    }
  }
}

}  // namespace
}  // namespace qv::testing
