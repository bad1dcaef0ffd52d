#pragma once
// The fixture of the end-to-end tests: the real DTM library and device data model, the frame
// host's online component model, the communication wrapper, the HART communication DTM and the
// simulated Q480, on the manual event loop (every time-out runs on virtual time).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/HartIpTransport.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/host/ConsoleGui.h"
#include "frame/host/DeviceSession.h"
#include "frame/host/HostModelProvider.h"
#include "frame/host/HostStandardDataModel.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "Lib/common/modDDPrintF.h"
#include "platform/automation/Variant.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/com/errors/ComError.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegistryHive.h"

namespace qv {

inline constexpr std::int32_t kConnected = 100;
inline constexpr std::int32_t kWrongDevice = 3;
inline constexpr std::int32_t kNoDevice = 2;
inline constexpr std::int32_t kNotConnected = 1;

// The DTM's report of the simulated transmitter presenting another device type (0x5B01) and
// device revision 3.
inline constexpr const char* kWrongDeviceMessage =
    "The connected device does not match to the current DTM.\r\nCheck failed for follwing items:"
      "\r\n\tModel:\r\n\t\tDEVICE: 23297\r\n\t\tEXPECTED: 23422 (Q480P) [!]"
      "\r\n\tUniversal:\r\n\t\tDEVICE: 7\r\n\t\tEXPECTED: >7"
      "\r\n\tField Device:\r\n\t\tDEVICE: 3\r\n\t\tEXPECTED: 6..253 [!]"
      "\r\n\tSoftware:\r\n\t\tDEVICE: 2"
      "\r\n\tHardware:\r\n\t\tDEVICE: 1"
      "\r\n\t:\r\n\t\tDEVICE: Thornvale (249)\r\n\t\tEXPECTED: 249 (Thornvale)";

class FrameEndToEnd : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    RegistryHive::SetDefault(RegistryHive::InMemory());
    RegisterModuleFile(QV_TXDEVDESC_PATH);
    HostStandardDataModel::Install();
  }

  void SetUp() override {
    gui->SetQuiet(true);
    session = std::make_unique<DeviceSession>(gui);
  }

  DeviceSession::ConnectResult ConnectSimulated() {
    return session->Connect(HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>(device)));
  }

  void ConnectOrFail() {
    const auto result = ConnectSimulated();
    ASSERT_EQ(result.outcome, DeviceSession::Outcome::Connected) << result.message;
  }

  std::string Display(const std::string& name) { return session->Read(name)->Value().ToString(); }
  // The units the primary variable's row shows.
  std::string rowsUnits() { return session->DynamicRows().front().units; }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<SimulatedQ480> device = std::make_shared<SimulatedQ480>();
  std::ostringstream console;
  std::shared_ptr<ConsoleGui> gui = std::make_shared<ConsoleGui>(&console);
  std::unique_ptr<DeviceSession> session;
};

}  // namespace qv
