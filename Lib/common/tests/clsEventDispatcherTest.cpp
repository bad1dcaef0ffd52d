/*
 * Checks how the event dispatcher creates its message pump, runs it, and falls back to the event
 * loop when the pump refuses. A factory hands the dispatcher a fake pump that records its calls in
 * a log owned by the test, while a manual event loop is installed as the current one. The nesting
 * counter and the message loop level are shared outside the dispatcher objects, so the tests also
 * check that both return to 0.
 */
#include "Lib/common/clsEventDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Lib/common/modEventDispatcher.h"
#include "platform/com/errors/ComError.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv {
namespace {

// The log lives outside the pump because the dispatcher owns the pump. The test can set accept and
// onPump beforehand to steer the pump, and can read the counts afterwards.
struct PumpLog {
  int created = 0;
  int pumped = 0;
  std::vector<std::pair<std::int32_t, std::intptr_t>> initialized;
  bool accept = true;
  std::function<void()> onPump;
};

// Holds only a reference to the log, so the log must be declared before the dispatcher and outlive
// it.
class FakePump : public IMessagePumpComponent {
public:
  explicit FakePump(PumpLog& log) : log_(log) { ++log_.created; }
  void PumpOnce() override {
    ++log_.pumped;
    if (log_.onPump) log_.onPump();
  }
  std::int32_t LoopLevel() override { return 0; }
  bool Initialize(std::int32_t filterMethod, std::intptr_t watchedWindow) override {
    log_.initialized.emplace_back(filterMethod, watchedWindow);
    return log_.accept;
  }

private:
  PumpLog& log_;
};

// Counting in the pump's constructor shows how often the dispatcher calls this factory.
clsEventDispatcher::PumpFactory FactoryOf(PumpLog& log) {
  return [&log] { return std::make_unique<FakePump>(log); };
}

class EventDispatcherTest : public ::testing::Test {
protected:
  // The loop is declared first because the scope is built from it, and members are destroyed in
  // reverse order, so the scope ends while the loop still exists.
  std::shared_ptr<ManualEventLoop> loop_ = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scope_{loop_};
};

// The default filter is taken when the dispatcher is constructed: setting it to 0 afterwards does
// not change the 3 that the pump receives. The pump is initialized by the first dispatch, and the
// later calls reuse it, hence one creation but two pump steps.
TEST_F(EventDispatcherTest, FirstDispatchInitialisesWithTheDefaultFilter) {
  DefaultFilterMethod() = 3;
  PumpLog log;
  clsEventDispatcher dispatcher(FactoryOf(log));
  DefaultFilterMethod() = 0;
  EXPECT_EQ(dispatcher.FilterMethod(), 3);
  EXPECT_TRUE(dispatcher.DoDispatch().IsEmpty());
  ASSERT_EQ(log.initialized.size(), 1u);
  EXPECT_EQ(log.initialized[0], (std::pair<std::int32_t, std::intptr_t>(3, 0)));
  dispatcher.DoDispatch();
  dispatcher.DoInitialize();
  EXPECT_EQ(log.created, 1);
  EXPECT_EQ(log.pumped, 2);
  EXPECT_EQ(GetDispatchNesting(), 0);
}

// A refused pump is not asked again: after two initializations and two dispatches there is still
// one entry in the log. The dispatches run the posted task through the event loop instead, and
// that way does not raise the nesting counter.
TEST_F(EventDispatcherTest, RefusedPumpFallsBackToTheEventLoop) {
  PumpLog log;
  log.accept = false;
  int ran = 0;
  clsEventDispatcher dispatcher(FactoryOf(log));
  dispatcher.DoInitialize();
  EXPECT_FALSE(dispatcher.UseMsgLoop());
  loop_->Post([&] {
    ++ran;
    EXPECT_EQ(GetDispatchNesting(), 0);
  });
  dispatcher.DoDispatch();
  dispatcher.DoInitialize();
  dispatcher.DoDispatch();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(log.pumped, 0);
  EXPECT_EQ(log.initialized.size(), 1u);
  EXPECT_EQ(GetMessageLoopLevel(), 0);
}

// The counter belongs to all dispatchers together. The outer step sees 1, a second dispatcher used
// inside it raises this to 2, and each return takes one level off again.
TEST_F(EventDispatcherTest, NestedWaitsCountTheirPumpSteps) {
  PumpLog outerLog;
  PumpLog innerLog;
  std::int32_t innerNesting = -1;
  innerLog.onPump = [&] { innerNesting = GetDispatchNesting(); };
  outerLog.onPump = [&] {
    EXPECT_EQ(GetDispatchNesting(), 1);
    clsEventDispatcher inner(FactoryOf(innerLog));
    inner.DoDispatch();
    EXPECT_EQ(GetDispatchNesting(), 1);
  };
  clsEventDispatcher outer(FactoryOf(outerLog));
  outer.DoDispatch();
  EXPECT_EQ(innerNesting, 2);
  EXPECT_EQ(GetDispatchNesting(), 0);
}

// The counter has to go down on an exception as well; otherwise every later wait would look
// nested. A factory that returns no pump leads to an error on initialization, not to the event
// loop fallback.
TEST_F(EventDispatcherTest, NestingIsRestoredWhenAPumpStepFails) {
  PumpLog log;
  log.onPump = [] { throw ComError(E_FAIL, "pump", "failed"); };
  clsEventDispatcher dispatcher(FactoryOf(log));
  EXPECT_THROW(dispatcher.DoDispatch(), ComError);
  EXPECT_EQ(GetDispatchNesting(), 0);
  clsEventDispatcher broken([] { return std::unique_ptr<IMessagePumpComponent>(); });
  EXPECT_THROW(broken.DoInitialize(), ComError);
}

TEST_F(EventDispatcherTest, PlatformPumpRunsTheLoopAndCountsAsAMessageLoop) {
  EXPECT_EQ(GetMessageLoopLevel(), 0);
  int ran = 0;
  std::int32_t levelInside = -1;
  {
    // Built without a factory, the dispatcher uses the platform pump. The task records the level
    // from inside the running loop, where it must be 1, and the check after the block expects 0
    // again.
    clsEventDispatcher dispatcher;
    loop_->Post([&] {
      ++ran;
      levelInside = GetMessageLoopLevel();
    });
    dispatcher.DoDispatch();
    EXPECT_TRUE(dispatcher.UseMsgLoop());
  }
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(levelInside, 1);
  EXPECT_EQ(GetMessageLoopLevel(), 0);
}

// The decrement returns the new count, so a caller can tell when the outermost level has been
// left.
TEST_F(EventDispatcherTest, CountersHelpers) {
  IncDispatchNesting();
  EXPECT_EQ(GetDispatchNesting(), 1);
  EXPECT_EQ(DecDispatchNesting(), 0);
}

}  // namespace
}  // namespace qv
