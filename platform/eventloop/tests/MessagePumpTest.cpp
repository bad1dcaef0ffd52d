#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/eventloop/MessagePump.h"
#include "platform/eventloop/UiAsyncPump.h"

namespace qv {
namespace {

class MessagePumpTest : public ::testing::Test {
protected:
  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop current{loop};
};

TEST_F(MessagePumpTest, PumpOnceRunsWhatIsDue) {
  MessagePump pump;
  EXPECT_TRUE(pump.Initialize(1, 0));
  EXPECT_EQ(pump.FilterMethod(), 1);
  int runs = 0;
  loop->Post([&] { ++runs; });
  loop->StartTimer(20, [&] { ++runs; });
  pump.PumpOnce();
  EXPECT_EQ(runs, 1);
  pump.PumpOnce();
  EXPECT_EQ(runs, 1);  // the timer is not due yet; pumping does not move the clock
  EXPECT_EQ(MessagePump::LoopLevel(), 0);
}

TEST_F(MessagePumpTest, WaitEndsWhenASignalArrives) {
  UiAsyncPump async(loop.get());
  bool finished = false;
  int levelInHandler = -1;
  async.SetSignalHandler([&](const Variant&) {
    levelInHandler = MessagePump::LoopLevel();
    finished = true;
  });
  loop->StartTimer(35, [&] { async.Signal(Variant(std::int32_t{1})); });
  EXPECT_TRUE(WaitUntil([&] { return finished; }, 2000));
  EXPECT_EQ(levelInHandler, 1);
  EXPECT_EQ(MessagePump::LoopLevel(), 0);
  EXPECT_LT(loop->Now(), 60);
}

TEST_F(MessagePumpTest, AReplyWakesTheWaitAtOnce) {
  // The reply comes 3 ms into a wait whose passes wait up to 10 ms each: the wait ends at 3 ms.
  bool finished = false;
  loop->StartTimer(3, [&] { loop->Post([&] { finished = true; }); });
  EXPECT_TRUE(WaitUntil([&] { return finished; }, 2000));
  EXPECT_EQ(loop->Now(), 3);
  // A reply already on its way: no time passes at all.
  finished = false;
  loop->Post([&] { finished = true; });
  EXPECT_TRUE(WaitUntil([&] { return finished; }, 2000));
  EXPECT_EQ(loop->Now(), 3);
}

TEST_F(MessagePumpTest, WaitTimesOutOnTheVirtualClock) {
  int turns = 0;
  EXPECT_FALSE(WaitUntil([&] { ++turns; return false; }, 2000));
  EXPECT_EQ(loop->Now(), 2000);  // 200 turns of 10 ms
  EXPECT_GE(turns, 200);
  EXPECT_EQ(MessagePump::LoopLevel(), 0);

  EXPECT_TRUE(WaitUntil([] { return true; }, 0));  // already done: no turn, no time
  EXPECT_EQ(loop->Now(), 2000);
  EXPECT_FALSE(WaitUntil([] { return false; }, 0));
  EXPECT_FALSE(WaitUntil([] { return false; }, 5, 0));  // a zero sleep still moves on
  // The last pass waits only for what is left of the time-out.
  const std::int64_t before = loop->Now();
  EXPECT_FALSE(WaitUntil([] { return false; }, 25));
  EXPECT_EQ(loop->Now() - before, 25);
}

TEST_F(MessagePumpTest, WaitAcrossTheTickWrap) {
  auto wrapping = std::make_shared<ManualEventLoop>(0xFFFFFFF0u);
  ScopedCurrentEventLoop scope(wrapping);
  EXPECT_FALSE(WaitUntil([] { return false; }, 100));
  EXPECT_EQ(wrapping->Now(), 100);
  EXPECT_EQ(wrapping->TickCount(), 0x54u);
}

TEST_F(MessagePumpTest, NestedWaitsInsideHandlers) {
  // The outer wait pumps a handler that waits again; the inner wait must finish first and the
  // loop level counts both.
  std::vector<std::string> log;
  bool outerDone = false;
  bool innerDone = false;
  loop->Post([&] {
    log.push_back("handler level " + std::to_string(MessagePump::LoopLevel()));
    const bool ok = WaitUntil(
        [&] {
          if (innerDone) log.push_back("inner done level " + std::to_string(MessagePump::LoopLevel()));
          return innerDone;
        },
        1000);
    log.push_back(ok ? "inner ok" : "inner timed out");
  });
  loop->StartTimer(50, [&] { innerDone = true; });
  loop->StartTimer(120, [&] { outerDone = true; });
  EXPECT_TRUE(WaitUntil([&] { return outerDone; }, 1000));
  EXPECT_EQ(log, (std::vector<std::string>{"handler level 1", "inner done level 2", "inner ok"}));
  EXPECT_EQ(MessagePump::LoopLevel(), 0);
  EXPECT_GE(loop->Now(), 120);
  EXPECT_LT(loop->Now(), 140);
}

TEST_F(MessagePumpTest, SyncWaitScopeCountsDepth) {
  EXPECT_EQ(MessagePump::LoopLevel(), 0);
  {
    SyncWaitScope outer;
    EXPECT_EQ(MessagePump::LoopLevel(), 1);
    {
      SyncWaitScope inner;
      EXPECT_EQ(MessagePump::LoopLevel(), 2);
    }
    EXPECT_EQ(MessagePump::LoopLevel(), 1);
  }
  EXPECT_EQ(MessagePump::LoopLevel(), 0);
}

TEST_F(MessagePumpTest, LoopLevelDropsWhenAWaitEndsByAnError) {
  loop->Post([] { throw std::runtime_error("failed inside the wait"); });
  EXPECT_THROW(WaitUntil([] { return false; }, 100), std::runtime_error);
  EXPECT_EQ(MessagePump::LoopLevel(), 0);
}

}  // namespace
}  // namespace qv
