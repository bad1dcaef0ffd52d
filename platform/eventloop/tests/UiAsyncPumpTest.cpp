/*
 * Drives UiAsyncPump on a ManualEventLoop, so signals and timer ticks arrive only when a test
 * calls RunUntilIdle or AdvanceTime. The tests attach handlers or a listener, queue work with
 * Signal or StartTimer, then turn the loop and compare what arrived with the virtual clock.
 * Handlers capture the test's locals by reference, so those locals have to outlive the last turn
 * of the loop that can still deliver.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/eventloop/IUiAsyncPumpEvents.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/eventloop/UiAsyncPump.h"

namespace qv {
namespace {

class UiAsyncPumpTest : public ::testing::Test {
protected:
  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  // Has to stay below loop: members are built in declaration order, so the scope gets a live loop
  // and ends before the fixture lets go of it.
  ScopedCurrentEventLoop current{loop};
};

TEST_F(UiAsyncPumpTest, OneSignalEventPerSignalLaterAndInOrder) {
  UiAsyncPump pump;  // on the current loop
  std::vector<std::string> seen;
  pump.SetSignalHandler([&](const Variant& v) { seen.push_back(DebugText(v)); });
  pump.Signal(Variant(std::int32_t{1}));
  pump.Signal(Variant("0A1B2C3D-0000-0000-0000-000000000000"));
  pump.Signal(Variant(std::int16_t{0}));
  pump.Signal(Variant(std::int32_t{1}));
  // Signal only queues: with the loop not yet turned, the handler has seen nothing and all four
  // signals count as pending.
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(pump.PendingSignals(), 4);

  loop->RunUntilIdle();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], DebugText(Variant(std::int32_t{1})));
  EXPECT_EQ(seen[1], DebugText(Variant("0A1B2C3D-0000-0000-0000-000000000000")));
  EXPECT_EQ(seen[2], DebugText(Variant(std::int16_t{0})));
  // The value 1 was signalled twice and arrives twice, so equal signals are not merged into one.
  EXPECT_EQ(seen[3], seen[0]);
  EXPECT_EQ(pump.PendingSignals(), 0);
}

TEST_F(UiAsyncPumpTest, SignalFromInsideAHandlerIsRaisedAfterTheHandlerReturns) {
  UiAsyncPump pump(loop.get());
  std::vector<std::string> log;
  int depth = 0;
  pump.SetSignalHandler([&](const Variant& v) {
    ++depth;
    log.push_back("enter " + v.ToString() + " depth " + std::to_string(depth));
    // Signals 2 while 1 is still being handled. If delivery were direct, "enter 2 depth 2" would
    // come before "leave 1"; queued delivery keeps the depth at 1 for the whole chain, which ends
    // at 3.
    if (v.ToLong() < 3) pump.Signal(Variant(v.ToLong() + 1));
    log.push_back("leave " + v.ToString());
    --depth;
  });
  pump.Signal(Variant(std::int32_t{1}));
  loop->RunUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"enter 1 depth 1", "leave 1", "enter 2 depth 1", "leave 2",
                                           "enter 3 depth 1", "leave 3"}));
}

TEST_F(UiAsyncPumpTest, TimerEventsAtTheIntervalStartIsIdempotentStopIsHarmless) {
  UiAsyncPump pump(loop.get());
  std::vector<std::int64_t> at;
  pump.SetTimerHandler([&] { at.push_back(loop->Now()); });
  pump.StopTimer();  // not running
  pump.StartTimer(300);
  loop->AdvanceTime(200);
  // The clock stands at 200 with the first tick due at 300. Had this call restarted the period,
  // the ticks up to 700 would come at 500 and 700 rather than 300 and 600.
  pump.StartTimer(300);  // same interval: keeps its phase
  loop->AdvanceTime(500);
  EXPECT_EQ(at, (std::vector<std::int64_t>{300, 600}));
  EXPECT_TRUE(pump.TimerRunning());
  EXPECT_EQ(pump.TimerInterval(), 300);

  at.clear();
  pump.StartTimer(200);  // another interval: restarts from now (700)
  // Moves the clock from 700 to 1150: ticks fall at 900 and 1100, and the next would be due at
  // 1300.
  loop->AdvanceTime(450);
  EXPECT_EQ(at, (std::vector<std::int64_t>{900, 1100}));

  pump.StopTimer();
  pump.StopTimer();
  loop->AdvanceTime(1000);
  EXPECT_EQ(at.size(), 2u);
  EXPECT_FALSE(pump.TimerRunning());
  EXPECT_EQ(pump.TimerInterval(), 0);
  // An interval of zero is refused with an error rather than taken as a stop.
  EXPECT_THROW(pump.StartTimer(0), ComError);
}

TEST_F(UiAsyncPumpTest, StopTimerInsideTimerEvent) {
  UiAsyncPump pump(loop.get());
  int fired = 0;
  pump.SetTimerHandler([&] {
    // The stop comes from within the second tick, at 200 ms; the remaining 800 ms must bring no
    // third one. The timer count afterwards shows that the loop holds no leftover timer either.
    if (++fired == 2) pump.StopTimer();
  });
  pump.StartTimer(100);
  loop->AdvanceTime(1000);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(loop->TimerCount(), 0u);
}

TEST_F(UiAsyncPumpTest, DestroyingThePumpCancelsPendingSignalsAndItsTimer) {
  int events = 0;
  {
    UiAsyncPump pump(loop.get());
    pump.SetSignalHandler([&](const Variant&) { ++events; });
    pump.SetTimerHandler([&] { ++events; });
    pump.StartTimer(10);
    pump.Signal(Variant(std::int32_t{1}));
    pump.Signal(Variant(std::int32_t{2}));
  }
  // Long enough for ten timer periods and both signals, so a callback that survived the pump would
  // show up in the count.
  loop->AdvanceTime(100);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(loop->TimerCount(), 0u);

  // Destroyed by its own handler: the signals queued behind are dropped.
  auto pump = std::make_unique<UiAsyncPump>(loop.get());
  pump->SetSignalHandler([&](const Variant&) {
    ++events;
    // Destroys the pump while its own handler is running, which is why the count is raised first
    // and nothing follows the reset. The final count of 1 is zero from the block above plus the
    // first signal.
    pump.reset();
  });
  pump->Signal(Variant(std::int32_t{1}));
  pump->Signal(Variant(std::int32_t{2}));
  loop->RunUntilIdle();
  EXPECT_EQ(events, 1);
}

class RecordingListener : public IUiAsyncPumpEvents {
public:
  void SignalEvent(const Variant& value) override { signals.push_back(value.ToLong()); }
  void TimerEvent() override { ++timers; }
  std::vector<std::int32_t> signals;
  int timers = 0;
};

TEST_F(UiAsyncPumpTest, ListenerInterfaceIsHeldWeakly) {
  UiAsyncPump pump(loop.get());
  auto listener = std::make_shared<RecordingListener>();
  pump.SetListener(listener);
  pump.StartTimer(50);
  pump.Signal(Variant(std::int32_t{7}));
  // Ticks due at 50 and at exactly 100 both fire, so the end of the advanced span is included.
  loop->AdvanceTime(100);
  EXPECT_EQ(listener->signals, (std::vector<std::int32_t>{7}));
  EXPECT_EQ(listener->timers, 2);

  pump.Signal(Variant(std::int32_t{8}));
  std::weak_ptr<RecordingListener> gone = listener;
  listener.reset();  // the pump does not keep it alive and does not call it any more
  EXPECT_TRUE(gone.expired());
  loop->AdvanceTime(100);
  // Signal 8 was queued while the listener still lived. It has to leave the queue even though
  // nobody is left to receive it, or the pending count would stay at 1.
  EXPECT_EQ(pump.PendingSignals(), 0);
}

TEST_F(UiAsyncPumpTest, ClearListenersDropsQueuedEvents) {
  UiAsyncPump pump(loop.get());
  int events = 0;
  pump.SetSignalHandler([&](const Variant&) { ++events; });
  pump.Signal(Variant(std::int32_t{1}));
  // The signal was queued while a handler was attached, so clearing has to reach events already
  // waiting as well as later ones.
  pump.ClearListeners();
  loop->RunUntilIdle();
  EXPECT_EQ(events, 0);
}

TEST_F(UiAsyncPumpTest, AFailingHandlerDoesNotUnwindThroughTheLoop) {
  UiAsyncPump pump(loop.get());
  std::vector<std::int32_t> seen;
  pump.SetSignalHandler([&](const Variant& v) {
    seen.push_back(v.ToLong());
    // The value is recorded before the throw, so the list shows 1 as delivered; the 2 behind it
    // proves that one failed handler does not stop the queue.
    if (v.ToLong() == 1) throw ComError(E_FAIL, "test", "handler failed");
  });
  pump.Signal(Variant(std::int32_t{1}));
  pump.Signal(Variant(std::int32_t{2}));
  EXPECT_NO_THROW(loop->RunUntilIdle());
  EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2}));
}

}  // namespace
}  // namespace qv
