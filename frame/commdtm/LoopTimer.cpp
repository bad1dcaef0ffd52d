/*
 * Makes one call from a loop timer: the callback stops its own timer, through an id shared with
 * it, before it runs the call.
 */
#include "frame/commdtm/LoopTimer.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/eventloop/EventLoop.h"

namespace qv {

int StartOneShotTimer(EventLoop& loop, int delayMs, std::function<void()> call) {
  auto id = std::make_shared<int>(0);
  EventLoop* target = &loop;
  *id = loop.StartTimer(std::max(delayMs, 1), [target, id, call = std::move(call)] {
    auto run = call;  // the timer's callback goes away with StopTimer
    target->StopTimer(*id);
    run();
  });
  return *id;
}

}  // namespace qv
