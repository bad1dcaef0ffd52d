/*
 * Checks how the entrance counter decides between forwarding and buffering, and how the buffer is
 * replayed. The tests drive a real clsSecureKernel whose component model holds a mock kernel, a
 * mock database and a fake GUI. Most set the counter directly, while the entrance object tests let
 * clsEntranceObj move it. A typical run raises the counter to 2, makes calls, lowers it and
 * replays, then compares the buffer and the calls the kernel received.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Lib/components/clsEntranceObj.h"
#include "Lib/components/clsSecureKernel.h"
#include "Lib/components/tests/ComponentsTestSupport.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDKernel.h"
#include "interfaces/testing/MockDDWorkerDB.h"

namespace qv::testing {
namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::NiceMock;
using ::testing::StrictMock;
using ::testing::Throw;

class BufferedFacadeTest : public ::testing::Test {
protected:
  void SetUp() override {
    components->Kernel = kernel;
    components->WorkerDB = database;
    components->Gui = gui;
    facade->SetComponentModel(components);
  }
  void TearDown() override { facade->SetComponentModel(nullptr); }

  std::vector<std::string> BufferedNames() const {
    std::vector<std::string> names;
    for (const auto& call : facade->Buffer()) names.push_back(call.Operation);
    return names;
  }

  // Being strict, this mock fails a test on any call without an expectation, so tests that set
  // none also prove that nothing was forwarded.
  std::shared_ptr<StrictMock<MockDDKernel>> kernel = std::make_shared<StrictMock<MockDDKernel>>();
  std::shared_ptr<NiceMock<MockDDWorkerDB>> database = std::make_shared<NiceMock<MockDDWorkerDB>>();
  std::shared_ptr<FakeGui> gui = std::make_shared<FakeGui>();
  std::shared_ptr<FakeDDComponents> components = std::make_shared<FakeDDComponents>();
  std::shared_ptr<clsSecureKernel> facade = std::make_shared<clsSecureKernel>();
  DDDefinitionPtr definition = DDDefinition::Create("pv", DDItemKind::Variable);
  DDCommandRefPtr start = std::make_shared<DDCommandRef>();
  DDCommandRefPtr end = std::make_shared<DDCommandRef>();
};

TEST_F(BufferedFacadeTest, BelowTwoTheAsynchronousCallsGoThroughAtOnce) {
  // Expectations are set and verified within each pass, so a call missing at counter 0 cannot be
  // made up for by an extra one at counter 1.
  for (int counter : {0, 1}) {
    facade->SetEntranceCounter(counter);
    EXPECT_CALL(*kernel, AsyncReadVariable(definition));
    EXPECT_CALL(*kernel, AsyncExecuteCommandStart(start));
    EXPECT_CALL(*kernel, AsyncExecuteCommandEnd(_));
    facade->AsyncReadVariable(definition);
    facade->AsyncExecuteCommandStart(start);
    facade->AsyncExecuteCommandEnd(end);
    ::testing::Mock::VerifyAndClearExpectations(kernel.get());
  }
  EXPECT_TRUE(facade->Buffer().empty());
}

TEST_F(BufferedFacadeTest, FromTwoTheyAreOnlyRecorded) {
  facade->SetEntranceCounter(2);
  facade->AsyncExecuteCommandEnd(end);
  facade->AsyncReadVariable(definition);
  facade->AsyncExecuteCommandStart(start);
  EXPECT_EQ(BufferedNames(),
            (std::vector<std::string>{"AsyncExecuteCommandEnd", "AsyncReadVariable", "AsyncExecuteCommandStart"}));
  // Each record fills just the pointer its operation needs: Reference for the two command calls,
  // Definition for the read.
  EXPECT_EQ(facade->Buffer()[0].Reference, end);
  EXPECT_EQ(facade->Buffer()[1].Definition, definition);
  EXPECT_EQ(facade->Buffer()[2].Reference, start);
}

TEST_F(BufferedFacadeTest, ReplayForwardsOldestFirstThroughTheTrap) {
  facade->SetEntranceCounter(5);
  facade->AsyncExecuteCommandStart(start);
  facade->AsyncReadVariable(definition);
  facade->AsyncExecuteCommandEnd(end);
  // The counter must drop below 2 before the replay, or the calls would be recorded again instead
  // of reaching the kernel.
  facade->SetEntranceCounter(0);
  {
    InSequence order;
    EXPECT_CALL(*kernel, AsyncExecuteCommandStart(start));
    // The failure sits in the middle on purpose: the trap reports it to the GUI and the end call
    // after it must still arrive.
    EXPECT_CALL(*kernel, AsyncReadVariable(definition)).WillOnce(Throw(ComError(E_FAIL, "Kernel", "no read")));
    EXPECT_CALL(*kernel, AsyncExecuteCommandEnd(_)).WillOnce([&](DDCommandRefPtr& ref) { EXPECT_EQ(ref, end); });
  }
  facade->DoBufferedActions();
  EXPECT_TRUE(facade->Buffer().empty());
  ASSERT_EQ(gui->EvaluationErrors.size(), 1u);
  // E_FAIL is 0x80004005, which reads as -2147467259 when taken as a signed 32-bit number.
  EXPECT_EQ(gui->EvaluationErrors[0], "-2147467259 : no read\r\nin Kernel\r\nPlease report this Error!");
}

TEST_F(BufferedFacadeTest, ReplayWithEmptyBufferDoesNothing) {
  facade->DoBufferedActions();
  EXPECT_TRUE(facade->Buffer().empty());
}

TEST_F(BufferedFacadeTest, ReplayWhileStillRaisedRecordsEverythingAgainInOrder) {
  facade->SetEntranceCounter(2);
  facade->AsyncReadVariable(definition);
  facade->AsyncExecuteCommandEnd(end);
  const auto before = BufferedNames();
  facade->DoBufferedActions();
  // At counter 2 each replayed call meets HoldsBack again and is appended to the new buffer, so
  // the order stays the same.
  EXPECT_EQ(BufferedNames(), before);
  EXPECT_EQ(facade->Buffer()[1].Reference, end);
}

TEST_F(BufferedFacadeTest, CallsArrivingDuringTheReplayGoIntoTheNewBuffer) {
  facade->SetEntranceCounter(2);
  facade->AsyncReadVariable(definition);
  facade->AsyncExecuteCommandStart(start);
  facade->SetEntranceCounter(0);
  // The first replayed call raises the counter again and starts another read: that read and the
  // rest of the replay are held back.
  EXPECT_CALL(*kernel, AsyncReadVariable(definition)).WillOnce([&](const DDDefinitionPtr&) {
    facade->SetEntranceCounter(2);
    facade->AsyncReadVariable(DDDefinition::Create("other", DDItemKind::Variable));
  });
  facade->DoBufferedActions();
  EXPECT_EQ(BufferedNames(), (std::vector<std::string>{"AsyncReadVariable", "AsyncExecuteCommandStart"}));
  // Both reads carry the same operation name, so the definition's name shows that slot 0 holds the
  // new read and not the replayed one.
  EXPECT_EQ(facade->Buffer()[0].Definition->Name(), "other");
}

TEST_F(BufferedFacadeTest, FailingReplayDropsTheRest) {
  facade->SetEntranceCounter(2);
  facade->AsyncReadVariable(definition);
  facade->AsyncExecuteCommandStart(start);
  facade->SetEntranceCounter(0);
  components->WorkerDB = nullptr;  // the report of the first failure cannot be made
  EXPECT_CALL(*kernel, AsyncReadVariable(_)).WillOnce(Throw(ComError(E_FAIL, "Kernel", "no read")));
  // The exception leaves the loop and is caught in DoBufferedActions. The start call was still
  // waiting in the local vector and goes with it, so the strict kernel sees no start.
  EXPECT_NO_THROW(facade->DoBufferedActions());
  EXPECT_TRUE(facade->Buffer().empty());
}

TEST_F(BufferedFacadeTest, EntranceObjectsHoldTheCallsUntilTheLastGoes) {
  auto outer = std::make_unique<clsEntranceObj>();
  outer->Init(facade);
  auto inner = std::make_unique<clsEntranceObj>();
  inner->Init(facade);
  EXPECT_EQ(facade->EntranceCounter(), 2);
  facade->AsyncReadVariable(definition);
  ASSERT_EQ(facade->Buffer().size(), 1u);

  // The counter falls from 2 to 1. New calls would now go through, but the replay waits for 0, so
  // the recorded read stays.
  inner.reset();
  EXPECT_EQ(facade->EntranceCounter(), 1);
  EXPECT_EQ(facade->Buffer().size(), 1u);

  // Set only now, so that a read forwarded any earlier would fail as unexpected.
  EXPECT_CALL(*kernel, AsyncReadVariable(definition));
  outer.reset();
  EXPECT_EQ(facade->EntranceCounter(), 0);
  EXPECT_TRUE(facade->Buffer().empty());
}

TEST_F(BufferedFacadeTest, EntranceObjectWithoutFacadeDoesNothing) {
  facade->SetEntranceCounter(2);
  facade->AsyncReadVariable(definition);
  { clsEntranceObj unused; }
  // An object that never got a facade returns early from its destructor, so it neither lowers the
  // counter nor replays.
  EXPECT_EQ(facade->EntranceCounter(), 2);
  EXPECT_EQ(facade->Buffer().size(), 1u);
}

TEST_F(BufferedFacadeTest, UnreplayedCallsGoWithTheFacade) {
  const std::weak_ptr<DDDefinition> watch = definition;
  facade->SetEntranceCounter(2);
  facade->AsyncReadVariable(definition);
  // With the test's own pointer gone, the buffered record is what keeps the definition alive.
  definition.reset();
  EXPECT_FALSE(watch.expired());
  // Detached here because TearDown will reach the replacement facade and not this one.
  facade->SetComponentModel(nullptr);
  facade.reset();
  EXPECT_TRUE(watch.expired());
  // TearDown calls through this pointer, so it must not stay null.
  facade = std::make_shared<clsSecureKernel>();
}

}  // namespace
}  // namespace qv::testing
