// The frame's road through the DTM's business object, created by its ProgID as a frame creates
// it: Environment, InitNew, Config, SetCommunication with the HART communication DTM and the
// simulated Q480, the release of the communication and of the DTM, on the manual event loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "frame/tests/BusinessObjectEndToEndFixture.h"
#include "platform/fdt/FdtTypes.h"

namespace qv {
namespace {

using BusinessObjectEndToEndTest = testing::BusinessObjectEndToEndFixture;
using testing::kBusinessObject;
using testing::kUserInfo;

TEST_F(BusinessObjectEndToEndTest, ConnectsToTheDeviceAndReleasesInOrder) {
  Configure();
  Connect();
  EXPECT_TRUE(frame->Saw("Online"));

  ASSERT_TRUE(dtm->PrepareToReleaseCommunication());
  loop->AdvanceTime(5000);
  EXPECT_EQ(frame->Count("OnPreparedToReleaseCommunication"), 1);
  EXPECT_EQ(state->DtmState(), DtmState::CommunicationSet);
  ASSERT_TRUE(dtm->ReleaseCommunication());
  EXPECT_EQ(state->DtmState(), DtmState::Configured);
  EXPECT_EQ(provider->ParentComm(), nullptr);

  ASSERT_TRUE(dtm->PrepareToRelease());
  loop->AdvanceTime(2000);
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 1);
  EXPECT_EQ(state->DtmState(), DtmState::Zombie);
}

TEST_F(BusinessObjectEndToEndTest, ADeviceThatDoesNotAnswerLeavesTheCommunicationSet) {
  Configure();
  device->InjectFault(SimFault::NoAnswerOn(kEveryCommand).Always());
  ASSERT_TRUE(dtm->SetCommunication(HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>(device))));
  loop->AdvanceTime(60000);
  EXPECT_EQ(state->DtmState(), DtmState::CommunicationSet);
  EXPECT_TRUE(provider->OnlineComponentsObject()->HARTComm()->Emulate());
}

