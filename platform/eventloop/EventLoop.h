#pragma once
// The single-threaded event loop every asynchronous part of the system runs on: posted calls,
// periodic timers, watched sockets, one pass over what is due, waiting for the next event,
// sleeping and the millisecond tick.

#include <cstdint>
#include <functional>
#include <memory>

namespace qv {

class EventLoop {
public:
  using Callback = std::function<void()>;

  virtual ~EventLoop();

  // Queues a call; it runs later from the loop, never inside Post.
  virtual void Post(Callback call) = 0;

  // Starts a periodic timer; returns its id (> 0). A timer does not fire again while its own
  // callback runs (a nested pump inside the callback skips it). Raises E_INVALIDARG for an
  // interval below 1 ms or an empty callback.
  virtual int StartTimer(int intervalMs, Callback callback) = 0;

  // Stops a timer; harmless for an id that is stopped or unknown. Safe inside the timer's callback.
  virtual void StopTimer(int id) = 0;

  // Runs once what is due now (posted calls and timers); calls posted meanwhile wait for the next pass.
  virtual void ProcessPendingEvents() = 0;

  // Runs once what is due; when nothing is due, first blocks until a posted call, a timer or a
  // watched socket is due, at most maxWaitMs (the manual loop moves its clock to the next due
  // timer instead, at most maxWaitMs on). A reply that arrives ends the wait at once.
  virtual void WaitForEvents(int maxWaitMs) = 0;

  // Calls back from the loop whenever the socket is ready for the direction asked; returns the
  // watch's id (> 0). The callback must read (or write) what is ready, or unwatch the socket.
  enum class SocketDirection { Read, Write };
  virtual int WatchSocket(int fd, SocketDirection direction, Callback callback) = 0;
  // Ends a watch; harmless for an id that is gone. Safe inside the watch's callback.
  virtual void UnwatchSocket(int id) = 0;

  // Sleeps the calling thread.
  virtual void Sleep(int ms) = 0;

  // Millisecond tick count, 32 bits, wrapping.
  virtual std::uint32_t TickCount() const = 0;

  // The process-wide loop; without one set, a Qt loop is created on first use.
  static EventLoop& Current();
  static std::shared_ptr<EventLoop> CurrentShared();
  // Installs a loop (tests install a ManualEventLoop); returns the previous one. nullptr resets.
  static std::shared_ptr<EventLoop> SetCurrent(std::shared_ptr<EventLoop> loop);
};

// Installs a loop as the current one for the lifetime of the scope.
class ScopedCurrentEventLoop {
public:
  explicit ScopedCurrentEventLoop(std::shared_ptr<EventLoop> loop);
  ~ScopedCurrentEventLoop();
  ScopedCurrentEventLoop(const ScopedCurrentEventLoop&) = delete;
  ScopedCurrentEventLoop& operator=(const ScopedCurrentEventLoop&) = delete;

private:
  std::shared_ptr<EventLoop> previous_;
};

}  // namespace qv
