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
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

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

// Qt keeps one notifier per socket and direction (a later one would leave the earlier deaf): one
// notifier serves every watch of its socket and direction, each called in the order of its making.
// The watches are taken as they stand when the socket is ready; one unwatched meanwhile, even by a
// callback of that pass, is not called. A callback is held while it runs, so that it may unwatch.
class SocketHost {
public:
  explicit SocketHost(QObject* context) : context_(context) {}

  int Watch(int fd, EventLoop::SocketDirection direction, EventLoop::Callback callback) {
    const Key key{fd, direction};
    auto channel = channels_.find(key);
    if (channel == channels_.end()) {
      auto* notifier = new QSocketNotifier(
          fd, direction == EventLoop::SocketDirection::Read ? QSocketNotifier::Read : QSocketNotifier::Write, context_);
      QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this, key] { Deliver(key); });
      channel = channels_.emplace(key, Channel{notifier, {}}).first;
    }
    const int id = ++nextId_;
    channel->second.watches.push_back(id);
    watches_.emplace(id, WatchEntry{key, std::make_shared<EventLoop::Callback>(std::move(callback))});
    return id;
  }

  void Unwatch(int id) {
    const auto watch = watches_.find(id);
    if (watch == watches_.end()) return;
    const Key key = watch->second.key;
    watches_.erase(watch);
    const auto channel = channels_.find(key);
    if (channel == channels_.end()) return;
    std::erase(channel->second.watches, id);
    if (!channel->second.watches.empty()) return;
    QSocketNotifier* notifier = channel->second.notifier;
    channels_.erase(channel);
    notifier->setEnabled(false);
    notifier->disconnect();
    notifier->deleteLater();  // may be inside its own signal
  }

private:
  using Key = std::pair<int, EventLoop::SocketDirection>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept {
      return std::hash<int>()(key.first) * 2 + (key.second == EventLoop::SocketDirection::Read ? 0 : 1);
    }
  };
  struct Channel {
    QSocketNotifier* notifier = nullptr;
    std::vector<int> watches;
  };
  struct WatchEntry {
    Key key;
    std::shared_ptr<EventLoop::Callback> callback;
  };

  void Deliver(const Key& key) {
    const auto channel = channels_.find(key);
    if (channel == channels_.end()) return;
    const std::vector<int> ready = channel->second.watches;
    for (const int id : ready) {
      const auto watch = watches_.find(id);
      if (watch == watches_.end()) continue;  // unwatched by an earlier callback of this pass
      const std::shared_ptr<EventLoop::Callback> callback = watch->second.callback;
      RunGuarded(*callback);
    }
  }

  QObject* context_;
  std::unordered_map<Key, Channel, KeyHash> channels_;
  std::unordered_map<int, WatchEntry> watches_;
  int nextId_ = 0;
};

}  // namespace

struct QtEventLoop::Impl {
  TimerHost context;  // runs the timers; queued calls die with it
  // Posted calls by number, in the order they run: the last posted and the last run.
  std::uint64_t lastPosted = 0;
  std::uint64_t lastRun = 0;
  int nextTimerId = 0;
  SocketHost sockets{&context};  // its notifiers are children of the context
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
  return impl_->sockets.Watch(fd, direction, std::move(callback));
}

void QtEventLoop::UnwatchSocket(int id) { impl_->sockets.Unwatch(id); }

void QtEventLoop::Sleep(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

std::uint32_t QtEventLoop::TickCount() const {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms.count()));
}

}  // namespace qv
