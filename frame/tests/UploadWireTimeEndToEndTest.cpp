// An upload at real HART timing through the real business object and the simulated Q480, on the
// manual event loop: the wire time the transmitter's timing model gives is the time the upload
// took, and the report counts every transaction of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/commands/DataSetCommands.h"
#include "frame/host/session/WireTimeReport.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/tests/TempHive.h"

namespace qv {
namespace {

TEST(UploadWireTime, TheReportedWireTimeIsWhatTheUploadTookOnTheLoop) {
  RegistryHive::SetDefault(RegistryHive::InMemory());
  RegisterModuleFile(QV_DTMCORELIB_PATH);
  RegisterModuleFile(QV_TXDEVDESC_PATH);
  const auto loop = std::make_shared<ManualEventLoop>();
  const ScopedCurrentEventLoop scopedLoop(loop);
  SimStartConfig start;
  start.timing.enabled = true;
  const auto device = std::make_shared<SimulatedQ480>(start);
  testing::TempFolder folder;

  HostOptions options;
  options.command = HostCommand::Upload;
  options.hartTiming = true;
  options.dataSetFile = (std::filesystem::path(folder.Path()) / "q480.ds").string();
  std::ostringstream out, err;
  const auto began = loop->Now();
  const int exitCode =
      RunDataSetCommand({options, [&] { return std::make_shared<SimulatedTransport>(device); }, out, err});
  ASSERT_EQ(exitCode, 0) << err.str();

  // Every reply waited its wire time: the upload took at least their sum, and its transactions
  // were sent one after another.
  const auto wireMs = device->WireTime().count() / 1000;
  EXPECT_GT(device->TransactionCount(), 10u);
  EXPECT_GE(loop->Now() - began, wireMs);
  EXPECT_GT(wireMs, static_cast<long long>(device->TransactionCount()) * 300);  // a few hundred ms each
  EXPECT_EQ(UploadWireTimeReport(options, exitCode, device), WireTimeLine(device->TransactionCount(), device->WireTime()));
}

}  // namespace
}  // namespace qv
