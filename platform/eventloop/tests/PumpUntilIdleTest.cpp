#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

#include "platform/com/errors/ComError.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/eventloop/PumpUntilIdle.h"

namespace qv {
namespace {

int argc = 1;
char name[] = "platform_eventloop_tests";
char* argv[] = {name, nullptr};

// Answers each event it gets by the call given, counting them.
class Receiver : public QObject {
public:
  explicit Receiver(std::function<void(Receiver&)> onEvent) : onEvent_(std::move(onEvent)) {}
  int received = 0;
  void Post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }

protected:
  void customEvent(QEvent*) override {
    ++received;
    onEvent_(*this);
  }

private:
  std::function<void(Receiver&)> onEvent_;
};

class PumpUntilIdleTest : public ::testing::Test {
protected:
  QCoreApplication app{argc, argv};
  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop current{loop};
};

// What was posted is delivered a pass later, and what that posts a pass after: the wait ends with
// all of it handled, deferred deletes included.
TEST_F(PumpUntilIdleTest, EndsWhenWhatThePostedEventsPostedIsDeliveredToo) {
  auto* doomed = new QObject;
  const QPointer<QObject> watched(doomed);
  Receiver chain([&](Receiver& self) {
    if (self.received == 1) doomed->deleteLater();  // as a handler does: deleted once the event is handled
    if (self.received < 5) self.Post();
  });
  chain.Post();
  EXPECT_TRUE(PumpUntilIdle(1000));
  EXPECT_EQ(chain.received, 5);
  EXPECT_TRUE(watched.isNull());
  EXPECT_EQ(loop->Now(), 0);  // nothing to wait for: the clock stands
}

// An event that posts itself forever: the wait ends at its time-out on the loop's clock.
TEST_F(PumpUntilIdleTest, EventsThatNeverStopEndTheWaitAtItsTimeOut) {
  Receiver endless([&](Receiver& self) {
    loop->AdvanceTime(10);
    self.Post();
  });
  endless.Post();
  EXPECT_FALSE(PumpUntilIdle(100));
  EXPECT_EQ(endless.received, 11);
}

// A stop asked for while the events go on (Ctrl-C) ends the wait at once, long before its time-out.
TEST_F(PumpUntilIdleTest, AStopEndsTheWaitAtOnce) {
  Receiver endless([&](Receiver& self) {
    loop->AdvanceTime(10);
    self.Post();
  });
  endless.Post();
  EXPECT_FALSE(PumpUntilIdle(60000, [&] { return endless.received >= 3; }));
  EXPECT_EQ(endless.received, 3);
  EXPECT_EQ(loop->Now(), 30);
}

TEST(PumpUntilIdle, WithoutAQtApplicationIsRefused) { EXPECT_THROW(PumpUntilIdle(1000), ComError); }

}  // namespace
}  // namespace qv
