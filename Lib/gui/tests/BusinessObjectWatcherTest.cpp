// The watcher that turns writes of the function-invocation variable into DTM functions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Lib/gui/CDDBOWatcher.h"
#include "Lib/gui/NullActiveXCallBack.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/IDtmInternalFunctions.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDWorkerDB.h"

namespace qv::testing {
namespace {

// Keeps each call in order and accepts it, so that a test can count the calls and compare their
// invoke identifiers.
struct RecordingFunctions : IDtmInternalFunctions {
  std::vector<std::pair<std::int32_t, std::string>> Invoked;
  bool InvokeInternalFunction(std::int32_t FunctionId, const std::string& InvokeID) override {
    Invoked.emplace_back(FunctionId, InvokeID);
    return true;
  }
};

class BusinessObjectWatcher : public ::testing::Test {
protected:
  void SetUp() override {
    auto variable = std::make_shared<DDVariable>();
    variable->SetDefinition(DDDefinition::Create(LibraryItem::InvokeFunctionId, 0));
    entry = DDObject::Create(variable);
    // Whatever definition is asked for, the database answers with this one entry, the same object
    // that Write changes.
    ON_CALL(*database, ReadObject(::testing::_)).WillByDefault(::testing::Return(entry));
    model->WorkerDB = database;
    watcher->Initialize(functions, model, 1);
  }
  // Sets the value and then shows the entry to the watcher, the step that can start a function.
  void Write(Variant value) {
    entry->MakeVariable()->SetValue(std::move(value));
    watcher->ShowObject(entry);
  }

  DDObjectPtr entry;
  std::shared_ptr<::testing::NiceMock<MockDDWorkerDB>> database = std::make_shared<::testing::NiceMock<MockDDWorkerDB>>();
  std::shared_ptr<FakeDDComponents> model = std::make_shared<FakeDDComponents>();
  std::shared_ptr<RecordingFunctions> functions = std::make_shared<RecordingFunctions>();
  std::shared_ptr<CDDBOWatcher> watcher = std::make_shared<CDDBOWatcher>();
};

TEST_F(BusinessObjectWatcher, InvokesEachNewIdentifierOnceWithAFreshInvokeId) {
  // The first 5 invokes and the second is a repeat; 0 invokes nothing and does not make the
  // following 5 new. 7 and the last 5 each differ from the identifier invoked before them, which
  // leaves 5, 7, 5.
  for (std::int32_t id : {5, 5, 0, 5, 7, 5}) Write(Variant(id));
  ASSERT_EQ(functions->Invoked.size(), 3u);
  EXPECT_EQ(functions->Invoked[0].first, 5);
  EXPECT_EQ(functions->Invoked[1].first, 7);
  EXPECT_EQ(functions->Invoked[2].first, 5);
  for (const auto& [id, invokeId] : functions->Invoked) {
    EXPECT_EQ(invokeId.rfind("INTERNAL", 0), 0u);
    // "INTERNAL" has 8 characters and a GUID without braces has 36, so 44 in all.
    EXPECT_EQ(invokeId.size(), 8u + 36u);
    EXPECT_EQ(invokeId.find_first_of("{}"), std::string::npos);
  }
  // Both calls are for function 5, so only a newly made identifier can tell them apart.
  EXPECT_NE(functions->Invoked[0].second, functions->Invoked[2].second);
}

TEST_F(BusinessObjectWatcher, KeepsIdentifiersBeyondSixteenBitsAndIgnoresOtherObjects) {
  // 40000 is above 32767; cut to a signed 16-bit value it would turn into -25536.
  Write(Variant(std::int32_t{40000}));
  ASSERT_EQ(functions->Invoked.size(), 1u);
  EXPECT_EQ(functions->Invoked[0].first, 40000);
  EXPECT_EQ(watcher->LastFunctionId(), 40000);

  auto other = std::make_shared<DDVariable>();
  other->SetDefinition(DDDefinition::Create("tag", 0));
  watcher->ShowObject(DDObject::Create(other));
  watcher->ShowObject(nullptr);
  EXPECT_EQ(functions->Invoked.size(), 1u);

  watcher->Terminate();
  // 9 differs from the last identifier, so the rule about repeats cannot be what holds this call
  // back; Terminate must.
  Write(Variant(std::int32_t{9}));
  EXPECT_EQ(functions->Invoked.size(), 1u);
}

TEST_F(BusinessObjectWatcher, TheLibrarysOwnFunctionCallbackRefusesEverything) {
  // The arguments are arbitrary, as the class looks at none of them.
  NullActiveXCallBack callBack;
  EXPECT_FALSE(callBack.AXInitialize(3, "INTERNALx"));
  EXPECT_FALSE(callBack.ActiveXControlInit(3));
}

}  // namespace
}  // namespace qv::testing
