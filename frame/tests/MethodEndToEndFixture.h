#pragma once
// The fixture of the device methods run end to end: the kernel facade, the device data model's
// method bodies, the builtin library, the communication wrapper and the HART communication DTM
// against the simulated transmitter, with the user's answers scripted and time running on the
// manual event loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/session/OnlineDtm.h"
#include "frame/host/console/MethodConsoleContainer.h"
#include "frame/host/commands/MethodRunner.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/automation/Variant.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegistryHive.h"

namespace qv {

class MethodEndToEnd : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    RegistryHive::SetDefault(RegistryHive::InMemory());
    RegisterModuleFile(QV_DTMCORELIB_PATH);
    RegisterModuleFile(QV_TXDEVDESC_PATH);
    }

  // Connects with the given answers of the user, one a line.
  void Start(const std::string& script) {
    answers.str(script);
    gui = std::make_shared<MethodConsoleContainer>(answers, &console, &errors);
    session = std::make_unique<OnlineDtm>(gui);
    const auto result =
        session->Connect(HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>(device)));
    ASSERT_EQ(result.outcome, OnlineDtm::Outcome::Connected) << result.message;
  }

  void Run(const std::string& method) {
    std::string error;
    ASSERT_TRUE(RunMethod(*session, method, error)) << error;
  }

  bool Shown(const std::string& text) const {
    const auto prompts = gui->Prompts();
    return std::any_of(prompts.begin(), prompts.end(),
                       [&](const std::string& prompt) { return prompt.find(text) != std::string::npos; });
  }
  int CountShown(const std::string& text) const {
    const auto prompts = gui->Prompts();
    return static_cast<int>(std::count_if(prompts.begin(), prompts.end(), [&](const std::string& prompt) {
      return prompt.find(text) != std::string::npos;
    }));
  }
  MethodOutcome Outcome() { return LastMethodOutcome(*session); }
  bool Fixed() const { return device->State().configuration.fixedLoopCurrent.has_value(); }
  float StoredLoopCurrent() { return static_cast<float>(session->Read("loopCurrent")->Value().ToDouble()); }

  // Records the request bytes of a command as the device receives them.
  void RecordRequests(std::uint16_t number) {
    const SimCommandRow original = *device->Commands().Find(number);
    SimCommandRow spy = original;
    spy.handler = [this, original](SimCommandContext& c) {
      requests.push_back(c.request);
      return original.handler(c);
    };
    device->Commands().Add(spy);
  }

  // After each accepted trim of the command the device stays "update in progress" for good.
  void TrimNeverFinishes(std::uint16_t command) {
    const SimCommandRow original = *device->Commands().Find(command);
    SimCommandRow endless = original;
    endless.handler = [this, original](SimCommandContext& context) {
      auto result = original.handler(context);
      device->State().configuration.trimUpdateReads = 1000;
      return result;
    };
    device->Commands().Add(endless);
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<SimulatedQ480> device = std::make_shared<SimulatedQ480>();
  std::istringstream answers;
  std::ostringstream console;
  std::ostringstream errors;  // the library's error reports
  std::shared_ptr<MethodConsoleContainer> gui;
  std::unique_ptr<OnlineDtm> session;
  std::vector<std::vector<std::uint8_t>> requests;
};

}  // namespace qv
