// The job handler's queue and pump: keys, cancellation, the head-only rule and the release and
// PrepareToReleaseCommunication jobs over a stand-in business object.

#include <gtest/gtest.h>

#include <memory>

#include "platform/fdt/testing/FakeFrame.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/jobs/tests/FakeJobOwner.h"
#include "interfaces/testing/MockDDComponents.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv::testing {
namespace {

class JobQueueTest : public ::testing::Test {
protected:
  void SetUp() override {
    // No job takes a step without an offline model, so the fixture supplies one by default.
    owner->Offline = std::make_shared<::testing::NiceMock<MockDDComponents>>();
  }
  // Kept out of SetUp so that a test can queue a job before it or change the owner's state and
  // models first.
  void Initialize() { handler->Initialize("DTM-1", owner, frame); }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  // Declared after the loop it makes current and before the handler; as members are destroyed in
  // reverse order, the handler goes while the loop is still current.
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<FakeOwner> owner = std::make_shared<FakeOwner>();
  std::shared_ptr<FakeFrame> frame = std::make_shared<FakeFrame>();
  std::shared_ptr<CAsnycDataHandler> handler = std::make_shared<CAsnycDataHandler>();
};

TEST_F(JobQueueTest, AJobQueuedBeforeInitializeIsLost) {
  // The key comes back although the job is dropped, so the return value does not tell whether a
  // job was queued.
  EXPECT_EQ(handler->StartJob("PrepareToRelease", JobKind::Release), "PrepareToRelease");
  EXPECT_FALSE(handler->JobExists("PrepareToRelease"));
  Initialize();
  loop->AdvanceTime(1000);
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 0);
}

TEST_F(JobQueueTest, ADuplicateKeyQueuesOneJobThatRunsOnce) {
  Initialize();
  EXPECT_EQ(handler->StartJob("PrepareToRelease", JobKind::Release), "PrepareToRelease");
  // Differs from the queued key only in case: no second job is added, yet the caller gets its own
  // spelling back.
  EXPECT_EQ(handler->StartJob("preparetorelease", JobKind::Release), "preparetorelease");
  EXPECT_EQ(handler->QueuedJobs(), 1u);
  loop->AdvanceTime(1000);
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 1);
  EXPECT_EQ(owner->State, 11);
  EXPECT_EQ(owner->Terminations, 1);
}

TEST_F(JobQueueTest, WithoutOfflineModelTheJobsWait) {
  owner->Offline = nullptr;
  Initialize();
  handler->StartJob("PrepareToRelease", JobKind::Release);
  // The same job is through after 1000 ms when the model exists, so 3000 ms show that it is held
  // and not just late.
  loop->AdvanceTime(3000);
  EXPECT_TRUE(handler->JobExists("PrepareToRelease"));
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 0);
}

TEST_F(JobQueueTest, CancelAndAbortMarkJobsAndCancelOnlineJobsRemovesUploadsAndDownloads) {
  handler->CancelJob("");  // nothing queued yet: nothing happens
  Initialize();
  handler->CancelJob("");
  handler->StartJob("U1", JobKind::Upload);
  handler->StartJob("CONNECT", JobKind::Connect);
  handler->StartJob("D1", JobKind::Download);
  // Works at once, without a turn of the loop: of the three queued jobs only the connect job is
  // left.
  handler->CancelOnlineJobs();
  EXPECT_FALSE(handler->JobExists("U1"));
  EXPECT_FALSE(handler->JobExists("D1"));
  EXPECT_TRUE(handler->JobExists("CONNECT"));
  EXPECT_TRUE(handler->HasConnectJob());
  EXPECT_EQ(handler->QueuedJobs(), 1u);
}

TEST_F(JobQueueTest, ACancelMarksTheJobOfItsKeyOrTheHeadAndAnAbortMarksEveryJob) {
  Initialize();
  handler->StartJob("U1", JobKind::Upload);
  handler->StartJob("D1", JobKind::Download);
  // An unknown key does not fall back to the head; U1 is still queued afterwards.
  handler->CancelJob("unknown");
  handler->CancelJob("d1");  // keys are compared without case
  EXPECT_EQ(handler->Job("U1")->JobStatus, JobStatus::Queued);
  EXPECT_EQ(handler->Job("D1")->JobStatus, JobStatus::Cancelled);
  // An empty key means the head, here U1, which was queued first.
  handler->CancelJob("");
  EXPECT_EQ(handler->Job("U1")->JobStatus, JobStatus::Cancelled);
  EXPECT_EQ(handler->QueuedJobs(), 2u) << "a cancelled job stays queued until its next step";
  // An abort replaces an earlier cancel: both jobs were cancelled and are now aborted.
  handler->AbortOnlineJobs();
  EXPECT_EQ(handler->Job("U1")->JobStatus, JobStatus::Aborted);
  EXPECT_EQ(handler->Job("D1")->JobStatus, JobStatus::Aborted);
}

