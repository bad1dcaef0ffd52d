// The upload job over mocked models: the command list's transactions, the configuration-changed
// flag reset after a successful upload, and an upload cancelled after it started.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Lib/common/CStdCodeParams.h"
#include "Lib/jobs/UploadJob.h"
#include "Lib/jobs/tests/MockModelsFixture.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/testing/MockKernelInformation.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/registry/RegistryHive.h"

namespace qv::testing {
namespace {

using ::testing::_;
using ::testing::Invoke;
using ::testing::Return;

constexpr const char* kUploadMenu = "upload_variables";
constexpr const char* kCommandList = "__KVX__UploadCommands";

// The transactions are added in the order given and carry just their numbers, without request or
// reply items.
DDCommandPtr Command(const std::string& name, std::int32_t number, const std::vector<std::int32_t>& transactions) {
  auto command = std::make_shared<DDCommand>();
  command->SetDefinition(DDDefinition::Create(name, DDItemKind::Command));
  command->SetNumber(number);
  for (const auto transactionNumber : transactions) {
    auto transaction = std::make_shared<DDTransaction>();
    transaction->SetNumber(transactionNumber);
    command->Transactions()->Add(transaction);
  }
  return command;
}

// The online model holds the upload menu of a and b (read without a command of their own), the
// command list of the given commands and the command that resets the configuration-changed flag.
class UploadJobTest : public MockModelsFixture {
protected:
  // The base fixture goes first, since the defaults set below for ReadObject and
  // AsyncExecuteCommandStart must be newer than its own to take effect.
  void SetUp() override {
    MockModelsFixture::SetUp();
    // An in-memory hive as the default keeps the settings of these tests out of the machine's
    // registry.
    hive = RegistryHive::InMemory();
    RegistryHive::SetDefault(hive);
    auto information = std::make_shared<::testing::NiceMock<MockKernelInformation>>();
    ON_CALL(*information, StdMenuEntry(1)).WillByDefault(Return(kUploadMenu));
    owner->Information = information;
    ON_CALL(*wrapper, CheckConnection()).WillByDefault(Return(true));
    ON_CALL(*kernel, GetVariableValidity(_)).WillByDefault(Return(true));
    Marked("a");
    Marked("b");
    auto menu = std::make_shared<DDMenu>();
    menu->SetDefinition(DDDefinition::Create(kUploadMenu, DDItemKind::Menu));
    for (const char* name : {"a", "b"}) {
      auto item = std::make_shared<DDMenuItem>();
      item->SetDefinition(Def(name));
      menu->Items()->Add(item);
    }
    ON_CALL(*kernel, GetMenu(_)).WillByDefault(Return(menu));
    // The two list names are tested before the variable map, which does not hold them. commandList
    // is looked up at the time of the call, so a test may set it after SetUp; until then the list
    // reads as a null object.
    ON_CALL(*database, ReadObject(_)).WillByDefault(Invoke([this, menu](const DDDefinitionPtr& definition) {
      if (definition->Name() == kUploadMenu) return DDObject::Create(menu);
      if (definition->Name() == kCommandList) return commandList ? DDObject::Create(commandList) : DDObjectPtr();
      const auto found = stored.find(definition->Name());
      return found == stored.end() ? DDObjectPtr() : found->second->Copy()->MakeObject();
    }));
    ON_CALL(*kernel, GetArray(_)).WillByDefault(Invoke([this](const DDDefinitionPtr&) { return commandList; }));
    ON_CALL(*kernel, GetCommand(_)).WillByDefault(Invoke([this](const DDDefinitionPtr& definition) {
      return commands.at(definition->Name());
    }));
    // The reset command is the one command known here, and its number 38 is what a test looks for
    // in executed. Other names give null.
    ON_CALL(*kernel, GetSafeCommand(_)).WillByDefault(Invoke([](const DDDefinitionPtr& definition) {
      return definition->Name() == "reset_configuration_change_flag"
                 ? Command("reset_configuration_change_flag", 38, {0})
                 : DDCommandPtr();
    }));
    // Synchronous commands go to executed by number, asynchronous ones to started by name, so a
    // test can check the flag reset apart from the list's transactions.
    ON_CALL(*kernel, ExecuteCommand(_, _)).WillByDefault(Invoke([this](const DDCommandPtr& command, std::int16_t) {
      executed.push_back(command->Number());
    }));
    // The transaction is part of the text, so the second transaction of read_three appears as
    // "read_three#1" and a skipped or repeated one shows up.
    ON_CALL(*kernel, AsyncExecuteCommandStart(_)).WillByDefault(Invoke([this](const DDCommandRefPtr& reference) {
      started.push_back(reference->Command()->Definition()->Name() + "#" + std::to_string(reference->Transaction()));
    }));
    job.InvokeID = "U1";
    job.Kind = JobKind::Upload;
    job.JobStatus = JobStatus::Queued;
  }
  void TearDown() override {
    // Both are globals that outlive the fixture; left in place they would carry this test's
    // settings into the next one.
    StdCodeParams().reset();
    RegistryHive::SetDefault(nullptr);
  }

