#pragma once
// The fixture of the end-to-end tests: the frame host's session with its console GUI and the
// simulated Q480 on the manual event loop (every time-out runs on virtual time), with the device
// data model registered in an in-memory registry hive.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/ConsoleGui.h"
#include "frame/host/DeviceSession.h"
#include "frame/host/HostStandardDataModel.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/automation/Variant.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegistryHive.h"

namespace qv {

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
