/*
 * Runs passes of Qt's event processing until one of them delivers nothing. A filter on the
 * application object counts the events of each pass, and taking the count resets it for the next.
 */
#include "platform/eventloop/PumpUntilIdle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdint>
#include <utility>

#include "platform/com/errors/ComError.h"
#include "platform/eventloop/EventLoop.h"

namespace qv {
namespace {

// Counts the events Qt delivers while it lives.
class DeliveredEvents : public QObject {
public:
  DeliveredEvents() { QCoreApplication::instance()->installEventFilter(this); }
  ~DeliveredEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
  DeliveredEvents(const DeliveredEvents&) = delete;
  DeliveredEvents& operator=(const DeliveredEvents&) = delete;

  int Take() { return std::exchange(count_, 0); }

  bool eventFilter(QObject*, QEvent*) override {
    ++count_;
    // False lets the event go on to its receiver; true would swallow it.
    return false;
  }

private:
  int count_ = 0;
};

}  // namespace

bool PumpUntilIdle(int timeoutMs, const std::function<bool()>& stop) {
  if (!QCoreApplication::instance()) throw ComError(E_FAIL, "PumpUntilIdle", "There is no Qt application to run");
  EventLoop& loop = EventLoop::Current();
  const std::uint32_t start = loop.TickCount();
  DeliveredEvents delivered;
  do {
    // Tested before each pass, so a negative timeoutMs returns false without running one, while 0
    // still allows passes within the starting millisecond.
    if (static_cast<int>(loop.TickCount() - start) > timeoutMs || (stop && stop())) return false;
    QCoreApplication::processEvents();
  } while (delivered.Take() > 0);
  return true;
}

}  // namespace qv
