// The frame's road through the DTM's business object, created by its ProgID as a frame creates
// it: Environment, InitNew, Config, SetCommunication with the HART communication DTM and the
// simulated Q480, the release of the communication and of the DTM, on the manual event loop.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/ConsoleContainer.h"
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

namespace qv {
namespace {

constexpr const char* kBusinessObject = "DtmCoreLib.clsFDT12BusinessObject";
constexpr const char* kGuiManagerClass = "DtmCoreLib.CDDDTMGUI";
constexpr const char* kDeviceType =
    "<FDT xmlns=\"x-schema:DTMParameterSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
    "<fdt:DtmDeviceType subDeviceType=\"TxDevDesc.Q480\"/></FDT>";
constexpr const char* kUserInfo =
    "<FDT><FDTUserInformation userLevel=\"planningEngineer\" projectName=\"P\" userName=\"U\"/></FDT>";

class BusinessObjectEndToEndTest : public ::testing::Test {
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
      auto console = std::make_shared<testing::ListeningConsoleContainer>();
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
    dtm.reset();
    if (previousGui) {
      ClassRegistry::Instance().ReplaceClass(*previousGui);
    } else {
      ClassRegistry::Instance().UnregisterClass(kGuiManagerClass);
    }
  }

  void Configure() {
    ASSERT_TRUE(dtm->Environment("Q480-1", frame));
    ASSERT_TRUE(dtm->InitNew(kDeviceType));
    ASSERT_TRUE(dtm->Config(kUserInfo));
    ASSERT_EQ(state->DtmState(), 5);
  }

  void Connect() {
    ASSERT_TRUE(dtm->SetCommunication(HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>(device))));
    EXPECT_EQ(state->DtmState(), 10);
    loop->AdvanceTime(3000);
    ASSERT_EQ(state->DtmState(), 7);
    ASSERT_FALSE(provider->OnlineComponentsObject()->HARTComm()->Emulate());
  }

  std::shared_ptr<IDtmOnlineParameter> Online() { return std::dynamic_pointer_cast<IDtmOnlineParameter>(dtm); }

  // A value of the data set (the offline model).
  Variant DataSetValue(const std::string& name) {
    auto entry = provider->OfflineComponentsObject()->DDWorkerDB()->ReadObject(
        DDDefinition::Create(name, DDItemKind::Variable));
    return entry && entry->Variable() ? entry->Variable()->Value() : Variant();
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::optional<ClassEntry> previousGui;
  std::shared_ptr<SimulatedQ480> device = std::make_shared<SimulatedQ480>();
  std::shared_ptr<testing::FakeFrame> frame = std::make_shared<testing::FakeFrame>();
  std::shared_ptr<IDtm> dtm;
  std::shared_ptr<IDtmStateHolder> state;
  std::shared_ptr<IFdtModelProvider> provider;
};

TEST_F(BusinessObjectEndToEndTest, ConnectsToTheDeviceAndReleasesInOrder) {
  Configure();
  Connect();
  EXPECT_TRUE(frame->Saw("Online"));

  ASSERT_TRUE(dtm->PrepareToReleaseCommunication());
  loop->AdvanceTime(5000);
  EXPECT_EQ(frame->Count("OnPreparedToReleaseCommunication"), 1);
  EXPECT_EQ(state->DtmState(), 10);
  ASSERT_TRUE(dtm->ReleaseCommunication());
  EXPECT_EQ(state->DtmState(), 5);
  EXPECT_EQ(provider->ParentComm(), nullptr);

  ASSERT_TRUE(dtm->PrepareToRelease());
  loop->AdvanceTime(2000);
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 1);
  EXPECT_EQ(state->DtmState(), 11);
}

TEST_F(BusinessObjectEndToEndTest, ADeviceThatDoesNotAnswerLeavesTheCommunicationSet) {
  Configure();
  device->InjectFault(SimFault{SimFaultKind::NoAnswer, -1, -1, 0});
  ASSERT_TRUE(dtm->SetCommunication(HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>(device))));
  loop->AdvanceTime(60000);
  EXPECT_EQ(state->DtmState(), 10);
  EXPECT_TRUE(provider->OnlineComponentsObject()->HARTComm()->Emulate());
}

