#include "platform/eventloop/QtEventLoop.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimerEvent>

#include <chrono>
#include <cstdio>
#include <exception>
#include <unordered_map>

#include "platform/com/errors/Boundary.h"
#include "platform/com/errors/ComError.h"

namespace qv {

namespace {
constexpr const char* kSource = "QtEventLoop";

// An exception must not cross Qt's event dispatching: report it and go on.
void RunGuarded(const EventLoop::Callback& call) {
  if (const auto swallowed = CatchAtBoundary(call)) {
    std::fprintf(stderr, "Unhandled error in an event-loop callback: %s\n", swallowed->c_str());
  }
}

// Runs the loop's periodic timers as timers of one object, so that starting and stopping a timer
// makes and deletes no object. A timer's callback is held while it runs, so that it may stop its
// own timer; Qt never delivers a timer again while its own event is being handled.
class TimerHost : public QObject {
public:
  struct Entry {
    int qtId = 0;
    std::shared_ptr<EventLoop::Callback> callback;
  };

  int Start(int id, int intervalMs, EventLoop::Callback callback) {
    const int qtId = startTimer(std::chrono::milliseconds(intervalMs), Qt::PreciseTimer);
    if (qtId == 0) throw ComError(E_FAIL, kSource, "The timer could not be started");
    entries_.emplace(id, Entry{qtId, std::make_shared<EventLoop::Callback>(std::move(callback))});
    byQtId_.emplace(qtId, id);
    return id;
  }

  void Stop(int id) {
    const auto it = entries_.find(id);
    if (it == entries_.end()) return;
    killTimer(it->second.qtId);
    byQtId_.erase(it->second.qtId);
    entries_.erase(it);
  }

protected:
  void timerEvent(QTimerEvent* event) override {
    const auto id = byQtId_.find(event->timerId());
    if (id == byQtId_.end()) return;  // a wait's own wake-up, or a timer stopped meanwhile
    const auto entry = entries_.find(id->second);
    if (entry == entries_.end()) return;
    const std::shared_ptr<EventLoop::Callback> callback = entry->second.callback;
    RunGuarded(*callback);
  }

private:
  std::unordered_map<int, Entry> entries_;
  std::unordered_map<int, int> byQtId_;
};

}  // namespace

struct QtEventLoop::Impl {
  TimerHost context;  // runs the timers; queued calls die with it
  // Posted calls by number, in the order they run: the last posted and the last run.
  std::uint64_t lastPosted = 0;
  std::uint64_t lastRun = 0;
  int nextTimerId = 0;
  std::unordered_map<int, QSocketNotifier*> sockets;
  int nextSocketId = 0;
};

QtEventLoop::QtEventLoop() : impl_(std::make_unique<Impl>()) {}

QtEventLoop::~QtEventLoop() = default;

void QtEventLoop::Post(Callback call) {
  if (!call) throw ComError(E_INVALIDARG, kSource, "Post needs a callback");
  Impl* impl = impl_.get();  // the call dies with the context, which dies with impl
  const std::uint64_t number = ++impl->lastPosted;
  QMetaObject::invokeMethod(
      &impl->context,
      [impl, number, call = std::move(call)]() {
        impl->lastRun = number;
        RunGuarded(call);
      },
      Qt::QueuedConnection);
}

int QtEventLoop::StartTimer(int intervalMs, Callback callback) {
  if (intervalMs < 1) throw ComError(E_INVALIDARG, kSource, "Timer interval must be at least 1 ms");
  if (!callback) throw ComError(E_INVALIDARG, kSource, "StartTimer needs a callback");
  return impl_->context.Start(++impl_->nextTimerId, intervalMs, std::move(callback));
}

void QtEventLoop::StopTimer(int id) { impl_->context.Stop(id); }

// Qt's default (GLib) dispatcher sends no posted event in a pass nested inside its delivery of
// posted events unless one was posted after that delivery began: a call posted before it, still
// queued behind the call that waits, would wait for that call to return. Such calls are sent here.
void QtEventLoop::ProcessPendingEvents() {
  const std::uint64_t postedBefore = impl_->lastPosted;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (impl_->lastRun < postedBefore) QCoreApplication::sendPostedEvents();
}

void QtEventLoop::WaitForEvents(int maxWaitMs) {
  // A posted call still to run is due: no wait.
  if (maxWaitMs <= 0 || impl_->lastRun < impl_->lastPosted) {
    ProcessPendingEvents();
    return;
  }
  // A timer of our own bounds the wait; its event needs no handler.
  const int wake = impl_->context.startTimer(std::chrono::milliseconds(maxWaitMs), Qt::PreciseTimer);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  if (wake != 0) impl_->context.killTimer(wake);
}

int QtEventLoop::WatchSocket(int fd, SocketDirection direction, Callback callback) {
  if (fd < 0) throw ComError(E_INVALIDARG, kSource, "WatchSocket needs an open socket");
  if (!callback) throw ComError(E_INVALIDARG, kSource, "WatchSocket needs a callback");
  const int id = ++impl_->nextSocketId;
  auto* notifier = new QSocketNotifier(
      fd, direction == SocketDirection::Read ? QSocketNotifier::Read : QSocketNotifier::Write, &impl_->context);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                   [callback = std::move(callback)]() { RunGuarded(callback); });
  impl_->sockets.emplace(id, notifier);
  return id;
}

void QtEventLoop::UnwatchSocket(int id) {
  const auto it = impl_->sockets.find(id);
  if (it == impl_->sockets.end()) return;
  QSocketNotifier* notifier = it->second;
  impl_->sockets.erase(it);
  notifier->setEnabled(false);
  notifier->disconnect();
  notifier->deleteLater();  // may be inside its own signal
}

void QtEventLoop::Sleep(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

std::uint32_t QtEventLoop::TickCount() const {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms.count()));
}

}  // namespace qv
