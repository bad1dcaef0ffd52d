// Steps the upload and download jobs share: the message for a failing variable, which stays until
// the user dismisses it, and the bounded wait for a transaction's end.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/jobs/tests/FakeJobOwner.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDDTMGUI.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fdt/testing/FakeFrame.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::testing {
namespace {

using ::testing::_;
using ::testing::DoAll;
using ::testing::HasSubstr;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::SetArgReferee;

class JobSharedStepsTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto online = std::make_shared<NiceMock<MockDDComponents>>();
    // The handler gets at the message window through the online model, so the mock must hang there
    // before a message is shown.
    ON_CALL(*online, DDGUI()).WillByDefault(Return(gui));
    owner->Online = online;
    owner->Offline = std::make_shared<NiceMock<MockDDComponents>>();
    handler->Initialize("DTM-1", owner, frame);
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<NiceMock<MockDDDTMGUI>> gui = std::make_shared<NiceMock<MockDDDTMGUI>>();
  std::shared_ptr<FakeOwner> owner = std::make_shared<FakeOwner>();
  std::shared_ptr<FakeFrame> frame = std::make_shared<FakeFrame>();
  std::shared_ptr<CAsnycDataHandler> handler = std::make_shared<CAsnycDataHandler>();
};

TEST_F(JobSharedStepsTest, TheMessageForAFailingVariableStaysUntilTheUserDismissesIt) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetDefinition(DDDefinition::Create("message", DDItemKind::Variable));
  variable->SetLabel("Message|de|Nachricht");
  variable->SetErrorCode(16);
  variable->SetErrorText("Access restricted|de|Zugriff verweigert");
  // WillOnce lets a second message fail the test. The mock stores 7 in the id argument, so the
  // handler has the id of an open message that it could hide.
  EXPECT_CALL(*gui, ShowUserMessage(_, MessageKind::Error, "Command Error", HasSubstr("Message"), "", -1, _))
      .WillOnce(DoAll(SetArgReferee<0>(7), Return(UserMessageAnswer::Confirmed)));
  // Has to stand before the call under test, because the mock checks calls against the
  // expectations already set.
  EXPECT_CALL(*gui, HideUserMessage(_)).Times(0);
  handler->ShowFailingVariable(variable);
  // Ten seconds of loop time would bring out a hide that was put on a timer.
  loop->AdvanceTime(10000);
}

TEST_F(JobSharedStepsTest, AWaitForATransactionEndsFailedAfterItsBound) {
  // Never queued: the handler judges the wait by the job object passed in alone.
  CJobStatusClass job;
  EXPECT_FALSE(handler->TransactionInFlight(job));  // nothing started
  auto command = std::make_shared<DDCommand>();
  command->SetDefinition(DDDefinition::Create("write_x", DDItemKind::Command));
  job.CurrentTransaction = std::make_shared<DDCommandRef>(command, 0);
  job.JobStatus = JobStatus::Running;
  // The bound counts from this tick, so it must come from the same loop that the test advances.
  job.TransactionStartTick = EventLoop::Current().TickCount();
  // The limit itself is already too late: at kWaitLimitMs - 1 the job still waits, and one
  // millisecond later the wait is over.
  loop->AdvanceTime(CAsnycDataHandler::kWaitLimitMs - 1);
  EXPECT_TRUE(handler->TransactionInFlight(job));
  EXPECT_EQ(job.JobStatus, JobStatus::Running);
  loop->AdvanceTime(1);
  // The query is not a pure read: once the bound is reached, it also sets the job to failed and
  // fills in the error text.
  EXPECT_FALSE(handler->TransactionInFlight(job));
  EXPECT_EQ(job.JobStatus, JobStatus::Failed);
  EXPECT_EQ(job.JobErrorText, "The device did not answer in time.");
  // The start tick is unchanged, so the bound is still exceeded; a transaction that is done must
  // be recognised before the time is looked at, or the job would fail again.
  job.TransactionDone = true;
  job.JobStatus = JobStatus::Running;
  EXPECT_FALSE(handler->TransactionInFlight(job));  // ended: no longer waited for
  EXPECT_EQ(job.JobStatus, JobStatus::Running);
}

}  // namespace
}  // namespace qv::testing
