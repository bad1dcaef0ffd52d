#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <sys/socket.h>
#include <unistd.h>

#include "platform/automation/Variant.h"
#include "platform/eventloop/MessagePump.h"
#include "platform/eventloop/QtEventLoop.h"
#include "platform/eventloop/UiAsyncPump.h"

namespace qv {
namespace {

int argc = 1;
char name[] = "platform_eventloop_tests";
char* argv[] = {name, nullptr};

TEST(QtEventLoop, PostedCallsTimersAndSignalsAreDelivered) {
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

TEST(QtEventLoop, WaitForEventsWakesOnAWatchedSocketAndEndsAtItsLongestWait) {
  QCoreApplication app(argc, argv);
  QtEventLoop loop;

  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  std::string received;
  const int watch = loop.WatchSocket(pair[0], EventLoop::SocketDirection::Read, [&] {
    char chunk[16];
    const ssize_t got = read(pair[0], chunk, sizeof chunk);
    if (got > 0) received.append(chunk, static_cast<std::size_t>(got));
  });
  // Nothing happens: the wait ends by its own bound.
  loop.WaitForEvents(1);
  EXPECT_TRUE(received.empty());
  // Data that arrives wakes a long wait at once (the bound would take a minute).
  ASSERT_EQ(write(pair[1], "x", 1), 1);
  const auto start = std::chrono::steady_clock::now();
  for (int pass = 0; pass < 100 && received.empty(); ++pass) loop.WaitForEvents(60000);
  EXPECT_EQ(received, "x");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  // A posted call wakes it as well.
  bool posted = false;
  loop.Post([&] { posted = true; });
  for (int pass = 0; pass < 100 && !posted; ++pass) loop.WaitForEvents(60000);
  EXPECT_TRUE(posted);

  loop.UnwatchSocket(watch);
  loop.UnwatchSocket(watch);
  ASSERT_EQ(write(pair[1], "y", 1), 1);
  loop.WaitForEvents(1);
  EXPECT_EQ(received, "x");
  close(pair[0]);
  close(pair[1]);
}

// Qt's default dispatcher (GLib's) or its own, chosen when the application is made.
class QtEventLoopDispatcher : public ::testing::TestWithParam<bool> {
protected:
  QtEventLoopDispatcher() {
    if (GetParam()) ::setenv("QT_NO_GLIB", "1", 1);
    app_ = std::make_unique<QCoreApplication>(argc, argv);
    ::unsetenv("QT_NO_GLIB");
  }

  std::unique_ptr<QCoreApplication> app_;
  QtEventLoop loop;
};

// A wait inside a posted call (a job of a queue, a signal's handler) runs the calls posted before it
// and still queued behind it: the reply the wait is for comes at once, not after the wait's bound.
TEST_P(QtEventLoopDispatcher, AWaitInsideAPostedCallRunsTheCallsPostedBeforeIt) {
  bool replied = false;
  bool waited = false;
  std::chrono::steady_clock::duration took{};
  loop.Post([&] {
    const auto start = std::chrono::steady_clock::now();
    waited = WaitUntil([&] { return replied; }, 2000, 10, &loop);
    took = std::chrono::steady_clock::now() - start;
  });
  UiAsyncPump pump(&loop);
  pump.SetSignalHandler([&](const Variant&) { replied = true; });
  pump.Signal(Variant(std::int32_t{1}));
  loop.ProcessPendingEvents();
  EXPECT_TRUE(waited);
  EXPECT_LT(took, std::chrono::milliseconds(1000));

  // A wait's pass that does not block runs them too.
  bool ran = false;
  bool ranInside = false;
  loop.Post([&] {
    for (int pass = 0; pass < 3 && !ran; ++pass) loop.ProcessPendingEvents();
    ranInside = ran;
  });
  loop.Post([&] { ran = true; });
  loop.ProcessPendingEvents();
  EXPECT_TRUE(ranInside);
}

// A socket's byte is heard at once; this bound only ends a wait for one that never is.
constexpr int kHeardWithinMs = 10000;

// A pair of connected sockets, closed at the end.
class SocketPair {
public:
  SocketPair() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds_), 0); }
  ~SocketPair() {
    close(fds_[0]);
    close(fds_[1]);
  }
  SocketPair(const SocketPair&) = delete;
  SocketPair& operator=(const SocketPair&) = delete;

  int Reader() const { return fds_[0]; }
  void Send() const { EXPECT_EQ(write(fds_[1], "x", 1), 1); }
  void Drain() const {
    char chunk[16];
    while (read(fds_[0], chunk, sizeof chunk) > 0) {
    }
  }

private:
  int fds_[2] = {-1, -1};
};

// Every watch of one socket and direction is called, however many stand: two watches are both
// called on a byte; once one is removed, the later one by the test or the first inside its own
// callback, the other is still called on that byte and on the next.
TEST_P(QtEventLoopDispatcher, EveryWatchOfASocketIsCalledAndRemovingOneLeavesTheOtherHeard) {
  for (const bool inItsOwnCallback : {false, true}) {
    SCOPED_TRACE(inItsOwnCallback ? "the first removed inside its own callback" : "the later removed");
    SocketPair pair;
    int first = 0;
    int second = 0;
    int firstWatch = 0;
    firstWatch = loop.WatchSocket(pair.Reader(), EventLoop::SocketDirection::Read, [&] {
      ++first;
      if (inItsOwnCallback) loop.UnwatchSocket(firstWatch);
      pair.Drain();
    });
    const int secondWatch = loop.WatchSocket(pair.Reader(), EventLoop::SocketDirection::Read, [&] {
      ++second;
      pair.Drain();
    });
    pair.Send();
    EXPECT_TRUE(WaitUntil([&] { return first > 0 && second > 0; }, kHeardWithinMs, kHeardWithinMs, &loop));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    if (!inItsOwnCallback) loop.UnwatchSocket(secondWatch);
    const int& left = inItsOwnCallback ? second : first;
    pair.Send();
    EXPECT_TRUE(WaitUntil([&] { return left > 1; }, kHeardWithinMs, kHeardWithinMs, &loop));
    EXPECT_EQ(first + second, 3);
    loop.UnwatchSocket(firstWatch);
    loop.UnwatchSocket(secondWatch);
  }
}

INSTANTIATE_TEST_SUITE_P(Dispatchers, QtEventLoopDispatcher, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "QtOwn" : "Glib"; });

}  // namespace
}  // namespace qv