// The device is lost while a download holds the user interface: a download whose transaction
// already failed it is still ended (the frame hears that it failed), and the lock is given back
// also for a job that has ended and sends nothing more.
TEST_F(JobQueueTest, CancelOnlineJobsEndsAFailedDownloadAndGivesBackTheLock) {
  struct Case {
    std::int32_t status;
    int finishedEvents;
  };
  // A failed job still owes the frame its finished event, so one is expected; a finished job has
  // nothing left to send, so none is.
  for (const Case c : {Case{JobStatus::Failed, 1}, Case{JobStatus::Finished, 0}}) {
    SCOPED_TRACE(c.status);
    // Both passes share one frame, and without this the event of the failed pass would be counted
    // again in the second, which expects 0.
    frame->Calls.clear();
    Initialize();
    handler->StartJob("D1", JobKind::Download);
    // Held here so that the job's lock object can still be checked after the queue has dropped the
    // job.
    const auto job = handler->Job("D1");
    handler->LockGui(job.get());
    // Set by hand while the loop stands still, so the cancel finds a job whose outcome is known
    // but whose end no pump step has handled yet.
    job->JobStatus = c.status;
    handler->CancelOnlineJobs();
    EXPECT_FALSE(handler->JobExists("D1"));
    EXPECT_EQ(frame->Count("OnDownloadFinished:D1:False"), c.finishedEvents) << ::testing::PrintToString(frame->Calls);
    EXPECT_FALSE(handler->IsGuiLocked());
    EXPECT_FALSE(job->OfflineLockObject);
  }
}

TEST_F(JobQueueTest, OnlyTheHeadRunsAndTheNextFollowsItsRemoval) {
  Initialize();
  owner->Functions = {"F1"};  // the release waits for the frame to close F1
  handler->StartJob("PrepareToRelease", JobKind::Release);
  handler->StartJob("PrepareToReleaseCommunication", JobKind::PrepareToReleaseCommunication);
  loop->AdvanceTime(1000);
  // At least two requests prove that the release repeats its step while F1 is open, and the job
  // behind it gets no turn meanwhile.
  EXPECT_GE(frame->Count("Close:F1"), 2);
  EXPECT_EQ(frame->Count("OnPreparedToReleaseCommunication"), 0);
  owner->Functions.clear();
  loop->AdvanceTime(2000);
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 1);
  EXPECT_FALSE(handler->JobExists("PrepareToReleaseCommunication"));  // ran after it, without online model
}

TEST_F(JobQueueTest, StartedAndEndedJobsTakeTheirNextStepWithoutWaitingForTheTick) {
  Initialize();
  handler->StartJob("PrepareToRelease", JobKind::Release);
  handler->StartJob("PrepareToReleaseCommunication", JobKind::PrepareToReleaseCommunication);
  // Runs what is due without moving the clock. Since the time is still 0 afterwards, neither the
  // first steps nor the change to the second job can have waited for a tick.
  loop->RunUntilIdle();
  EXPECT_EQ(loop->Now(), 0);
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 1);
  EXPECT_EQ(frame->Count("OnPreparedToReleaseCommunication"), 1);
  EXPECT_EQ(handler->QueuedJobs(), 0u);
}

TEST_F(JobQueueTest, AJobThatCannotStartYetWaitsForTheTick) {
  Initialize();
  owner->Offline = nullptr;  // no step runs without the offline model
  handler->StartJob("PrepareToRelease", JobKind::Release);
  loop->RunUntilIdle();
  owner->Offline = std::make_shared<::testing::NiceMock<MockDDComponents>>();
  // The model is back, but a job that could not start is not woken by that; only the timer gives
  // it another step.
  loop->RunUntilIdle();
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 0);
  // One full interval is enough for the release to start and end.
  loop->AdvanceTime(CAsnycDataHandler::kPumpIntervalMs);
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 1);
}

TEST_F(JobQueueTest, PrepareToReleaseCommunicationEndsAtOnceWhenOnlyTheCommunicationIsSet) {
  owner->State = 10;
  owner->Online = std::make_shared<::testing::NiceMock<MockDDComponents>>();
  Initialize();
  handler->StartJob("PrepareToReleaseCommunication", JobKind::PrepareToReleaseCommunication);
  loop->AdvanceTime(1000);
  // State 10 is left as it was and the event is sent although an online model still exists; from
  // state 7 the same job goes to 6.
  EXPECT_EQ(owner->State, 10);
  EXPECT_EQ(frame->Count("OnPreparedToReleaseCommunication"), 1);
}

TEST_F(JobQueueTest, PrepareToReleaseCommunicationSetsGoingOfflineOtherwise) {
  owner->State = 7;
  Initialize();
  handler->StartJob("PrepareToReleaseCommunication", JobKind::PrepareToReleaseCommunication);
  loop->AdvanceTime(1000);
  EXPECT_EQ(owner->State, 6);
  EXPECT_EQ(frame->Count("OnPreparedToReleaseCommunication"), 1);  // no online model: done
}

TEST_F(JobQueueTest, DownloadMethodFlagZeroAlwaysHolds) {
  // Asking for 0 holds even on a handler that was never initialized and has no flag set, while 1
  // does not.
  EXPECT_TRUE(handler->HasDownloadMethodFlag(0));
  EXPECT_FALSE(handler->HasDownloadMethodFlag(1));
}

}  // namespace
}  // namespace qv::testing