  // The value is written before the parameters are built anew, so that an Initialize that reads
  // the hive finds it. Parameters built earlier are replaced, not updated.
  void Setting(const char* name, std::uint32_t value) {
    hive->SetDword(kDtmRegistryKey, name, value);
    StdCodeParams() = std::make_shared<CStdCodeParams>();
    StdCodeParams()->Initialize("TestDev");
  }
  // The command list of the upload: the commands in order.
  void ListCommands(const std::vector<DDCommandPtr>& list) {
    // The array's elements hold definitions alone; the commands are found through the map by name,
    // which is how GetCommand answers. A new call replaces the array but leaves earlier commands
    // in the map.
    commandList = std::make_shared<DDArray>();
    commandList->SetDefinition(DDDefinition::Create(kCommandList, DDItemKind::Array));
    for (const auto& command : list) {
      auto element = std::make_shared<DDArrayElement>();
      element->SetDefinition(command->Definition());
      commandList->Elements()->Add(element);
      commands[command->Definition()->Name()] = command;
    }
  }
  // Starts the upload and runs its steps, each transaction answered, until it is done.
  void RunToTheEnd(UploadJob& upload) {
    // A failed assertion leaves this helper but not the calling test, which goes on to its own
    // checks. The steps are bounded at twenty, and End runs even when that bound stops the loop.
    upload.Start(job);
    ASSERT_EQ(job.JobStatus, JobStatus::Started);
    for (int step = 0; step < 20 && upload.Trigger(job); ++step) job.TransactionDone = true;
    upload.End(job);
  }

  std::shared_ptr<RegistryHive> hive;
  DDArrayPtr commandList;
  std::map<std::string, DDCommandPtr> commands;
  std::vector<std::int32_t> executed;
};

TEST_F(UploadJobTest, EveryTransactionOfTheListedCommandsIsSentInOrder) {
  // Three transactions and one make four starts. Variables a and b add none, as they have no
  // command of their own.
  ListCommands({Command("read_three", 140, {0, 1, 2}), Command("read_one", 13, {0})});
  UploadJob upload(*handler);
  RunToTheEnd(upload);
  EXPECT_EQ(started, (std::vector<std::string>{"read_three#0", "read_three#1", "read_three#2", "read_one#0"}));
  EXPECT_EQ(frame->Count("OnUploadFinished:U1:True"), 1) << ::testing::PrintToString(frame->Calls);
}

TEST_F(UploadJobTest, WithTheResetSettingOnlyASuccessfulUploadResetsTheConfigurationChangedFlag) {
  ListCommands({Command("read_one", 13, {0})});
  // The setting is still on when the loop ends, so the failed upload below shows that failure, and
  // not the setting, prevents the reset.
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    Setting("ResetConfigurationFlag", on ? 1 : 0);
    executed.clear();
    // A fresh status drops the done flags and the final state that the previous round left, which
    // would otherwise reach the next Start.
    job = CJobStatusClass{};
    job.InvokeID = "U1";
    UploadJob upload(*handler);
    RunToTheEnd(upload);
    EXPECT_EQ(executed, on ? std::vector<std::int32_t>{38} : std::vector<std::int32_t>{});
  }
  // The transaction's end failed the upload.
  executed.clear();
  job = CJobStatusClass{};
  job.InvokeID = "U2";
  UploadJob upload(*handler);
  upload.Start(job);
  // The first Trigger puts read_one#0 in flight. The failure is set together with TransactionDone,
  // so the next Trigger finds both and ends the job.
  ASSERT_TRUE(upload.Trigger(job));
  job.JobStatus = JobStatus::Failed;
  job.TransactionDone = true;
  EXPECT_FALSE(upload.Trigger(job));
  upload.End(job);
  EXPECT_EQ(frame->Count("OnUploadFinished:U2:False"), 1);
  EXPECT_TRUE(executed.empty());
}

TEST_F(UploadJobTest, AnUploadCancelledAfterItStartedEndsWithoutFinishedEventOrFailureMessage) {
  ListCommands({Command("read_three", 140, {0, 1, 2})});
  UploadJob upload(*handler);
  upload.Start(job);
  ASSERT_TRUE(upload.Trigger(job));
  // The cancel arrives while read_three#0 is in flight. Trigger keeps returning true until that
  // transaction is answered, then returns false without starting #1 or #2.
  job.JobStatus = JobStatus::Cancelled;
  EXPECT_TRUE(upload.Trigger(job)) << "the transaction in flight is waited for";
  job.TransactionDone = true;
  EXPECT_FALSE(upload.Trigger(job));
  upload.End(job);
  EXPECT_EQ(started, (std::vector<std::string>{"read_three#0"}));
  EXPECT_FALSE(frame->Saw("OnUploadFinished")) << ::testing::PrintToString(frame->Calls);
  EXPECT_FALSE(frame->Saw("Error:")) << ::testing::PrintToString(frame->Calls);
  // End turns the cancelled state into Finished, though no finished event was sent.
  EXPECT_EQ(job.JobStatus, JobStatus::Finished);
}

}  // namespace
}  // namespace qv::testing
