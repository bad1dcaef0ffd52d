// Replies recorded from a HART-IP device, played back through the test server in front of the
// simulated transmitter: every reply received reaches its own request.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/host/testing/DtmframeRun.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/tests/WindowFaultCells.h"

namespace qv {
namespace {

using testing::ProgramRun;
using testing::RunDtmframe;
using testing::TempFolder;
using testing::WarningLines;

// A device of id 000001 that does not implement command 140: each sensor's request is answered
// with response code 64, device status 0x93 and no data, not even the sensor's number.
class RepliesReachTheirRequestsProgram : public ::testing::Test {
protected:
  RepliesReachTheirRequestsProgram() : server(Device()) {
    auto refused = HartIpTestServer::RequestFault::AtSend(HartIpTestServer::RequestFault::Kind::GivenReply, 140, 0);
    refused.everySend = true;
    refused.reply = {0x86, 0x9b, 0x7e, 0x00, 0x00, 0x01, 0x8c, 0x02, 0x40, 0x93, 0x3f};
    server.AddRequestFault(refused);
  }

  static std::shared_ptr<SimulatedQ480> Device() {
    SimStartConfig start;
    start.identity.deviceId = 0x000001;
    return std::make_shared<SimulatedQ480>(start);
  }

  // The layout window over the server: it ends with its picture, each sensor's type and connection
  // named refused, and no request timed out.
  void ExpectTheWindowTakesBothRefusals() {
    server.StartThread();
    const std::string picture = folder.File("w.png");
    const ProgramRun run = RunDtmframe(folder, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) +
                                                   " gui --function layout --seconds 1 --screenshot '" + picture + "'");
    server.StopThread();
    const std::string cell = run.out + run.err;

    EXPECT_EQ(run.exitCode, 0) << cell;
    EXPECT_GE(server.Counters().requestsFaulted, 2) << cell;
    EXPECT_EQ(run.err.find("timed out"), std::string::npos) << cell;
    EXPECT_EQ(run.out.find("not complete"), std::string::npos) << cell;
    EXPECT_TRUE(std::filesystem::exists(picture)) << cell;
    for (const std::string sensor : {"sensor_1", "sensor_2"}) {
      for (const std::string value : {"type", "connection"}) {
        const std::string warning = "dtmframe: warning: " + sensor + "_" + value +
                                    " was not read: the device refused it (response code 64: Command not implemented)";
        EXPECT_NE(run.err.find(warning), std::string::npos) << warning << "\n" << cell;
      }
    }
    EXPECT_EQ(WarningLines(run.err), 4) << cell;
  }

  HartIpTestServer server;
  TempFolder folder;
};

TEST_F(RepliesReachTheirRequestsProgram, TheLayoutWindowTakesBothSensorsRefusalsOfCommand140) {
  ExpectTheWindowTakesBothRefusals();
}

// As recorded: the server ended the session after the connect's reads, so the two requests of
// command 140 went out on a new session, with sequence numbers 9 and 10.
TEST_F(RepliesReachTheirRequestsProgram, TheRefusalsReachTheirRequestsOnASessionOpenedAgain) {
  const int connectReads = 6;  // 0, 13, 0, 13, 50 and 7
  server.SetDropAfterAnswer(connectReads);
  ExpectTheWindowTakesBothRefusals();
  const HartIpTestServer::Seen seen = server.Counters();
  EXPECT_EQ(seen.sessionsInitiated, 2);
  ASSERT_GT(seen.pduSequences.size(), static_cast<std::size_t>(connectReads + 1));
  EXPECT_EQ(seen.pduSequences[connectReads], 9);
  EXPECT_EQ(seen.pduSequences[connectReads + 1], 10);
  EXPECT_EQ(seen.sendsByCommand.at(140), 2);
}

}  // namespace
}  // namespace qv
