/*
 * Runs posted calls, timers and socket callbacks on a clock that moves only when a caller waits,
 * sleeps or advances it. Calls and timers share one queue ordered by due time and then by sequence
 * number, so equal times run in the order they were queued. Ready sockets join it as posted calls.
 * A pass takes the due items out and hands them to RunItem, which queues a timer again after its
 * callback.
 */
#include "platform/eventloop/ManualEventLoop.h"

#include <algorithm>
#include <vector>

#include <poll.h>

#include "platform/com/errors/ComError.h"

namespace qv {

namespace {
constexpr const char* kSource = "ManualEventLoop";
// Ends RunUntilIdle with an error when callbacks keep posting new calls at the same time.
constexpr int kMaxIdlePasses = 100000;
}  // namespace

ManualEventLoop::ManualEventLoop(std::uint32_t startTick) : startTick_(startTick) {}

void ManualEventLoop::Post(Callback call) {
  if (!call) throw ComError(E_INVALIDARG, kSource, "Post needs a callback");
  // Due at once, behind what is already due. Timer ids are above 0, so 0 marks a posted call.
  queue_.emplace(Key{now_, nextSeq_++}, Item{0, std::move(call)});
}

int ManualEventLoop::StartTimer(int intervalMs, Callback callback) {
  if (intervalMs < 1) throw ComError(E_INVALIDARG, kSource, "Timer interval must be at least 1 ms");
  if (!callback) throw ComError(E_INVALIDARG, kSource, "StartTimer needs a callback");
  const int id = ++nextTimerId_;
  Timer timer;
  timer.interval = intervalMs;
  timer.callback = std::make_shared<Callback>(std::move(callback));
  timers_.emplace(id, std::move(timer));
  Schedule(id, now_ + intervalMs);
  return id;
}

void ManualEventLoop::StopTimer(int id) {
  const auto it = timers_.find(id);
  if (it == timers_.end()) return;
  // A timer whose callback is running has no queue entry to remove.
  if (it->second.queued) queue_.erase(it->second.key);
  timers_.erase(it);
}

void ManualEventLoop::Schedule(int timerId, std::int64_t due) {
  auto& timer = timers_.at(timerId);
  timer.key = Key{due, nextSeq_++};
  timer.queued = true;
  queue_.emplace(timer.key, Item{timerId, {}});
}

bool ManualEventLoop::HasDueEvents() const { return !queue_.empty() && queue_.begin()->first.first <= now_; }

void ManualEventLoop::RunItem(Item item, std::int64_t due) {
  if (item.timerId == 0) {
    item.call();
    return;
  }
  const int id = item.timerId;
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  // Out of the queue while its callback runs, so a nested pass cannot fire it again.
  it->second.queued = false;
  it->second.firing = true;
  const auto callback = it->second.callback;  // stays alive if the callback stops its timer
  // A destructor does the rearming so that the timer goes on even when its callback throws.
  struct Rearm {
    ManualEventLoop& loop;
    int id;
    std::int64_t due;
    ~Rearm() {
      const auto timer = loop.timers_.find(id);
      if (timer == loop.timers_.end()) return;  // stopped inside its callback
      timer->second.firing = false;
      // With interval 10 and due 100, a callback ending at 104 gives 110; one that moves the clock
      // to 135 gives 145, not a burst of late ticks.
      std::int64_t next = due + timer->second.interval;
      if (next <= loop.now_) next = loop.now_ + timer->second.interval;  // skip missed ticks
      loop.Schedule(id, next);
    }
  } rearm{*this, id, due};
  (*callback)();
}

int ManualEventLoop::WatchSocket(int fd, SocketDirection direction, Callback callback) {
  if (fd < 0) throw ComError(E_INVALIDARG, kSource, "WatchSocket needs an open socket");
  if (!callback) throw ComError(E_INVALIDARG, kSource, "WatchSocket needs a callback");
  const int id = ++nextSocketId_;
  sockets_.emplace(id, SocketWatch{fd, direction, std::make_shared<Callback>(std::move(callback)), false});
  return id;
}

void ManualEventLoop::UnwatchSocket(int id) { sockets_.erase(id); }

void ManualEventLoop::QueueReadySockets() {
  if (sockets_.empty()) return;
  std::vector<pollfd> polled;
  std::vector<int> ids;
  for (const auto& [id, watch] : sockets_) {
    // At most one call per watch is queued, however often the socket is polled before it runs.
    if (watch.queued) continue;
    polled.push_back(pollfd{watch.fd, static_cast<short>(watch.direction == SocketDirection::Read ? POLLIN : POLLOUT), 0});
    ids.push_back(id);
  }
  if (polled.empty() || poll(polled.data(), polled.size(), 0) <= 0) return;
  for (std::size_t i = 0; i < polled.size(); ++i) {
    // poll also reports errors and hang-ups that were not asked for, and these reach the callback
    // too.
    if (polled[i].revents == 0) continue;
    const int id = ids[i];
    sockets_.at(id).queued = true;
    Post([this, id] {
      const auto it = sockets_.find(id);
      if (it == sockets_.end()) return;  // unwatched meanwhile
      // Cleared before the callback, so that a nested pass can queue the watch again.
      it->second.queued = false;
      const auto callback = it->second.callback;  // stays alive if the callback unwatches
      (*callback)();
    });
  }
}

void ManualEventLoop::ProcessPendingEvents() {
  // Comes before the limit is taken, so that sockets ready now are served in this pass.
  QueueReadySockets();
  // One pass: what is due now and was scheduled before the pass started.
  const std::uint64_t limit = nextSeq_;
  // Keys are gathered first because the callbacks add and remove queue entries.
  std::vector<Key> due;
  for (const auto& [key, item] : queue_) {
    if (key.first > now_) break;
    if (key.second < limit) due.push_back(key);
  }
  for (const auto& key : due) {
    const auto it = queue_.find(key);
    if (it == queue_.end()) continue;  // removed by an earlier call of this pass
    Item item = std::move(it->second);
    // Removed before it runs; a nested pass would otherwise run it a second time.
    queue_.erase(it);
    RunItem(std::move(item), key.first);
  }
}

void ManualEventLoop::WaitForEvents(int maxWaitMs) {
  QueueReadySockets();
  if (!HasDueEvents() && maxWaitMs > 0) {
    // Jumps instead of blocking: at 100 with a timer due at 130, a wait of 50 stops at 130 and
    // fires it, a wait of 20 stops at 120 and fires nothing.
    std::int64_t target = now_ + maxWaitMs;
    if (!queue_.empty()) target = std::min(target, queue_.begin()->first.first);
    now_ = target;
  }
  ProcessPendingEvents();
}

void ManualEventLoop::RunUntilIdle() {
  for (int pass = 0;; ++pass) {
    QueueReadySockets();
    if (!HasDueEvents()) break;
    if (pass >= kMaxIdlePasses) throw ComError(E_FAIL, kSource, "The event loop does not become idle");
    ProcessPendingEvents();
  }
}

// Stops at each due time on the way: from 0 with a 10 ms timer, advancing 25 fires at 10 and 20
// and ends at 25.
void ManualEventLoop::AdvanceTime(std::int64_t ms) {
  if (ms < 0) throw ComError(E_INVALIDARG, kSource, "Time cannot go back");
  const std::int64_t target = now_ + ms;
  RunUntilIdle();
  while (!queue_.empty() && queue_.begin()->first.first <= target) {
    // A callback that sleeps may have moved the clock past this due time, and it must not go back.
    if (queue_.begin()->first.first > now_) now_ = queue_.begin()->first.first;
    RunUntilIdle();
  }
  if (now_ < target) now_ = target;
  RunUntilIdle();
}

// Sleeping runs the callbacks that fall due meanwhile; even 0 or less runs what is due now.
void ManualEventLoop::Sleep(int ms) { AdvanceTime(ms < 0 ? 0 : ms); }

std::uint32_t ManualEventLoop::TickCount() const {
  // Unsigned addition wraps: start 0xFFFFFFF0 plus 32 ms gives 0x10.
  return startTick_ + static_cast<std::uint32_t>(static_cast<std::uint64_t>(now_));
}

}  // namespace qv
