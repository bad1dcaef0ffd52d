// Ctrl-C while a subcommand's own first request after the connect is on the wire and the device
// answers nothing from it on: the request is cut, nothing is sent after it, and the run ends at
// once with its cancel line, over HART-IP and on the simulated transmitter.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/host/testing/DtmframeRun.h"
#include "frame/host/testing/FileTimes.h"
#include "frame/host/testing/InterruptsIgnoredAtStart.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/tests/exitcodes/SentCommands.h"

namespace qv::testing {
namespace {

// This program's tests send Ctrl-C: they run with SIGINT ignored, as a background job's would.
const bool kInterruptsIgnoredAtStart = InterruptsIgnoredAtStart::Register();

std::string Road(bool overServer, const HartIpTestServer& server, int silentFrom) {
  return overServer ? "--hart-ip 127.0.0.1:" + std::to_string(server.Port())
                    : "--sim-fault no-answer:all:always@" + std::to_string(silentFrom);
}

// The connect's requests (the channel's 0 and 13, the DTM's 0, 13, 50 and 7), as a run that sends
// nothing after them counts them.
int ConnectRequestsOf(const std::string& dataSet) {
  static const int requests = [&] {
    std::uint64_t sent = 0;
    for (const auto& [command, count] : CommandsSentByTheConnect(dataSet)) sent += count;
    return static_cast<int>(sent);
  }();
  return requests;
}

// A cancel and its release take some 20 ms in Release; a request waited out takes its time-out
// (2 s simulated, 3 s over HART-IP). An instrumented build on a loaded machine may take longer
// than that time-out: it is judged by the program's own account of the request cut.
#ifndef __SANITIZE_ADDRESS__
constexpr double kCancelledWithinSeconds = 1.0;
#endif

struct Row {
  const char* name;
  const char* arguments;  // DIR the test's folder
};

const Row kRows[] = {
    {"read", "read"},
    {"upload", "upload -o 'DIR/new.ds'"},
    {"compare", "compare 'DIR/q.ds'"},
    {"status", "status"},
    {"download", "download 'DIR/q.ds'"},
};

std::string InFolder(std::string arguments, const TempFolder& folder) {
  for (std::size_t at = arguments.find("DIR"); at != std::string::npos; at = arguments.find("DIR", at))
    arguments.replace(at, 3, folder.Path().string());
  return arguments;
}

class CtrlCAtASilentDevice : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(RunDtmframe(folder, "upload -o '" + folder.File("q.ds") + "'").exitCode, 0);
    connectRequests = ConnectRequestsOf(folder.File("q.ds"));
    firstAfterTheConnect = connectRequests + 1;
  }

  // The commands a clean run over the server sends.
  std::vector<int> CleanRun(const std::string& arguments) {
    HartIpTestServer server(std::make_shared<SimulatedQ480>());
    server.StartThread();
    const ProgramRun run =
        RunDtmframe(folder, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " " + arguments);
    server.StopThread();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return server.Counters().commands;
  }

  // The command a clean run over the server sends first after the connect; -1 none.
  int FirstCommandAfterTheConnect(const std::string& arguments) {
    const auto commands = CleanRun(arguments);
    return commands.size() < static_cast<std::size_t>(firstAfterTheConnect) ? -1 : commands[connectRequests];
  }

  TempFolder folder;
  int connectRequests = 0;
  int firstAfterTheConnect = 0;
};

TEST_F(CtrlCAtASilentDevice, TheRequestOnTheWireIsCutAndNothingIsSentAfterIt) {
  const std::string told = folder.File("told");
  RunSetting setting;
  setting.environment =
      "QV_TEST_CTRL_C_AT=request-" + std::to_string(firstAfterTheConnect) + " QV_TEST_CTRL_C_TOLD_FD=9";
  for (const Row& row : kRows) {
    const std::string arguments = InFolder(row.arguments, folder);
    const int first = FirstCommandAfterTheConnect(arguments);
    ASSERT_GE(first, 0) << row.name << " sends nothing after the connect";
    for (const bool overServer : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (overServer ? " over HART-IP" : " on the simulated transmitter") +
                   ", command " + std::to_string(first) + " on the wire");
      std::filesystem::remove(told);
      std::filesystem::remove(folder.File("new.ds"));
      HartIpTestServer server(std::make_shared<SimulatedQ480>());
      server.HoldEveryReplyFromPdu(firstAfterTheConnect, 60000);
      if (overServer) server.StartThread();
      const std::string road = Road(overServer, server, firstAfterTheConnect);
      const ProgramRun run = RunDtmframe(folder, "--verbose " + road + " " + arguments + " 9>'" + told + "'", setting);
      const auto ended = std::chrono::system_clock::now();
      if (overServer) server.StopThread();
      EXPECT_EQ(run.exitCode, 1) << run.err;
      EXPECT_NE(run.err.find(std::string("dtmframe: ") + row.name + " cancelled"), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("Cancelled    command " + std::to_string(first) + " on the wire (Ctrl-C)\n"),
                std::string::npos)
          << run.err;
      EXPECT_FALSE(std::filesystem::exists(folder.File("new.ds"))) << run.err;
      ASSERT_EQ(ReadFile(told).size(), 1u) << "the Ctrl-C was never raised\n" << run.err;
      if (overServer) {
        EXPECT_EQ(server.Counters().commands.size(), static_cast<std::size_t>(firstAfterTheConnect)) << run.err;
      }
#ifndef __SANITIZE_ADDRESS__
      const double seconds = std::chrono::duration<double>(ended - *FileWrittenAt(told)).count();
      EXPECT_LT(seconds, kCancelledWithinSeconds) << run.err;
#else
      (void)ended;
#endif
    }
  }
}

