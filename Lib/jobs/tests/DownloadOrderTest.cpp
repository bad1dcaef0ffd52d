// The download job's choice of the next variable in list order: a marked variable waits for the
// marked variables it depends on, unless nothing else is left to write.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/jobs/DownloadJob.h"
#include "Lib/jobs/tests/FakeJobOwner.h"
#include "interfaces/testing/MockDDCommWrapper.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDDTMGUI.h"
#include "interfaces/testing/RecordingDebugTracer.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "Lib/common/CStdCodeParams.h"
#include "platform/registry/RegistryHive.h"
#include "interfaces/testing/MockDDKernel.h"
#include "interfaces/testing/MockDDWorkerDB.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fdt/testing/FakeFrame.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDDefinitionList.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::testing {
namespace {

using ::testing::_;
using ::testing::Invoke;
using ::testing::NiceMock;
using ::testing::Return;

DDDefinitionPtr Def(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }

class DownloadOrderTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto online = std::make_shared<NiceMock<MockDDComponents>>();
    ON_CALL(*online, DDKernelExtension()).WillByDefault(Return(kernel));
    ON_CALL(*online, DDKernel()).WillByDefault(Return(kernel));
    ON_CALL(*online, DDWorkerDB()).WillByDefault(Return(database));
    ON_CALL(*online, HARTComm()).WillByDefault(Return(wrapper));
    ON_CALL(*wrapper, LastResult()).WillByDefault(Return(0));
    // The online database: one stored variable a name; reads give copies.
    ON_CALL(*database, ReadObject(_)).WillByDefault(Invoke([this](const DDDefinitionPtr& definition) {
      const auto found = stored.find(definition->Name());
      return found == stored.end() ? DDObjectPtr() : found->second->Copy()->MakeObject();
    }));
    ON_CALL(*database, SetVariableToBeWritten(_, _)).WillByDefault(Invoke([this](const DDDefinitionPtr& d, bool v) {
      stored.at(d->Name())->SetToBeWritten(v);
    }));
    ON_CALL(*kernel, GetVariable(_)).WillByDefault(Invoke([this](const DDDefinitionPtr& definition) {
      return stored.at(definition->Name())->Copy();
    }));
    ON_CALL(*kernel, FindWriteCommand(_)).WillByDefault(Invoke([](const DDDefinitionPtr& definition) {
      auto command = std::make_shared<DDCommand>();
      command->SetDefinition(DDDefinition::Create("write_" + definition->Name(), DDItemKind::Command));
      command->SetOperation(DDOperation::Write);
      return std::make_shared<DDCommandRef>(command, 0);
    }));
    ON_CALL(*kernel, AsyncExecuteCommandStart(_)).WillByDefault(Invoke([this](const DDCommandRefPtr& reference) {
      started.push_back(reference->Command()->Definition()->Name());
    }));
    owner->Online = online;
    owner->Offline = std::make_shared<NiceMock<MockDDComponents>>();
    handler->Initialize("DTM-1", owner, frame);
    job.JobStatus = JobStatus::Started;
    job.Kind = JobKind::Download;
  }

  // A marked, writable, valid variable with a value, depending on the named ones.
  void Marked(const std::string& name, const std::vector<std::string>& dependsOn = {}) {
    auto variable = std::make_shared<DDVariable>();
    variable->SetDefinition(Def(name));
    variable->SetHandling(DDHandling::Write, true);
    variable->SetHandling(DDHandling::Read, true);
    variable->SetValidity(true);
    variable->SetAvailable(true);
    variable->SetToBeWritten(true);
    auto sources = std::make_shared<DDDefinitionList>();
    for (const auto& source : dependsOn) sources->Add(Def(source));
    variable->SetRelationSources(sources);
    stored[name] = variable;
  }
  void List(const std::vector<std::string>& names) {
    auto list = std::make_shared<DDMenu>();
    for (const auto& name : names) {
      auto item = std::make_shared<DDMenuItem>();
      item->SetDefinition(Def(name));
      list->Items()->Add(item);
    }
    job.WorkerObject = list;
  }
  // Steps the job until it is done, the device taking every write; at most ten steps.
  void RunToTheEnd(DownloadJob& download) {
    for (int step = 0; step < 10 && download.Trigger(job); ++step) Completed();
    EXPECT_TRUE(job.WorkDone);
  }
  // The device took the write in flight.
  void Completed() {
    stored.at(job.CurrentObject->ObjectDefinition()->Name())->SetToBeWritten(false);
    job.TransactionDone = true;
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<NiceMock<MockDDKernel>> kernel = std::make_shared<NiceMock<MockDDKernel>>();
  std::shared_ptr<NiceMock<MockDDWorkerDB>> database = std::make_shared<NiceMock<MockDDWorkerDB>>();
  std::shared_ptr<NiceMock<MockDDCommWrapper>> wrapper = std::make_shared<NiceMock<MockDDCommWrapper>>();
  std::shared_ptr<FakeOwner> owner = std::make_shared<FakeOwner>();
  std::shared_ptr<FakeFrame> frame = std::make_shared<FakeFrame>();
  std::shared_ptr<CAsnycDataHandler> handler = std::make_shared<CAsnycDataHandler>();
  std::map<std::string, DDVariablePtr> stored;
  std::vector<std::string> started;
  CJobStatusClass job;
};

