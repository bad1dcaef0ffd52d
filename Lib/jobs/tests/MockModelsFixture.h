/*
 * Ties a download job's data handler to two in-memory variable maps, so its steps run without a
 * device. SetUp binds the mocks to the maps by reference; a test then fills them with Marked, sets
 * the job's work with List and steps it through RunToTheEnd or by hand. A started transaction does
 * not end by itself: Completed or Refused must answer it before the next Trigger. Both answers
 * change the online map, where the job's next read finds the result, while the data set changes
 * only through the offline database's mock.
 */
#pragma once
// Job routines over mocked online and offline models: each database keeps one variable a name
// (reads give copies), the online kernel gives every variable a write command of its own and
// records the transactions the job starts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/jobs/DownloadJob.h"
#include "Lib/jobs/tests/FakeJobOwner.h"
#include "interfaces/testing/MockDDCommWrapper.h"
#include "interfaces/testing/MockDDComponents.h"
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

inline DDDefinitionPtr Def(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }

class MockModelsFixture : public ::testing::Test {
protected:
  using Variables = std::map<std::string, DDVariablePtr>;

  // A derived fixture calls this first and may then set its own defaults, because gmock lets the
  // newest matching ON_CALL win. The actions hold this and references to the maps, so they see
  // what a test adds after SetUp.
  void SetUp() override {
    using ::testing::_;
    using ::testing::Invoke;
    using ::testing::Return;
    auto online = std::make_shared<::testing::NiceMock<MockDDComponents>>();
    ON_CALL(*online, DDKernelExtension()).WillByDefault(Return(kernel));
    ON_CALL(*online, DDKernel()).WillByDefault(Return(kernel));
    ON_CALL(*online, DDWorkerDB()).WillByDefault(Return(database));
    ON_CALL(*online, HARTComm()).WillByDefault(Return(wrapper));
    ON_CALL(*wrapper, LastResult()).WillByDefault(Return(0));
    Keep(*database, stored);
    auto offline = std::make_shared<::testing::NiceMock<MockDDComponents>>();
    ON_CALL(*offline, DDWorkerDB()).WillByDefault(Return(offlineDatabase));
    Keep(*offlineDatabase, offlineStored);
    // An unknown name throws std::out_of_range here, whereas ReadObject answers it with a null
    // object. A test must therefore mark each variable the job asks the kernel for.
    ON_CALL(*kernel, GetVariable(_)).WillByDefault(Invoke([this](const DDDefinitionPtr& definition) {
      return stored.at(definition->Name())->Copy();
    }));
    // For variable "a" the reference names command "write_a" with transaction 0, so a test finds
    // "write_a" in started once the write goes out.
    ON_CALL(*kernel, FindWriteCommand(_)).WillByDefault(Invoke([](const DDDefinitionPtr& definition) {
      auto command = std::make_shared<DDCommand>();
      command->SetDefinition(DDDefinition::Create("write_" + definition->Name(), DDItemKind::Command));
      command->SetOperation(DDOperation::Write);
      return std::make_shared<DDCommandRef>(command, 0);
    }));
    // Starting merely records the name and returns. The transaction stays in flight until the test
    // sets TransactionDone.
    ON_CALL(*kernel, AsyncExecuteCommandStart(_)).WillByDefault(Invoke([this](const DDCommandRefPtr& reference) {
      started.push_back(reference->Command()->Definition()->Name());
    }));
    owner->Online = online;
    owner->Offline = offline;
    handler->Initialize("DTM-1", owner, frame);
    job.InvokeID = "D1";
    job.JobStatus = JobStatus::Started;
    job.Kind = JobKind::Download;
  }

