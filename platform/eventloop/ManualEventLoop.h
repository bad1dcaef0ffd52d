#pragma once
// Event loop with a virtual clock, for tests: nothing happens until the test advances time or
// processes events, and everything runs in a fixed order (due time, then order of scheduling).

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/eventloop/EventLoop.h"

namespace qv {

class ManualEventLoop : public EventLoop {
public:
  explicit ManualEventLoop(std::uint32_t startTick = 0);

  void Post(Callback call) override;
  int StartTimer(int intervalMs, Callback callback) override;
  void StopTimer(int id) override;
  void ProcessPendingEvents() override;
  // Runs what is due now; when nothing is, moves the clock to the next due timer (at most
  // maxWaitMs on) and runs what is due there. Watched sockets are polled, never waited for.
  void WaitForEvents(int maxWaitMs) override;
  int WatchSocket(int fd, SocketDirection direction, Callback callback) override;
  void UnwatchSocket(int id) override;
  // Advances the virtual clock by ms, firing what falls due on the way (as AdvanceTime).
  void Sleep(int ms) override;
  std::uint32_t TickCount() const override;

  // Moves the virtual clock forward by ms, stopping at each due time to run what is due there.
  void AdvanceTime(std::int64_t ms);
  // Runs passes until nothing is due at the present virtual time (ready sockets included). Raises E_FAIL when the loop
  // does not become idle (a call that keeps posting itself).
  void RunUntilIdle();

  // Virtual milliseconds since construction.
  std::int64_t Now() const { return now_; }
  // Number of posted calls and timer firings waiting (including those not yet due).
  std::size_t PendingCount() const { return queue_.size(); }
  // Number of running timers.
  std::size_t TimerCount() const { return timers_.size(); }
  // True when something is due at the present virtual time.
  bool HasDueEvents() const;

private:
  using Key = std::pair<std::int64_t, std::uint64_t>;  // due time, scheduling order
  struct Item {
    int timerId = 0;  // 0: a posted call
    Callback call;
  };
  struct Timer {
    std::int64_t interval = 0;
    std::shared_ptr<Callback> callback;
    bool firing = false;
    bool queued = false;
    Key key{};
  };

  struct SocketWatch {
    int fd = -1;
    SocketDirection direction = SocketDirection::Read;
    std::shared_ptr<Callback> callback;
    bool queued = false;
  };

  void Schedule(int timerId, std::int64_t due);
  // Queues a call, due now, for every watched socket that is ready and not yet queued.
  void QueueReadySockets();
  void RunItem(Item item, std::int64_t due);

  std::uint32_t startTick_;
  std::int64_t now_ = 0;
  std::uint64_t nextSeq_ = 0;
  int nextTimerId_ = 0;
  std::map<Key, Item> queue_;
  std::unordered_map<int, Timer> timers_;
  std::map<int, SocketWatch> sockets_;
  int nextSocketId_ = 0;
};

}  // namespace qv
