// The frame's online requests, the user role, the online-action bracket and the data-set lock.

#include <gtest/gtest.h>

#include "Lib/businessobject/tests/BusinessObjectFixture.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/stdmodel/DataSetState.h"
#include "interfaces/dtm/DTMOnlineState.h"

namespace qv::testing {
namespace {

// Drives upload and download requests, the bracket around online actions and the data-set lock,
// and checks them through the job queue, the calls the frame recorded and the variables of both
// models. A request is accepted only while communicating, and queues a connect as well when the
// online model is not connected. BeginOnlineAction asks the frame for the lock for the first
// action, and EndOnlineAction saves and unlocks after the last. A lock held by another user blocks
// new actions until OnUnlockDataSet clears the mark.
class OnlineRequestsTest : public BusinessObjectFixture {
protected:
  // Configure alone leaves a state in which requests are refused, so the state is raised by hand.
  // The order matters: the object has to be configured before it can stand in CommunicationSet.
  void Communicating() {
    Configure();
    bo->SetDtmState(DtmState::CommunicationSet);
  }
  // Takes the model as an argument because the lock state is kept in the offline and the online
  // model alike, and both copies have to agree: 1 while another user holds the lock, 0 after it is
  // free.
  std::int32_t LockState(const IDDComponentsPtr& model) { return ValueIn(model, "__KVX__DATASETLOCKSTATE").ToLong(); }
};

TEST_F(OnlineRequestsTest, UploadRequestQueuesAConnectFirstWhenNotConnected) {
  Communicating();
  bo->SetModelOnlineState(bo->ExistingOnlineModel(), DTMOnlineStateNotConnected);
  EXPECT_TRUE(bo->UploadRequest("U1", "ignored"));
  EXPECT_TRUE(bo->JobHandler()->JobExists("CONNECT"));
  EXPECT_TRUE(bo->JobHandler()->JobExists("U1"));
  EXPECT_TRUE(bo->UploadRequest("U1", ""));  // already queued: still True, queued once
  // The first request queues CONNECT and U1, which makes two; the repeated one adds neither a
  // second U1 nor a second connect.
  EXPECT_EQ(bo->JobHandler()->QueuedJobs(), 2u);
}

TEST_F(OnlineRequestsTest, UploadRequestWithoutConnectWhenNoConnectionOrConnected) {
  Communicating();
  // Unlike DTMOnlineStateNotConnected, these two states queue the upload alone. The ids U0 and
  // U100 differ so that the second pass queues a job of its own and does not meet the id of the
  // first.
  for (const std::int32_t state : {0, 100}) {
    bo->SetModelOnlineState(bo->ExistingOnlineModel(), state);
    const std::string id = "U" + std::to_string(state);
    EXPECT_TRUE(bo->UploadRequest(id, ""));
    EXPECT_FALSE(bo->JobHandler()->HasConnectJob()) << state;
  }
}

TEST_F(OnlineRequestsTest, RequestsAreRefusedByStateModalFunctionAndRole) {
  Configure();
  EXPECT_FALSE(bo->UploadRequest("U1", ""));  // state 5
  EXPECT_EQ(bo->JobHandler()->QueuedJobs(), 0u);
  bo->SetDtmState(DtmState::CommunicationSet);
  // A modal function refuses the request silently, whereas a role that is too low is reported to
  // the frame further down.
  bo->SetActiveModalFunctionId(2);
  EXPECT_FALSE(bo->UploadRequest("U1", ""));
  EXPECT_FALSE(frame->Saw("Error:"));
  bo->SetActiveModalFunctionId(0);

  // The role comes with the Config document and a configured object refuses another one, so a
  // second object is taken through Environment, InitNew and Config. It reports to the same frame;
  // as the refusals before it sent no error, the count of the message is exactly 1.
  auto observer = CreateObjectAs<clsFDT12BusinessObject>(clsFDT12BusinessObject::kProgId);
  ASSERT_TRUE(observer->Environment("DTM-2", frame));
  ASSERT_TRUE(observer->InitNew(kDeviceTypeDocument));
  ASSERT_TRUE(observer->Config(UserInfo("userLevel=\"observer\" projectName=\"P\" userName=\"U\"")));
  observer->SetDtmState(DtmState::CommunicationSet);
  EXPECT_FALSE(observer->UploadRequest("U2", ""));
  EXPECT_EQ(frame->Count("Error:User role too low to perform this operation."), 1);
  // The test created this object itself, so it also ends it.
  observer->PrepareTermination();
}

TEST_F(OnlineRequestsTest, CancelActionOnlyForQueuedJobsWhileCommunicating) {
  Communicating();
  EXPECT_FALSE(bo->CancelAction("U1"));
  ASSERT_TRUE(bo->UploadRequest("U1", ""));
  EXPECT_TRUE(bo->CancelAction("U1"));
  bo->SetDtmState(DtmState::Configured);
  EXPECT_FALSE(bo->CancelAction("U1"));
}

TEST_F(OnlineRequestsTest, TheFirstActionTakesTheLockAndTheLastGivesItBack) {
  Communicating();
  EXPECT_TRUE(bo->BeginOnlineAction("U1", 0));
  EXPECT_TRUE(bo->BeginOnlineAction("U2", 0));
  EXPECT_EQ(frame->Count("LockDataSet"), 1);  // the second does not ask again
  EXPECT_TRUE(bo->OnlineActionRunning());
  // The variable runs opposite to OnlineActionRunning: 0 while an action is running, 1 once the
  // last has ended.
  EXPECT_EQ(ValueIn(bo->ExistingOnlineModel(), "__KVX__ONLINEACTIONSTATE").ToLong(), 0);

  bo->EndOnlineAction("U1", 0, true);
  EXPECT_EQ(frame->Count("UnlockDataSet"), 0);  // U2 still needs it
  EXPECT_TRUE(bo->OnlineActionRunning());       // another action's flag stays
  bo->EndOnlineAction("U2", 0, true);
  const std::vector<std::string> order = {"SaveRequest", "UnlockDataSet"};
  std::vector<std::string> seen;
  for (const auto& call : frame->Calls) {
    // Other calls may lie between these two, so only they are kept. The save has to come first,
    // while the data set is still locked for this object.
    if (call == "SaveRequest" || call == "UnlockDataSet") seen.push_back(call);
  }
  EXPECT_EQ(seen, order);
  EXPECT_FALSE(bo->OnlineActionRunning());
  EXPECT_EQ(ValueIn(bo->ExistingOnlineModel(), "__KVX__ONLINEACTIONSTATE").ToLong(), 1);
}

TEST_F(OnlineRequestsTest, SuccessfulActionsSetTheDataSetStates) {
  Communicating();
  auto offline = bo->ExistingOfflineModel();
  DataSetState::SetStorageState(offline, 1);
  // With 1 as its second argument the action is a download: the storage state stays 1 and the
  // data-set state becomes 3. With 0, as below, a success also takes the storage state from 1 to
  // 0.
  ASSERT_TRUE(bo->BeginOnlineAction("D1", 1));
  bo->EndOnlineAction("D1", 1, true);  // a download keeps the storage state
  EXPECT_EQ(DataSetState::GetStorageState(offline), 1);
  EXPECT_EQ(DataSetState::GetDataSetState(offline), 3);

  // Moved away from 3, the value a success leaves. Otherwise the failed action below could set 3
  // without the test noticing.
  DataSetState::SetDataSetState(offline, 1);
  ASSERT_TRUE(bo->BeginOnlineAction("U1", 0));
  bo->EndOnlineAction("U1", 0, false);  // a failure changes neither
  EXPECT_EQ(DataSetState::GetDataSetState(offline), 1);
  ASSERT_TRUE(bo->BeginOnlineAction("U2", 0));
  bo->EndOnlineAction("U2", 0, true);
  EXPECT_EQ(DataSetState::GetStorageState(offline), 0);
  EXPECT_EQ(DataSetState::GetDataSetState(offline), 3);
}

TEST_F(OnlineRequestsTest, AnActionThatNeverBeganNeitherSavesNorUnlocks) {
  Communicating();
  ASSERT_TRUE(bo->BeginOnlineAction("U1", 0));
  // U1 is still running and holds the lock. Ending U2, which is not among the running actions,
  // must not count as the end of the last one.
  bo->EndOnlineAction("U2", 0, false);  // cancelled before it started
  EXPECT_EQ(frame->Count("SaveRequest"), 0);
  EXPECT_EQ(frame->Count("UnlockDataSet"), 0);
  EXPECT_TRUE(bo->OnlineActionRunning());
}

TEST_F(OnlineRequestsTest, ARefusedLockMarksTheDataSetLockedByAnother) {
  Communicating();
  frame->AcceptLock = false;
  EXPECT_FALSE(bo->BeginOnlineAction("U1", 0));
  EXPECT_TRUE(bo->DataSetLockedByOther());
  // The refusal names no user, so the name in the message is empty and two spaces follow each
  // other.
  EXPECT_EQ(frame->Count("Error:User  locked database"), 1);
  EXPECT_EQ(LockState(bo->ExistingOfflineModel()), 1);
  EXPECT_EQ(LockState(bo->ExistingOnlineModel()), 1);
  bo->OnLockDataSet("DTM-1", "Bob");  // already marked: nothing more
  EXPECT_FALSE(frame->Saw("Error:User Bob"));
  frame->AcceptLock = true;
  EXPECT_FALSE(bo->BeginOnlineAction("U1", 0));  // not asked while another holds it
  // The answer is False although the mark is cleared; the effect shows in DataSetLockedByOther and
  // in the lock variables, not in the result.
  EXPECT_FALSE(bo->OnUnlockDataSet("DTM-1", "Bob"));
  EXPECT_FALSE(bo->DataSetLockedByOther());
  EXPECT_EQ(LockState(bo->ExistingOfflineModel()), 0);
  EXPECT_TRUE(bo->BeginOnlineAction("U1", 0));
}

TEST_F(OnlineRequestsTest, TheLockMessageSpeaksTheUsersLanguage) {
  Configure();
  // The language has to be set before the lock arrives, because the message is sent to the frame
  // at that moment.
  ASSERT_TRUE(bo->SetLanguage(1031));
  bo->OnLockDataSet("DTM-1", "Bob");
  EXPECT_EQ(frame->Count("Error:Benutzer Bob hat die Datenbank gesperrt"), 1);
}

TEST_F(OnlineRequestsTest, DownloadRequestQueuesADownloadJobAsAnUploadRequestDoes) {
  Communicating();
  bo->SetModelOnlineState(bo->ExistingOnlineModel(), DTMOnlineStateNotConnected);
  EXPECT_TRUE(bo->DownloadRequest("D1", ""));
  EXPECT_TRUE(bo->JobHandler()->JobExists("CONNECT"));
  EXPECT_TRUE(bo->JobHandler()->JobExists("D1"));
  EXPECT_TRUE(bo->CancelAction("D1"));
  bo->SetDtmState(DtmState::Configured);
  // The refusal by state must also leave the queue alone, so the result and the missing job are
  // both checked.
  EXPECT_FALSE(bo->DownloadRequest("D2", ""));
  EXPECT_FALSE(bo->JobHandler()->JobExists("D2"));
}

}  // namespace
}  // namespace qv::testing