  // The database keeps the variables of the map: reads give copies, marks and availability go
  // to the kept variable (all of them without a definition).
  static void Keep(MockDDWorkerDB& keeper, Variables& variables) {
    using ::testing::_;
    using ::testing::Invoke;
    ON_CALL(keeper, ReadObject(_)).WillByDefault(Invoke([&variables](const DDDefinitionPtr& definition) {
      const auto found = variables.find(definition->Name());
      return found == variables.end() ? DDObjectPtr() : found->second->Copy()->MakeObject();
    }));
    // The helper holds the map by reference and is copied into both actions below, so it stays
    // usable after Keep returns as long as the map itself lives.
    const auto each = [&variables](const DDDefinitionPtr& definition, auto change) {
      for (auto& [name, variable] : variables) {
        if (!definition || definition->Name() == name) change(*variable);
      }
    };
    ON_CALL(keeper, SetVariableToBeWritten(_, _)).WillByDefault(Invoke([each](const DDDefinitionPtr& d, bool v) {
      each(d, [v](DDVariable& variable) { variable.SetToBeWritten(v); });
    }));
    ON_CALL(keeper, SetVariableAvailable(_, _)).WillByDefault(Invoke([each](const DDDefinitionPtr& d, bool v) {
      each(d, [v](DDVariable& variable) { variable.SetAvailable(v); });
    }));
  }

  // A marked, writable, valid variable with a value, depending on the named ones; marked in the
  // data set too.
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
    // The data set gets its own copy. Clearing the online mark in Completed or Refused therefore
    // leaves the offline mark set until the job clears it, and that difference is what
    // MarkedInDataSet lets a test check.
    offlineStored[name] = variable->Copy();
  }
  // The items carry definitions alone, in the order of the names, and a second call replaces the
  // earlier list. The variables themselves must come from Marked.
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
    // Completed runs only after a Trigger that returned true, so the last answer is followed by
    // one more Trigger that can end the job. With two writes, for example, Trigger may return
    // true, true and false. A job still running after ten steps fails the check on WorkDone
    // instead of hanging the test.
    for (int step = 0; step < 10 && download.Trigger(job); ++step) Completed();
    EXPECT_TRUE(job.WorkDone);
  }
  // The device took the write in flight.
  void Completed() {
    // CurrentObject must be set and name a variable of the online map, as it does while a write is
    // in flight.
    stored.at(job.CurrentObject->ObjectDefinition()->Name())->SetToBeWritten(false);
    job.TransactionDone = true;
  }
  // The device refused the write in flight: the kernel took the mark away and left the error.
  void Refused() {
    const auto& variable = stored.at(job.CurrentObject->ObjectDefinition()->Name());
    variable->SetToBeWritten(false);
    // The mark is gone after a refusal as well as after a success, so the nonzero error code is
    // what tells the two apart.
    variable->SetErrorCode(7);
    variable->SetErrorText("In write protect mode");
    job.TransactionDone = true;
  }
  bool MarkedInDataSet(const std::string& name) const { return offlineStored.at(name)->ToBeWritten(); }

  // Members are built in this order and destroyed in reverse: the loop must exist before
  // scopedLoop takes it, and scopedLoop outlasts the handler declared further down.
  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<::testing::NiceMock<MockDDKernel>> kernel = std::make_shared<::testing::NiceMock<MockDDKernel>>();
  std::shared_ptr<::testing::NiceMock<MockDDWorkerDB>> database =
      std::make_shared<::testing::NiceMock<MockDDWorkerDB>>();
  std::shared_ptr<::testing::NiceMock<MockDDWorkerDB>> offlineDatabase =
      std::make_shared<::testing::NiceMock<MockDDWorkerDB>>();
  std::shared_ptr<::testing::NiceMock<MockDDCommWrapper>> wrapper =
      std::make_shared<::testing::NiceMock<MockDDCommWrapper>>();
  std::shared_ptr<FakeOwner> owner = std::make_shared<FakeOwner>();
  std::shared_ptr<FakeFrame> frame = std::make_shared<FakeFrame>();
  std::shared_ptr<CAsnycDataHandler> handler = std::make_shared<CAsnycDataHandler>();
  Variables stored;
  Variables offlineStored;
  std::vector<std::string> started;
  CJobStatusClass job;
};

}  // namespace qv::testing
