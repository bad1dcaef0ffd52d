#include "platform/eventloop/QtEventLoop.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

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
}  // namespace

struct QtEventLoop::Impl {
  QObject context;  // owns the timers; queued calls die with it
  std::unordered_map<int, QTimer*> timers;
  int nextTimerId = 0;
  std::unordered_map<int, QSocketNotifier*> sockets;
  int nextSocketId = 0;
};

QtEventLoop::QtEventLoop() : impl_(std::make_unique<Impl>()) {}

QtEventLoop::~QtEventLoop() = default;

void QtEventLoop::Post(Callback call) {
  if (!call) throw ComError(E_INVALIDARG, kSource, "Post needs a callback");
  QMetaObject::invokeMethod(
      &impl_->context, [call = std::move(call)]() { RunGuarded(call); }, Qt::QueuedConnection);
}

int QtEventLoop::StartTimer(int intervalMs, Callback callback) {
  if (intervalMs < 1) throw ComError(E_INVALIDARG, kSource, "Timer interval must be at least 1 ms");
  if (!callback) throw ComError(E_INVALIDARG, kSource, "StartTimer needs a callback");
  const int id = ++impl_->nextTimerId;
  auto* timer = new QTimer(&impl_->context);
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(intervalMs);
  QObject::connect(timer, &QTimer::timeout, timer, [callback = std::move(callback)]() { RunGuarded(callback); });
  impl_->timers.emplace(id, timer);
  timer->start();
  return id;
}

void QtEventLoop::StopTimer(int id) {
  const auto it = impl_->timers.find(id);
  if (it == impl_->timers.end()) return;
  QTimer* timer = it->second;
  impl_->timers.erase(it);
  timer->stop();
  timer->disconnect();
  timer->deleteLater();  // may be inside its own timeout signal
}

void QtEventLoop::ProcessPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtEventLoop::WaitForEvents(int maxWaitMs) {
  if (maxWaitMs <= 0) {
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
