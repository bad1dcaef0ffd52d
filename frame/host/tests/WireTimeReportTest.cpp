// The wire-time line an upload at real HART timing ends with, and when it is shown.

#include "frame/host/session/WireTimeReport.h"

#include <gtest/gtest.h>

#include "frame/host/common/HostCommandLine.h"
#include "frame/host/common/HostExitCode.h"
#include "frame/simdevice/SimulatedQ480.h"

namespace qv {
namespace {

using std::chrono::microseconds;

TEST(WireTimeReport, TheLineCountsTransactionsAndRoundsToMilliseconds) {
  // 7,676,500 microseconds is 7676.5 ms, and the half rounds up to 7.677 s, while 423,333 rounds
  // down to 0.423 s. Only a count of 1 takes the singular, so 0 reads "transactions", and 61 s is
  // not turned into minutes.
  EXPECT_EQ(WireTimeLine(19, microseconds(7676500)), "Wire time    19 HART transactions, 7.677 s at real HART timing\n");
  EXPECT_EQ(WireTimeLine(1, microseconds(423333)), "Wire time    1 HART transaction, 0.423 s at real HART timing\n");
  EXPECT_EQ(WireTimeLine(0, microseconds(0)), "Wire time    0 HART transactions, 0.000 s at real HART timing\n");
  EXPECT_EQ(WireTimeLine(250, microseconds(61000000)), "Wire time    250 HART transactions, 61.000 s at real HART timing\n");
}

TEST(WireTimeReport, OnlyASuccessfulUploadAtRealTimingWithTheSimulatedTransmitterReports) {
  SimStartConfig start;
  start.timing.enabled = true;
  const auto device = std::make_shared<SimulatedQ480>(start);
  // One transaction is run up front, so the device has wire time to report and the expected line
  // below can use a count of 1. It also means an empty report in the later cases comes from their
  // conditions, not from an idle device.
  device->Handle(0, {}, false);
  const struct {
    HostCommand command;
    bool timing;
    int exitCode;
    bool withDevice;
    bool reported;
  } cases[] = {
      {HostCommand::Upload, true, kExitDone, true, true},
      {HostCommand::Upload, false, kExitDone, true, false},   // no --hart-timing
      {HostCommand::Upload, true, kExitError, true, false},   // failed or cancelled
      {HostCommand::Upload, true, kExitDone, false, false},   // a HART-IP device
      {HostCommand::Download, true, kExitDone, true, false},
      {HostCommand::Read, true, kExitDone, true, false},
  };
  // Each case after the first changes one condition of the reporting case, so a failure points at
  // the condition that was ignored. The device is shared by the cases and nothing in the loop
  // sends to it, so its count stays at 1.
  for (const auto& c : cases) {
    HostOptions options;
    options.command = c.command;
    options.hartTiming = c.timing;
    const auto report = UploadWireTimeReport(options, c.exitCode, c.withDevice ? device : nullptr);
    EXPECT_EQ(report, c.reported ? WireTimeLine(1, device->WireTime()) : "")
        << static_cast<int>(c.command) << " " << c.timing << " " << c.exitCode << " " << c.withDevice;
  }
}

}  // namespace
}  // namespace qv
