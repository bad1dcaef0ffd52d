/*
 * Holds the process-wide event loop in one static slot, which is filled with a Qt loop when it is
 * read empty and swapped by SetCurrent.
 */
#include "platform/eventloop/EventLoop.h"

#include <utility>

#include "platform/eventloop/QtEventLoop.h"

namespace qv {

namespace {
std::shared_ptr<EventLoop>& CurrentSlot() {
  static std::shared_ptr<EventLoop> current;
  return current;
}
}  // namespace

EventLoop::~EventLoop() = default;

// The reference does not own the loop; it is valid only while the slot or another owner keeps it.
EventLoop& EventLoop::Current() { return *CurrentShared(); }

std::shared_ptr<EventLoop> EventLoop::CurrentShared() {
  auto& slot = CurrentSlot();
  if (!slot) slot = std::make_shared<QtEventLoop>();
  return slot;
}

std::shared_ptr<EventLoop> EventLoop::SetCurrent(std::shared_ptr<EventLoop> loop) {
  return std::exchange(CurrentSlot(), std::move(loop));
}

ScopedCurrentEventLoop::ScopedCurrentEventLoop(std::shared_ptr<EventLoop> loop)
    : previous_(EventLoop::SetCurrent(std::move(loop))) {}

ScopedCurrentEventLoop::~ScopedCurrentEventLoop() { EventLoop::SetCurrent(std::move(previous_)); }

}  // namespace qv
