#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <memory>

#include "platform/automation/Variant.h"
#include "platform/eventloop/QtEventLoop.h"
#include "platform/eventloop/UiAsyncPump.h"

namespace qv {
namespace {

TEST(QtEventLoop, PostedCallsTimersAndSignalsAreDelivered) {
  int argc = 1;
  char name[] = "platform_eventloop_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);

  QtEventLoop loop;
  const std::uint32_t start = loop.TickCount();
  bool posted = false;
  bool postedInside = false;
  loop.Post([&] { posted = true; });
  postedInside = posted;
  int ticks = 0;
  const int timer = loop.StartTimer(5, [&] { ++ticks; });
  UiAsyncPump pump(&loop);
  int raised = 0;
  pump.SetSignalHandler([&](const Variant&) { ++raised; });
  pump.Signal(Variant(std::int32_t{1}));

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(900);
  while ((!posted || ticks < 2 || raised < 1) && std::chrono::steady_clock::now() < deadline) {
    loop.ProcessPendingEvents();
    loop.Sleep(1);
  }
  loop.StopTimer(timer);
  loop.StopTimer(timer);
  EXPECT_FALSE(postedInside);
  EXPECT_TRUE(posted);
  EXPECT_GE(ticks, 2);
  EXPECT_EQ(raised, 1);
  EXPECT_GE(loop.TickCount() - start, 5u);  // two 5 ms periods, give or take a millisecond of tick rounding
}

}  // namespace
}  // namespace qv