TEST_F(DownloadOrderTest, AVariableWaitsForTheMarkedVariableItDependsOn) {
  Marked("a", {"b"});
  Marked("b");
  List({"a", "b"});
  DownloadJob download(*handler);
  RunToTheEnd(download);
  EXPECT_EQ(started, (std::vector<std::string>{"write_b", "write_a"}));
  EXPECT_TRUE(download.WriteList().WasWritten(Def("a")));
  EXPECT_TRUE(download.WriteList().WasWritten(Def("b")));
}

TEST_F(DownloadOrderTest, ADependencyThatIsNotListedDelaysNothingForLong) {
  Marked("a", {"outside"});
  Marked("outside");  // marked, but not in the download list: never written
  List({"a"});
  DownloadJob download(*handler);
  ASSERT_TRUE(download.Trigger(job));  // the second pass of the same step writes it
  EXPECT_EQ(started, (std::vector<std::string>{"write_a"}));
}

TEST_F(DownloadOrderTest, AWriteTheDeviceRefusedIsNotWrittenAndStopsTheWriting) {
  Marked("a");
  Marked("b");
  List({"a", "b"});
  DownloadJob download(*handler);
  ASSERT_TRUE(download.Trigger(job));
  // The device refused: the kernel took the mark away and left the error.
  stored.at("a")->SetToBeWritten(false);
  stored.at("a")->SetErrorCode(7);
  stored.at("a")->SetErrorText("In write protect mode");
  job.TransactionDone = true;
  EXPECT_FALSE(download.Trigger(job));
  EXPECT_EQ(started, (std::vector<std::string>{"write_a"}));
  EXPECT_TRUE(job.JobErrors);
  EXPECT_FALSE(download.WriteList().WasWritten(Def("a")));
}

// With the menu download order the list order stands: a dependency written later is only traced.
TEST_F(DownloadOrderTest, TheMenuOrderWritesInListOrderAndTracesTheDependency) {
  const auto hive = RegistryHive::InMemory();
  RegistryHive::SetDefault(hive);
  hive->SetDword(kDtmRegistryKey, "UseMenuDownloadOrder", 1);
  StdCodeParams() = std::make_shared<CStdCodeParams>();
  StdCodeParams()->Initialize("TestDev");
  auto gui = std::make_shared<NiceMock<MockDDDTMGUI>>();
  auto tracer = std::make_shared<RecordingDebugTracer>();
  ON_CALL(*gui, TraceObject()).WillByDefault(Return(tracer));
  ON_CALL(*std::dynamic_pointer_cast<NiceMock<MockDDComponents>>(owner->Online), DDGUI()).WillByDefault(Return(gui));
  Marked("a", {"b"});
  Marked("b");
  List({"a", "b"});
  DownloadJob download(*handler);
  RunToTheEnd(download);
  EXPECT_EQ(started, (std::vector<std::string>{"write_a", "write_b"}));
  EXPECT_NE(std::find(tracer->Lines.begin(), tracer->Lines.end(),
                      "TraceText|-1|Potential wrong download sort order detected: a depends on b that was not yet "
                      "written."),
            tracer->Lines.end());
  StdCodeParams().reset();
  RegistryHive::SetDefault(nullptr);
}

}  // namespace
}  // namespace qv::testing
