#pragma once
// A GUI manager on a component model of fakes: a database of the variables a test puts in, a
// kernel whose asynchronous read a test scripts, a recording communication wrapper, and a recording
// external tracer; the event loop is manual and the registry in memory.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Lib/gui/CDDDTMGUI.h"
#include "Lib/gui/CExtTraceConn.h"
#include "Lib/gui/GuiManagerList.h"
#include "interfaces/dd/IDDKernel3.h"
#include "interfaces/testing/MockDDCommWrapper.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDWorkerDB.h"
#include "interfaces/testing/MockKernelInformation.h"
#include "interfaces/testing/NullDDKernel.h"
#include "interfaces/testing/RecordingExternalTracer.h"
#include "interfaces/testing/RecordingGuiControl.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"

namespace qv::testing {

// A kernel whose asynchronous read step a test scripts; ReadVariable records the facade reads.
class ScriptedAsyncKernel : public NullDDKernel, public IDDKernel3 {
public:
  std::function<DDCommandRefPtr(const DDDefinitionPtr&)> OnAsyncRead;
  std::vector<std::string> AsyncReads;
  std::vector<std::string> FacadeReads;

  DDCommandRefPtr AsyncReadVariableEx(const DDDefinitionPtr& Definition) override {
    AsyncReads.push_back(Definition->Name());
    return OnAsyncRead ? OnAsyncRead(Definition) : nullptr;
  }
  DDVariablePtr ReadVariable(const DDDefinitionPtr& Definition) override {
    FacadeReads.push_back(Definition->Name());
    return nullptr;
  }
};

class GuiTestBench : public ::testing::Test {
protected:
  void SetUp() override {
    RegistryHive::SetDefault(RegistryHive::InMemory());
    ON_CALL(*database, ReadObject(::testing::_)).WillByDefault([this](const DDDefinitionPtr& definition) {
      const auto it = entries.find(definition->Name());
      return it == entries.end() ? nullptr : it->second;
    });
    ON_CALL(*information, ServerName()).WillByDefault(::testing::Return("TxDevDesc.so"));
    model->WorkerDB = database;
    model->Kernel = kernel;
    model->Comm = comm;
    model->Information = information;
    gui = std::make_shared<CDDDTMGUI>(CExtTraceConn::Create(tracer));
  }

  void TearDown() override {
    DetachAll();
    RegistryHive::SetDefault(nullptr);
  }

  // Detaches the managers a test attached, so that the thread's list is empty again.
  void DetachAll() {
    for (const auto& manager : attached) manager->SetComponentModel(nullptr);
    attached.clear();
  }
  void Attach(const std::shared_ptr<CDDDTMGUI>& manager, const IDDComponentsPtr& componentModel) {
    manager->SetComponentModel(componentModel);
    attached.push_back(manager);
  }
  void Attach() { Attach(gui, model); }

  // A variable entry of the database.
  std::shared_ptr<DDObject> AddVariable(const std::string& name, double stamp = 1.0, bool valid = true) {
    auto variable = std::make_shared<DDVariable>();
    variable->SetDefinition(DDDefinition::Create(name, 0));
    variable->SetLabel(name + " label");
    variable->SetValidity(valid);
    variable->SetTimeStamp(stamp);
    auto entry = DDObject::Create(variable);
    entries[name] = entry;
    return entry;
  }

  RegistryKey DtmKey() { return RegistryHive::Default()->OpenKey("\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART\\DTMs"); }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop currentLoop{loop};
  std::shared_ptr<RecordingExternalTracer> tracer = std::make_shared<RecordingExternalTracer>();
  std::shared_ptr<::testing::NiceMock<MockDDWorkerDB>> database = std::make_shared<::testing::NiceMock<MockDDWorkerDB>>();
  std::shared_ptr<::testing::NiceMock<MockDDCommWrapper>> comm = std::make_shared<::testing::NiceMock<MockDDCommWrapper>>();
  std::shared_ptr<::testing::NiceMock<MockKernelInformation>> information =
      std::make_shared<::testing::NiceMock<MockKernelInformation>>();
  std::shared_ptr<ScriptedAsyncKernel> kernel = std::make_shared<ScriptedAsyncKernel>();
  std::shared_ptr<FakeDDComponents> model = std::make_shared<FakeDDComponents>();
  std::map<std::string, std::shared_ptr<DDObject>> entries;
  std::shared_ptr<CDDDTMGUI> gui;
  std::vector<std::shared_ptr<CDDDTMGUI>> attached;
};

}  // namespace qv::testing
