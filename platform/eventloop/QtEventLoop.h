#pragma once
// The programs' event loop: Qt's event loop of the thread that creates it (needs a
// QCoreApplication or QApplication for timers and posted calls to be delivered).

#include <memory>

#include "platform/eventloop/EventLoop.h"

namespace qv {

class QtEventLoop : public EventLoop {
public:
  QtEventLoop();
  ~QtEventLoop() override;

  void Post(Callback call) override;
  int StartTimer(int intervalMs, Callback callback) override;
  void StopTimer(int id) override;
  void ProcessPendingEvents() override;
  void WaitForEvents(int maxWaitMs) override;
  int WatchSocket(int fd, SocketDirection direction, Callback callback) override;
  void UnwatchSocket(int id) override;
  void Sleep(int ms) override;
  std::uint32_t TickCount() const override;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv
