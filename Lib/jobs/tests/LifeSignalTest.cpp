// The job handler as listener of the online GUI manager: the end of the running job's
// transaction and the check of its reply.

#include <gtest/gtest.h>

#include <memory>

#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/jobs/tests/FakeJobOwner.h"
#include "interfaces/testing/MockDDComponents.h"
#include "platform/automation/Variant.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fdt/testing/FakeFrame.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::testing {
namespace {

DDVariablePtr ReplyVariable(const std::string& name) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetDefinition(DDDefinition::Create(name, DDItemKind::Variable));
  variable->SetLabel("Label of " + name + "|de|Beschriftung");
  return variable;
}

class LifeSignalTest : public ::testing::Test {
protected:
  void SetUp() override {
    command = std::make_shared<DDCommand>();
    command->SetDefinition(DDDefinition::Create("read_x", DDItemKind::Command));
    auto transaction = std::make_shared<DDTransaction>();
    transaction->SetNumber(0);
    // The reply items share the variable objects with the fixture, so an error a test sets on
    // first or second later is what the handler finds in the reply. Both stand behind the response
    // code and the device status.
    for (const auto& variable : {ReplyVariable("response_code"), ReplyVariable("device_status"), first, second}) {
      auto item = std::make_shared<DDDataItem>();
      item->SetKind(1);
      item->SetDefinition(variable->Definition());
      item->SetVariable(variable);
      transaction->Reply()->Add(item);
    }
    command->Transactions()->Add(transaction);
    owner->Offline = std::make_shared<::testing::NiceMock<MockDDComponents>>();
    handler->Initialize("DTM-1", owner, frame);
  }

  // The head job: running, of the kind, waiting for the command's transaction 0.
  CJobStatusClassPtr RunningJob(std::int32_t kind) {
    // The loop is not run after this, so no step of the real job routine interferes with the
    // status and transaction set by hand below.
    handler->StartJob("J", kind);
    auto job = handler->HeadJob();
    job->JobStatus = JobStatus::Running;
    job->CurrentTransaction = std::make_shared<DDCommandRef>(command, 0);
    return job;
  }

  void Signal(std::int32_t code, std::int32_t transaction = 0) {
    // A new reference each time, not the object the job holds, so the handler has to match it by
    // the command and transaction number it names.
    Variant object(std::make_shared<DDCommandRef>(command, transaction));
    handler->LifeSignal(static_cast<LifeSignalKind::Kind>(code), object);
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<FakeOwner> owner = std::make_shared<FakeOwner>();
  std::shared_ptr<FakeFrame> frame = std::make_shared<FakeFrame>();
  std::shared_ptr<CAsnycDataHandler> handler = std::make_shared<CAsnycDataHandler>();
  // Initialised before SetUp runs, which puts both into the reply.
  DDVariablePtr first = ReplyVariable("first");
  DDVariablePtr second = ReplyVariable("second");
  DDCommandPtr command;
};

TEST_F(LifeSignalTest, OnlyCodeThreeForTheRunningTransactionCounts) {
  // With no head job the signal must be dropped without touching a job.
  Signal(3);  // empty queue
  auto job = RunningJob(JobKind::Upload);
  Signal(2);
  Signal(3, 1);  // another transaction
  EXPECT_FALSE(job->TransactionDone);
  // Only this signal fits in both respects: code 2 for transaction 0 and code 3 for transaction 1
  // left the job waiting.
  Signal(3);
  EXPECT_TRUE(job->TransactionDone);
  // An error-free reply ends the transaction, not the job, which goes on with its next step.
  EXPECT_EQ(job->JobStatus, JobStatus::Running);
}

TEST_F(LifeSignalTest, AnErroneousReplyFailsTheJobWithTheFirstVariablesText) {
  auto job = RunningJob(JobKind::Upload);
  first->SetErrorCode(7);
  first->SetErrorText("Value too high|de|Wert zu hoch");
  second->SetErrorCode(7);
  second->SetErrorText("other");
  Signal(3);
  EXPECT_EQ(job->JobStatus, JobStatus::Failed);
  EXPECT_TRUE(job->JobErrors);
  // Built from the label, the name in parentheses and the error text, each without its German
  // part. The error of the second variable is not appended.
  EXPECT_EQ(job->JobErrorText, "Label of first (first): Value too high");
  // A failed reply still ends the transaction, so nothing goes on waiting for it.
  EXPECT_TRUE(job->TransactionDone);
}

TEST_F(LifeSignalTest, ARepeatedSignalOfTheSameTransactionCountsOnce) {
  auto job = RunningJob(JobKind::Download);
  Signal(3);
  ASSERT_TRUE(job->TransactionDone);
  // Set only after the first signal was handled: a second check of the reply would find this error
  // and set JobErrors.
  first->SetErrorCode(7);
  first->SetErrorText("late");
  Signal(3);
  EXPECT_EQ(job->JobStatus, JobStatus::Running);
  EXPECT_FALSE(job->JobErrors);
}

TEST_F(LifeSignalTest, ABusyVariableLeavesTheJobRunning) {
  auto job = RunningJob(JobKind::Upload);
  // Code 32 counts as busy and not as an error, which leaves an upload free to try the transaction
  // again; code 7 in the same place fails it.
  first->SetErrorCode(32);
  first->SetErrorText("Busy");
  Signal(3);
  EXPECT_EQ(job->JobStatus, JobStatus::Running);
  EXPECT_FALSE(job->JobErrors);
}

TEST_F(LifeSignalTest, OtherJobKindsOnlyNoteTheError) {
  auto job = RunningJob(JobKind::Connect);
  second->SetErrorCode(7);
  second->SetErrorText("bad");
  Signal(3);
  // The same code 7 that fails an upload leaves a connect job running; only JobErrors records it.
  EXPECT_EQ(job->JobStatus, JobStatus::Running);
  EXPECT_TRUE(job->JobErrors);
}

TEST_F(LifeSignalTest, TheHandlerNeverStopsAMessageAndKeepsTheControlLock) {
  std::int32_t id = 5;
  // The answer 0 does not hold the message up, and the last argument may be null here.
  EXPECT_EQ(handler->ShowUserMessage(id, MessageKind::Error, "t", "p", "", -1, nullptr), 0);
  EXPECT_FALSE(handler->IsUILocked());
  handler->SetLockControls(true);
  EXPECT_TRUE(handler->LockControls());
  handler->SetLanguageID("de");
  EXPECT_EQ(handler->LanguageID(), "de");
}

}  // namespace
}  // namespace qv::testing
