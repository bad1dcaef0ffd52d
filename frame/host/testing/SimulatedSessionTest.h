#pragma once
// A test fixture: the frame host's DTM online with the simulated Q480, through the HART
// communication DTM, on the manual event loop (every time-out runs on virtual time), and the rows
// it reads. The DTM library and the device data model are registered once in an in-memory hive.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/console/ConsoleContainer.h"
#include "frame/host/commands/DeviceReadings.h"
#include "frame/host/session/OnlineDtm.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/registry/RegistryHive.h"

namespace qv::testing {

class SimulatedSessionTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    RegistryHive::SetDefault(RegistryHive::InMemory());
    RegisterModuleFile(QV_DTMCORELIB_PATH);
    RegisterModuleFile(QV_TXDEVDESC_PATH);
  }

  void SetUp() override {
    gui->SetQuiet(true);
    session = std::make_unique<OnlineDtm>(gui);
    readings = std::make_unique<DeviceReadings>(*session);
  }

  void TearDown() override {
    readings.reset();
    session.reset();
  }

  OnlineDtm::ConnectResult ConnectSimulated() {
    return session->Connect(HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>(device)));
  }

  void ConnectOrFail() {
    const auto result = ConnectSimulated();
    ASSERT_EQ(result.outcome, OnlineDtm::Outcome::Connected) << result.message;
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<SimulatedQ480> device = std::make_shared<SimulatedQ480>();
  std::ostringstream console;
  std::shared_ptr<ConsoleContainer> gui = std::make_shared<ConsoleContainer>(&console);
  std::unique_ptr<OnlineDtm> session;
  std::unique_ptr<DeviceReadings> readings;
};

}  // namespace qv::testing
