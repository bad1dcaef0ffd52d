/*
 * Runs one pump step per call during a synchronous wait and builds the pump on first use. The
 * filter method starts as the thread's default at construction; it and the watched window reach
 * the pump once, during initialization, so both must be set before the first dispatch. If the pump
 * declines them, later steps go through the event loop instead.
 */
#include "Lib/common/clsEventDispatcher.h"

#include "Lib/common/modEventDispatcher.h"
#include "platform/com/errors/ComError.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/MessagePump.h"

namespace qv {
namespace {

class PlatformMessagePump : public IMessagePumpComponent {
public:
  void PumpOnce() override { pump_.PumpOnce(); }
  std::int32_t LoopLevel() override { return MessagePump::LoopLevel(); }
  bool Initialize(std::int32_t filterMethod, std::intptr_t watchedWindow) override {
    return pump_.Initialize(filterMethod, watchedWindow);
  }

private:
  MessagePump pump_;
};

// Keeps the nesting count right when a pump step raises.
class NestingGuard {
public:
  NestingGuard() { IncDispatchNesting(); }
  ~NestingGuard() { DecDispatchNesting(); }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
};

}  // namespace

std::unique_ptr<IMessagePumpComponent> CreatePlatformMessagePump() { return std::make_unique<PlatformMessagePump>(); }

clsEventDispatcher::clsEventDispatcher() : clsEventDispatcher(PumpFactory(&CreatePlatformMessagePump)) {}

clsEventDispatcher::clsEventDispatcher(PumpFactory factory)
    : factory_(std::move(factory)), filterMethod_(DefaultFilterMethod()) {}

clsEventDispatcher::~clsEventDispatcher() = default;

void clsEventDispatcher::DoInitialize() {
  if (!pump_ && useMsgLoop_) {
    pump_ = factory_ ? factory_() : CreatePlatformMessagePump();
    // Throwing here leaves initialized_ false, so the next DoDispatch tries again.
    if (!pump_) throw ComError(E_FAIL, "clsEventDispatcher", "The message pump could not be created.");
    useMsgLoop_ = pump_->Initialize(filterMethod_, watchedWindow_);
    // Held until the dispatcher is destroyed; a refused filter leaves it unset.
    if (useMsgLoop_ && !waitScope_) waitScope_ = std::make_unique<SyncWaitScope>();
  }
  initialized_ = true;
}

Variant clsEventDispatcher::DoDispatch() {
  if (!initialized_) DoInitialize();
  if (useMsgLoop_) {
    // Counts only steps through the message pump; the event loop's plain pass is not counted as
    // nested.
    NestingGuard nesting;
    pump_->PumpOnce();
  } else {
    EventLoop::Current().ProcessPendingEvents();
  }
  return Variant();
}

}  // namespace qv
