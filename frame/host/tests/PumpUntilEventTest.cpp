// Waiting for a condition that only the loop's events change: the wait wakes when something ran,
// not on short passes, and a Ctrl-C is one of its events.

#include <gtest/gtest.h>

#include <poll.h>

#include "frame/host/console/InterruptRequest.h"
#include "frame/host/session/PumpUntil.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv {
namespace {

class PumpUntilEventTest : public ::testing::Test {
protected:
  // A window's page that the first tick of a 200 ms refresh timer completes, as the GUI
  // manager's first collection of values completes it.
  void StartRefreshTimer() {
    timer = loop->StartTimer(200, [this] { complete = true; });
  }
  std::uint32_t Elapsed() const { return loop->TickCount() - start; }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scoped{loop};
  std::uint32_t start = loop->TickCount();
  int timer = 0;
  bool complete = false;
  int looks = 0;
  std::function<bool()> done = [this] {
    ++looks;
    return complete;
  };
};

TEST_F(PumpUntilEventTest, ThePageCompletesAtTheRefreshTickWithoutPolling) {
  StartRefreshTimer();
  ASSERT_TRUE(PumpUntilEvent(done, 5000));
  EXPECT_EQ(Elapsed(), 200u) << "woken by the tick that completed the page";
  EXPECT_LE(looks, 3) << "the condition is looked at when something ran";
}

TEST_F(PumpUntilEventTest, TheShortPassesLookTwentyTimesForTheSameTick) {
  StartRefreshTimer();
  ASSERT_TRUE(PumpUntil(done, 5000));
  EXPECT_EQ(Elapsed(), 200u);
  EXPECT_GE(looks, 20) << "a look every 10 ms";
}

TEST_F(PumpUntilEventTest, NothingThatRunsEndsTheWaitAtItsTimeOut) {
  EXPECT_FALSE(PumpUntilEvent(done, 1500));
  EXPECT_GE(Elapsed(), 1500u);
  EXPECT_LE(looks, 6) << "not a look every 10 ms";
}

TEST_F(PumpUntilEventTest, ACtrlCWakesTheWaitAndIsDrained) {
  const InterruptRequest interrupt;
  const auto readable = [&] {
    pollfd descriptor{interrupt.WakeDescriptor(), POLLIN, 0};
    return ::poll(&descriptor, 1, 0) == 1;
  };
  ASSERT_GE(interrupt.WakeDescriptor(), 0);
  EXPECT_FALSE(readable());
  InterruptRequest::Raise();
  EXPECT_TRUE(readable());
  // Done once the loop has run the Ctrl-C's event.
  EXPECT_TRUE(PumpUntilEvent([&] { return interrupt.Requested() && !readable(); }, 60000, &interrupt));
  EXPECT_EQ(Elapsed(), 0u) << "woken by the Ctrl-C, not by its time-out";
}

}  // namespace
}  // namespace qv