// A download's write on the wire is waited for (the device may take it), its time-out at most:
// nothing is sent after it, and the cancel line names every change it carries as possibly taken.
TEST_F(CtrlCAtASilentDevice, ADownloadsWriteOnTheWireIsWaitedForAndNamed) {
  ASSERT_EQ(RunDtmframe(folder, "set '" + folder.File("q.ds") + "' tag=HT1 descriptor=DESCHT1").exitCode, 0);
  const std::string arguments = "download '" + folder.File("q.ds") + "'";
  // The write of the tag and the descriptor, counted from 1 among the commands of a clean run of a copy.
  std::filesystem::copy_file(folder.File("q.ds"), folder.File("clean.ds"));
  const auto commands = CleanRun("download '" + folder.File("clean.ds") + "'");
  const auto tagWrite = std::find(commands.begin(), commands.end(), 18);
  ASSERT_NE(tagWrite, commands.end());
  const int at = static_cast<int>(tagWrite - commands.begin()) + 1;
  RunSetting setting;
  setting.environment = "QV_TEST_CTRL_C_AT=request-" + std::to_string(at);
  for (const bool overServer : {true, false}) {
    SCOPED_TRACE(overServer ? "over HART-IP" : "on the simulated transmitter");
    HartIpTestServer server(std::make_shared<SimulatedQ480>());
    server.HoldEveryReplyFromPdu(at, 60000);
    if (overServer) server.StartThread();
    const ProgramRun run = RunDtmframe(folder, "--verbose " + Road(overServer, server, at) + " " + arguments, setting);
    if (overServer) server.StopThread();
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("dtmframe: download cancelled; the device may have taken Tag (tag) and Description "
                           "(descriptor); " + folder.File("q.ds") + " was left as it was\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("Cancelled    command"), std::string::npos) << run.err;
    if (overServer) {
      EXPECT_EQ(server.Counters().commands.size(), static_cast<std::size_t>(at)) << run.err;
    }
  }
}

// A write that carries no marked change (the data set holds none) is named by neither line: one
// Ctrl-C with it on the wire names nothing the device took, and two end at once naming nothing.
TEST_F(CtrlCAtASilentDevice, AWriteOfNoMarkedChangeIsNamedByNeitherLine) {
  const std::string arguments = "download '" + folder.File("q.ds") + "'";
  const auto commands = CleanRun(arguments);
  const auto first = std::find(commands.begin(), commands.end(), 141);
  ASSERT_NE(first, commands.end());
  const auto second = std::find(first + 1, commands.end(), 141);
  ASSERT_NE(second, commands.end());
  const int at = static_cast<int>(second - commands.begin()) + 1;
  for (const bool twice : {false, true}) {
    for (const bool overServer : {true, false}) {
      SCOPED_TRACE(std::string(twice ? "two Ctrl-Cs" : "one Ctrl-C") +
                   (overServer ? " over HART-IP" : " on the simulated transmitter"));
      RunSetting setting;
      setting.environment = "QV_TEST_CTRL_C_AT=request-" + std::to_string(at) + (twice ? "-twice" : "");
      HartIpTestServer server(std::make_shared<SimulatedQ480>());
      server.HoldEveryReplyFromPdu(at, 60000);
      if (overServer) server.StartThread();
      const ProgramRun run = RunDtmframe(folder, Road(overServer, server, at) + " " + arguments, setting);
      if (overServer) server.StopThread();
      EXPECT_EQ(run.exitCode, 1) << run.err;
      const std::string last = twice ? "dtmframe: stopped at once (Ctrl-C twice)\n"
                                     : "dtmframe: download cancelled; " + folder.File("q.ds") + " was left as it was\n";
      EXPECT_NE(run.err.find(last), std::string::npos) << run.err;
      EXPECT_EQ(run.err.find("Sensor 2 Type"), std::string::npos) << run.err;
      EXPECT_EQ(run.err.find("may have taken"), std::string::npos) << run.err;
    }
  }
}

}  // namespace
}  // namespace qv::testing
