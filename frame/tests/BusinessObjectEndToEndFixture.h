#pragma once
// The frame's road through the DTM's business object, created by its ProgID as a frame creates
// it, with the console GUI standing in for the GUI managers, the HART communication DTM and the
// simulated Q480, on the manual event loop.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/console/ConsoleContainer.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/tests/ListeningConsoleContainer.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dtm/IDtmStateHolder.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/CreateObject.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dtm/ICommBusinessObject.h"
#include "platform/fdt/IDtm.h"
#include "platform/fdt/IDtmOnlineParameter.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fdt/IInternalFDT12Util.h"
#include "platform/fdt/testing/FakeFrame.h"
#include "platform/registry/RegistryHive.h"

namespace qv::testing {

inline constexpr const char* kBusinessObject = "DtmCoreLib.clsFDT12BusinessObject";
inline constexpr const char* kGuiManagerClass = "DtmCoreLib.CDDDTMGUI";
inline constexpr const char* kDeviceType =
    "<FDT xmlns=\"x-schema:DTMParameterSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
    "<fdt:DtmDeviceType subDeviceType=\"TxDevDesc.Q480\"/></FDT>";
inline constexpr const char* kUserInfo =
    "<FDT><FDTUserInformation userLevel=\"planningEngineer\" projectName=\"P\" userName=\"U\"/></FDT>";

class BusinessObjectEndToEndFixture : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    RegistryHive::SetDefault(RegistryHive::InMemory());
    RegisterModuleFile(QV_DTMCORELIB_PATH);
    RegisterModuleFile(QV_TXDEVDESC_PATH);
    RegistryHive::Default()->SetString(std::string(kDtmRegistryKey) + "\\TxDevDesc.DDDataModel", "Description",
                                       "Q480 V06.02");
  }

  void SetUp() override {
    // The console GUI stands in for the library's GUI manager of each component model.
    ClassEntry gui;
    gui.progId = kGuiManagerClass;
    gui.factory = [] {
      auto console = std::make_shared<ListeningConsoleContainer>();
      console->SetQuiet(true);
      return ObjectPtr(console);
    };
    previousGui = ClassRegistry::Instance().FindByProgId(kGuiManagerClass);
    ClassRegistry::Instance().ReplaceClass(gui);
    dtm = CreateObjectAs<IDtm>(kBusinessObject);
    state = std::dynamic_pointer_cast<IDtmStateHolder>(dtm);
    provider = std::dynamic_pointer_cast<IFdtModelProvider>(dtm);
  }

  void TearDown() override {
    if (dtm) Release();
    dtm.reset();
    if (previousGui) {
      ClassRegistry::Instance().ReplaceClass(*previousGui);
    } else {
      ClassRegistry::Instance().UnregisterClass(kGuiManagerClass);
    }
  }

  void Configure(const char* userInfo = kUserInfo) {
    ASSERT_TRUE(dtm->Environment("Q480-1", frame));
    ASSERT_TRUE(dtm->InitNew(kDeviceType));
    ASSERT_TRUE(dtm->Config(userInfo));
    ASSERT_EQ(state->DtmState(), 5);
  }

  void Connect() {
    ASSERT_TRUE(dtm->SetCommunication(HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>(device))));
    EXPECT_EQ(state->DtmState(), 10);
    loop->AdvanceTime(3000);
    ASSERT_EQ(state->DtmState(), 7);
    ASSERT_FALSE(provider->OnlineComponentsObject()->HARTComm()->Emulate());
  }

  // The frame's end of the DTM: the communication given back where it was set, then the release,
  // storing the data set when the DTM asks for it; a DTM the test released already refuses both.
  void Release() {
    if (provider->ParentComm()) {
      if (dtm->PrepareToReleaseCommunication()) loop->AdvanceTime(5000);
      dtm->ReleaseCommunication();
    }
    frame->OnSave = [this] {
      std::vector<std::uint8_t> bytes;
      std::dynamic_pointer_cast<IInternalFDT12Util>(dtm)->GetPersistentData(bytes);
    };
    if (dtm->PrepareToRelease()) loop->AdvanceTime(2000);
  }

  std::shared_ptr<IDtmOnlineParameter> Online() { return std::dynamic_pointer_cast<IDtmOnlineParameter>(dtm); }

  // A value of the data set (the offline model).
  Variant DataSetValue(const std::string& name) {
    auto entry =
        provider->OfflineComponentsObject()->DDWorkerDB()->ReadObject(DDDefinition::Create(name, DDItemKind::Variable));
    return entry && entry->Variable() ? entry->Variable()->Value() : Variant();
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::optional<ClassEntry> previousGui;
  std::shared_ptr<SimulatedQ480> device = std::make_shared<SimulatedQ480>();
  std::shared_ptr<FakeFrame> frame = std::make_shared<FakeFrame>();
  std::shared_ptr<IDtm> dtm;
  std::shared_ptr<IDtmStateHolder> state;
  std::shared_ptr<IFdtModelProvider> provider;
};

}  // namespace qv::testing