TEST_F(BusinessObjectEndToEndTest, ADataSetSavedByOneInstanceLoadsIntoTheNext) {
  Configure();
  std::vector<std::uint8_t> bytes;
  std::dynamic_pointer_cast<IInternalFDT12Util>(dtm)->GetPersistentData(bytes);
  EXPECT_FALSE(bytes.empty());
  auto next = CreateObjectAs<IDtm>(kBusinessObject);
  std::dynamic_pointer_cast<IInternalFDT12Util>(next)->SetPersistentData(bytes);
  EXPECT_EQ(std::dynamic_pointer_cast<IDtmStateHolder>(next)->DtmState(), 3);
  EXPECT_TRUE(next->Environment("Q480-2", frame));
  EXPECT_TRUE(next->Config(kUserInfo));
  ASSERT_TRUE(next->PrepareToRelease());
  loop->AdvanceTime(1000);
}

TEST_F(BusinessObjectEndToEndTest, UploadsTheDeviceIntoTheDataSet) {
  Configure();
  Connect();
  const auto before = device->TransactionCount();
  ASSERT_TRUE(Online()->UploadRequest("U1", ""));
  loop->AdvanceTime(10000);
  EXPECT_EQ(frame->Count("OnUploadFinished:U1:True"), 1) << ::testing::PrintToString(frame->Calls);
  EXPECT_EQ(frame->Count("LockDataSet"), 1);
  EXPECT_EQ(frame->Count("UnlockDataSet"), 1);
  EXPECT_EQ(DataSetValue("__KVX__DATASETSTATE").ToLong(), 3);
  EXPECT_EQ(DataSetValue("__KVX__STORAGESTATE").ToLong(), 0);
  // The upload menu's variables, read from the device, are in the data set.
  EXPECT_EQ(DataSetValue("tag").ToString().substr(0, 6), "TT-480");
  EXPECT_FALSE(frame->Progress.empty());
  std::printf("upload: %llu HART transactions\n", static_cast<unsigned long long>(device->TransactionCount() - before));
}

TEST_F(BusinessObjectEndToEndTest, AnUploadEndedBeforeItsEndIsAFailureAndCopiesNothing) {
  Configure();
  Connect();
  const auto stateBefore = DataSetValue("__KVX__DATASETSTATE").ToLong();
  ASSERT_TRUE(Online()->UploadRequest("U1", ""));
  loop->ProcessPendingEvents();  // the upload has started
  std::dynamic_pointer_cast<ICommBusinessObject>(dtm)->CancelOnlineJobs();  // the device is lost
  loop->AdvanceTime(1000);
  EXPECT_EQ(frame->Count("OnUploadFinished:U1:False"), 1) << ::testing::PrintToString(frame->Calls);
  EXPECT_TRUE(frame->Saw("Error:Upload Failed!"));
  EXPECT_EQ(frame->Count("UnlockDataSet"), 1);
  EXPECT_EQ(DataSetValue("__KVX__DATASETSTATE").ToLong(), stateBefore);
}

TEST_F(BusinessObjectEndToEndTest, AnUploadCancelledWhileQueuedNeverTakesTheLock) {
  Configure();
  Connect();
  ASSERT_TRUE(Online()->UploadRequest("U1", ""));
  ASSERT_TRUE(Online()->CancelAction("U1"));
  loop->AdvanceTime(1000);
  EXPECT_FALSE(frame->Saw("OnUploadFinished"));
  EXPECT_EQ(frame->Count("LockDataSet"), 0);
  EXPECT_EQ(frame->Count("UnlockDataSet"), 0);
  EXPECT_EQ(frame->Count("SaveRequest"), 0);
}

}  // namespace
}  // namespace qv
