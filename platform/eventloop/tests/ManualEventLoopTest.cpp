/*
 * Checks the order and timing of ManualEventLoop on its virtual clock, so the timer tests need no
 * real waiting. Callbacks note labels, counts or virtual times in local variables, which the tests
 * compare after moving the clock or running a pass. Sockets are the exception to the simulation:
 * their test uses a real connected pair and checks that readiness takes no virtual time.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include "platform/com/errors/ComError.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv {
namespace {

using Log = std::vector<std::pair<std::int64_t, std::string>>;

TEST(ManualEventLoop, PostedCallsRunLaterInPostingOrder) {
  ManualEventLoop loop;
  std::vector<int> order;
  loop.Post([&] { order.push_back(1); });
  loop.Post([&] {
    order.push_back(2);
    loop.Post([&] { order.push_back(4); });  // posted during the pass: waits for the next one
  });
  loop.Post([&] { order.push_back(3); });
  // Post only queues: nothing may run before the first pass.
  EXPECT_TRUE(order.empty());

  loop.ProcessPendingEvents();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  loop.ProcessPendingEvents();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(loop.PendingCount(), 0u);
}

TEST(ManualEventLoop, TimersFireAtTheirVirtualTimesOrderedByDueTimeThenScheduling) {
  ManualEventLoop loop;
  Log log;
  loop.StartTimer(200, [&] { log.emplace_back(loop.Now(), "A"); });
  loop.StartTimer(300, [&] { log.emplace_back(loop.Now(), "B"); });
  // One millisecond short of A's first due time, so nothing may fire; the next advance ends at 199
  // + 401 = 600.
  loop.AdvanceTime(199);
  EXPECT_TRUE(log.empty());
  loop.AdvanceTime(401);
  // At 600 both are due; B was scheduled (at 300) before A (at 400).
  const Log expected{{200, "A"}, {300, "B"}, {400, "A"}, {600, "B"}, {600, "A"}};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(loop.Now(), 600);
}

TEST(ManualEventLoop, PostedCallsAndTimersDueAtOneTimeKeepSchedulingOrder) {
  ManualEventLoop loop;
  std::vector<std::string> order;
  loop.StartTimer(100, [&] { order.push_back("timer"); });
  loop.AdvanceTime(50);
  loop.Post([&] { order.push_back("posted at 50"); });
  // The posted call is due at 50 and the timer at 100, so the call goes first although the timer
  // was started earlier.
  loop.AdvanceTime(50);
  EXPECT_EQ(order, (std::vector<std::string>{"posted at 50", "timer"}));
}

TEST(ManualEventLoop, StopTimerInsideCallbacksAndForUnknownIds) {
  ManualEventLoop loop;
  int fired = 0;
  int other = 0;
  int self = 0;
  int victim = 0;
  // The callback reads self and victim by reference when it fires, by which time both hold their
  // ids.
  self = loop.StartTimer(100, [&] {
    if (++fired == 1) loop.StopTimer(victim);  // due in the same pass: it must not fire
    if (fired == 3) loop.StopTimer(self);
  });
  victim = loop.StartTimer(100, [&] { ++other; });
  loop.AdvanceTime(1000);
  // Firings at 100, 200 and 300; the third stops the timer, and the remaining 700 ms add none.
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(loop.TimerCount(), 0u);
  // Stopping a timer must leave no queued firing behind, not even for the victim that was already
  // due.
  EXPECT_EQ(loop.PendingCount(), 0u);

  loop.StopTimer(self);  // already stopped
  loop.StopTimer(12345);
  EXPECT_THROW(loop.StartTimer(0, [] {}), ComError);
  EXPECT_THROW(loop.StartTimer(10, nullptr), ComError);
}

TEST(ManualEventLoop, TimerDoesNotFireInsideItsOwnCallback) {
  ManualEventLoop loop;
  Log log;
  int slow = 0;
  loop.StartTimer(100, [&] {
    log.emplace_back(loop.Now(), "slow begin");
    if (++slow == 1) loop.Sleep(250);  // a nested wait: other timers run, this one does not
    log.emplace_back(loop.Now(), "slow end");
  });
  loop.StartTimer(120, [&] { log.emplace_back(loop.Now(), "fast"); });
  // The nested Sleep carries the clock from 100 to 350, past the 100 asked for here, and it is not
  // set back. The slow timer's ticks at 200 and 300 fall inside its own callback and are lost.
  loop.AdvanceTime(100);
  const Log expected{{100, "slow begin"}, {120, "fast"}, {240, "fast"}, {350, "slow end"}};
  EXPECT_EQ(log, expected);
  log.clear();
  // Missed ticks are skipped: the next firing is one interval after the callback returned.
  loop.AdvanceTime(100);
  // The clock goes from 350 to 450. The fast timer kept its pace of 120 and fires at 360, while
  // the slow one counts 100 from its return at 350.
  EXPECT_EQ(log, (Log{{360, "fast"}, {450, "slow begin"}, {450, "slow end"}}));
}

TEST(ManualEventLoop, WaitForEventsRunsWhatIsDueOrMovesToTheNextTimerAtMostTheLongestWait) {
  ManualEventLoop loop;
  Log log;
  loop.Post([&] { log.emplace_back(loop.Now(), "posted"); });
  loop.WaitForEvents(10);  // something due now: no time passes
  EXPECT_EQ(log, (Log{{0, "posted"}}));

  const int timer = loop.StartTimer(4, [&] { log.emplace_back(loop.Now(), "timer"); });
  loop.WaitForEvents(10);  // wakes at the timer, not after 10 ms
  EXPECT_EQ(log.back(), (Log::value_type{4, "timer"}));
  loop.StopTimer(timer);

  // Started at 4, so due at 54; a wait of 10 ends at 14, well before it.
  loop.StartTimer(50, [&] { log.emplace_back(loop.Now(), "late"); });
  loop.WaitForEvents(10);  // nothing due within the wait: the whole wait passes
  EXPECT_EQ(loop.Now(), 14);
  EXPECT_EQ(log.size(), 2u);
  loop.WaitForEvents(0);  // a zero wait only runs what is due
  EXPECT_EQ(loop.Now(), 14);
}

TEST(ManualEventLoop, WatchedSocketWakesTheLoopWithoutMovingTheClock) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  ManualEventLoop loop;
  std::string received;
  // Declared before the call so that the callback can capture it and later unwatch itself by id.
  int watch = 0;
  watch = loop.WatchSocket(pair[0], EventLoop::SocketDirection::Read, [&] {
    char chunk[16];
    const ssize_t got = read(pair[0], chunk, sizeof chunk);
    if (got > 0) received.append(chunk, static_cast<std::size_t>(got));
    if (received == "ab") loop.UnwatchSocket(watch);  // inside its own callback
  });
  loop.WaitForEvents(10);
  EXPECT_EQ(loop.Now(), 10);  // nothing to read: the wait passes
  ASSERT_EQ(write(pair[1], "a", 1), 1);
  loop.WaitForEvents(10);
  EXPECT_EQ(received, "a");
  // A ready socket counts as something due now, so the clock stays at 10 instead of moving by the
  // wait.
  EXPECT_EQ(loop.Now(), 10);
  ASSERT_EQ(write(pair[1], "b", 1), 1);
  loop.AdvanceTime(0);  // idle passes poll the sockets too
  EXPECT_EQ(received, "ab");
  ASSERT_EQ(write(pair[1], "c", 1), 1);
  loop.WaitForEvents(10);  // unwatched: no call
  // The byte c stays unread in the socket: readiness alone must not call a removed watch.
  EXPECT_EQ(received, "ab");

  int writable = 0;
  const int out = loop.WatchSocket(pair[1], EventLoop::SocketDirection::Write, [&] { ++writable; });
  loop.ProcessPendingEvents();
  // The socket stays writable after the callback, yet one pass calls the watch only once.
  EXPECT_EQ(writable, 1);
  loop.UnwatchSocket(out);
  loop.UnwatchSocket(out);  // harmless twice
  EXPECT_THROW(loop.WatchSocket(-1, EventLoop::SocketDirection::Read, [] {}), ComError);
  close(pair[0]);
  close(pair[1]);
}

TEST(ManualEventLoop, SleepAdvancesTheClockAndFiresWhatFallsDue) {
  ManualEventLoop loop(1000);
  int fired = 0;
  loop.StartTimer(10, [&] { ++fired; });
  loop.Sleep(35);
  // Due at 10, 20 and 30; the next firing, at 40, lies beyond the 35 ms slept.
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(loop.TickCount(), 1035u);
  // A negative Sleep is ignored, whereas AdvanceTime refuses a negative step with an error.
  loop.Sleep(-5);
  EXPECT_EQ(loop.Now(), 35);
  EXPECT_THROW(loop.AdvanceTime(-1), ComError);
}

TEST(ManualEventLoop, TickCountWrapsWhileTimersKeepTheirPace) {
  // The tick starts 0x100 below its wrap, so the second firing, after twice 0x80, lands exactly on
  // 0. Due times follow the 64-bit virtual clock, and the wrap does not disturb them.
  ManualEventLoop loop(0xFFFFFF00u);
  std::vector<std::uint32_t> ticks;
  loop.StartTimer(0x80, [&] { ticks.push_back(loop.TickCount()); });
  loop.AdvanceTime(0x200);
  EXPECT_EQ(ticks, (std::vector<std::uint32_t>{0xFFFFFF80u, 0x0u, 0x80u, 0x100u}));
  EXPECT_EQ(loop.TickCount(), 0x100u);
}

TEST(ManualEventLoop, RunUntilIdleRunsChainsButStopsAnEndlessOne) {
  ManualEventLoop loop;
  int steps = 0;
  // A named std::function, captured by reference, lets the callback post itself again.
  std::function<void()> chain = [&] {
    if (++steps < 5) loop.Post(chain);
  };
  loop.Post(chain);
  loop.RunUntilIdle();
  EXPECT_EQ(steps, 5);
  // The whole chain runs at one virtual time: posted calls are due at once and need no advance.
  EXPECT_EQ(loop.Now(), 0);

  std::function<void()> endless = [&] { loop.Post(endless); };
  loop.Post(endless);
  // Each run posts a successor, so the queue never empties and only the loop's own limit ends this
  // call.
  EXPECT_THROW(loop.RunUntilIdle(), ComError);
}

TEST(ManualEventLoop, ErrorOfACallbackReachesTheCallerAndTheLoopGoesOn) {
  ManualEventLoop loop;
  int after = 0;
  loop.Post([] { throw ComError(E_FAIL, "test", "boom"); });
  loop.Post([&] { ++after; });
  EXPECT_THROW(loop.ProcessPendingEvents(), ComError);
  loop.ProcessPendingEvents();
  // The failing call neither discards the one behind it nor makes it run twice.
  EXPECT_EQ(after, 1);

  int fired = 0;
  loop.StartTimer(10, [&] {
    if (++fired == 1) throw ComError(E_FAIL, "test", "boom");
  });
  // The error passes out through AdvanceTime as well, from the firing at 10; the second firing
  // follows at 20.
  EXPECT_THROW(loop.AdvanceTime(10), ComError);
  loop.AdvanceTime(10);  // the timer stays armed after a failing run
  EXPECT_EQ(fired, 2);
}

}  // namespace
}  // namespace qv
