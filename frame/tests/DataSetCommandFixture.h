#pragma once
// dtmframe's subcommands run in process: the real business object created by its ProgID, the
// GUI manager, the HART communication DTM and the simulated Q480, on the manual event loop, with a
// data-set file in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/commands/DataSetCommands.h"
#include "frame/host/commands/DiagnosisCommands.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/tests/TempHive.h"

namespace qv::testing {

class DataSetCommandFixture : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    RegistryHive::SetDefault(RegistryHive::InMemory());
    RegisterModuleFile(QV_DTMCORELIB_PATH);
    RegisterModuleFile(QV_TXDEVDESC_PATH);
  }

  // Runs a subcommand on the data-set file; out and err hold what it printed.
  int Run(HostCommand command, std::vector<std::string> assignments = {},
          const std::string& userLevel = "planningEngineer") {
    HostOptions options;
    options.command = command;
    options.dataSetFile = file.string();
    options.assignments = std::move(assignments);
    options.userLevel = userLevel;
    out.str("");
    err.str("");
    DataSetCommandContext context{options, [this] { return std::make_shared<SimulatedTransport>(device); }, out, err};
    return IsDiagnosisCommand(command) ? RunDiagnosisCommand(context) : RunDataSetCommand(context);
  }
  std::string Content() const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<SimulatedQ480> device = std::make_shared<SimulatedQ480>();
  TempFolder folder;
  std::filesystem::path file = std::filesystem::path(folder.Path()) / "q480.ds";
  std::ostringstream out;
  std::ostringstream err;
};

}  // namespace qv::testing