TEST_F(BusinessObjectEndToEndTest, ADataSetSavedByOneInstanceLoadsIntoTheNext) {
  Configure();
  std::vector<std::uint8_t> bytes;
  std::dynamic_pointer_cast<IInternalFDT12Util>(dtm)->GetPersistentData(bytes);
  EXPECT_FALSE(bytes.empty());
  auto next = CreateObjectAs<IDtm>(kBusinessObject);
  std::dynamic_pointer_cast<IInternalFDT12Util>(next)->SetPersistentData(bytes);
  EXPECT_EQ(std::dynamic_pointer_cast<IDtmStateHolder>(next)->DtmState(), DtmState::ExistingCreated);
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

// A download the frame asks for before it asked for the DTM's functions writes the values the data
// set holds marked, or reports that it failed: it never reports success with the values unwritten.
TEST_F(BusinessObjectEndToEndTest, ADownloadBeforeTheFunctionsWereAskedForWritesOrFails) {
  // A data set with a value marked to be written, saved by an instance the frame configured whole.
  Configure();
  dtm->GetFunctions("<FDT xmlns=\"x-schema:DTMOperationStateSchema.xml\" operationPhase=\"engineering\"/>");
  const auto descriptor = DDDefinition::Create("descriptor", DDItemKind::Variable);
  provider->OfflineComponentsObject()->DDKernel()->WriteVariable(descriptor, Variant(std::string("EARLY DOWNLOAD  ")));
  ASSERT_EQ(DataSetValue("descriptor").ToString(), "EARLY DOWNLOAD  ");
  std::vector<std::uint8_t> bytes;
  std::dynamic_pointer_cast<IInternalFDT12Util>(dtm)->GetPersistentData(bytes);
  Release();

  dtm = CreateObjectAs<IDtm>(kBusinessObject);
  state = std::dynamic_pointer_cast<IDtmStateHolder>(dtm);
  provider = std::dynamic_pointer_cast<IFdtModelProvider>(dtm);
  std::dynamic_pointer_cast<IInternalFDT12Util>(dtm)->SetPersistentData(bytes);
  ASSERT_TRUE(dtm->Environment("Q480-2", frame));
  ASSERT_TRUE(dtm->Config(kUserInfo));
  Connect();
  const auto marked = [&] {
    const auto entry = provider->OfflineComponentsObject()->DDWorkerDB()->ReadObject(descriptor);
    return entry && entry->Variable() && entry->Variable()->ToBeWritten();
  };
  ASSERT_TRUE(marked());
  if (!Online()->DownloadRequest("D1", "")) return;  // refused at once: nothing is reported as done
  loop->AdvanceTime(10000);
  if (frame->Count("OnDownloadFinished:D1:True") == 1) {
    EXPECT_EQ(device->State().configuration.descriptor, "EARLY DOWNLOAD  ");
    EXPECT_FALSE(marked());
  } else {
    EXPECT_EQ(frame->Count("OnDownloadFinished:D1:False"), 1) << ::testing::PrintToString(frame->Calls);
    EXPECT_TRUE(frame->Saw("Error:Download Failed!")) << ::testing::PrintToString(frame->Calls);
    EXPECT_TRUE(marked());
    EXPECT_EQ(device->State().configuration.descriptor, "Q480 TEMPERATURE");
  }
}

// A value planted in the data set that its command cannot carry fails the download at once, naming
// the value and why; nothing of it reaches the device, where the request was retried busy until
// the device seemed lost. A Null is no value: the download does not write it.
struct UncarriedValue {
  const char* name;
  Variant value;
  const char* says;
};
std::vector<UncarriedValue> UncarriedValues() {
  const char* const notWritten = "The values marked to be written were not written: ";
  return {
      {"descriptor", Variant::Null(), notWritten},
      {"descriptor", Variant(true), "Command 18 was not sent: the value of descriptor is a Boolean"},
      {"drift_limit", Variant::Null(), notWritten},
      {"drift_limit", Variant("5"), "Command 198 was not sent: the value of drift_limit is a text"},
      {"sensor_1_type", Variant::Currency(10000), "Command 141 was not sent: the value of sensor_1_type is a Currency"},
  };
}

class UncarriedValueDownload : public BusinessObjectEndToEndTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(UncarriedValueDownload, FailsAtOnceNamingTheValue) {
  const auto c = UncarriedValues()[GetParam()];
  Configure();
  dtm->GetFunctions("<FDT xmlns=\"x-schema:DTMOperationStateSchema.xml\" operationPhase=\"engineering\"/>");
  const auto definition = DDDefinition::Create(c.name, DDItemKind::Variable);
  const auto db = provider->OfflineComponentsObject()->DDWorkerDB();
  db->WriteValue(definition, c.value);
  db->SetVariableToBeWritten(definition, true);
  Connect();
  const auto before = device->State().configuration;
  ASSERT_TRUE(Online()->DownloadRequest("D1", ""));
  loop->AdvanceTime(2000);
  EXPECT_EQ(frame->Count("OnDownloadFinished:D1:False"), 1) << ::testing::PrintToString(frame->Calls);
  const auto error = std::find_if(frame->Calls.begin(), frame->Calls.end(),
                                  [](const std::string& call) { return call.starts_with("Error:"); });
  ASSERT_NE(error, frame->Calls.end()) << ::testing::PrintToString(frame->Calls);
  EXPECT_NE(error->find(std::string(c.says)), std::string::npos) << *error;
  EXPECT_NE(error->find("(" + std::string(c.name) + ")"), std::string::npos) << *error;
  EXPECT_EQ(device->State().configuration.descriptor, before.descriptor);
  EXPECT_EQ(device->State().configuration.driftLimit, before.driftLimit);
  EXPECT_EQ(device->State().configuration.sensors[0].type, before.sensors[0].type);
}

INSTANTIATE_TEST_SUITE_P(EveryCase, UncarriedValueDownload, ::testing::Range<std::size_t>(0, UncarriedValues().size()));

}  // namespace
}  // namespace qv
