/*
 * Defers signals and repeats a timer through an event loop, passing both to a handler and to a
 * weakly held listener. The pump owns its State through a shared pointer, and what it hands to the
 * loop holds that State only weakly. A callback that comes after the pump's end therefore finds
 * nothing to lock and does nothing.
 */
#include "platform/eventloop/UiAsyncPump.h"

#include <cstdio>
#include <exception>

#include "platform/automation/Variant.h"
#include "platform/com/errors/Boundary.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/IUiAsyncPumpEvents.h"

namespace qv {

namespace {
constexpr const char* kSource = "UiAsyncPump";

// An error that escapes a handler goes back to the raiser, which ignores it (as an event sink's
// failure does not concern its source); it must not unwind through the loop.
template <typename Call>
void RaiseGuarded(const char* event, Call&& call) {
  if (const auto swallowed = CatchAtBoundary(std::forward<Call>(call))) {
    std::fprintf(stderr, "UiAsyncPump: %s handler raised: %s\n", event, swallowed->c_str());
  }
}
}  // namespace

// Kept apart from the pump so that a running callback, which locks it, can finish even when a
// handler destroys the pump.
struct UiAsyncPump::State {
  EventLoop* loop = nullptr;
  int timerId = 0;
  int interval = 0;
  int pendingSignals = 0;
  SignalHandler onSignal;
  TimerHandler onTimer;
  std::weak_ptr<IUiAsyncPumpEvents> listener;

  void RaiseSignal(const Variant& value) {
    // Copies: a handler may replace the listeners or destroy the pump while it runs.
    const auto handler = onSignal;
    // The lock also keeps the listener alive until its call returns, should the handler release
    // its last owner.
    const auto sink = listener.lock();
    if (handler) RaiseGuarded("SignalEvent", [&] { handler(value); });
    if (sink) RaiseGuarded("SignalEvent", [&] { sink->SignalEvent(value); });
  }

  void RaiseTimer() {
    const auto handler = onTimer;
    const auto sink = listener.lock();
    if (handler) RaiseGuarded("TimerEvent", [&] { handler(); });
    if (sink) RaiseGuarded("TimerEvent", [&] { sink->TimerEvent(); });
  }
};

UiAsyncPump::UiAsyncPump(EventLoop* loop) : state_(std::make_shared<State>()) {
  state_->loop = loop ? loop : &EventLoop::Current();
}

UiAsyncPump::~UiAsyncPump() {
  // Without this stop the loop would go on firing a timer whose callback finds no State. An
  // exception must not leave the destructor.
  TryStep([&] { StopTimer(); });
}

void UiAsyncPump::Signal(const Variant& value) {
  std::weak_ptr<State> weak = state_;
  state_->loop->Post([weak, value]() {
    const auto state = weak.lock();
    if (!state) return;  // the pump is gone
    // Counted down before raising, so a handler that asks PendingSignals does not see its own
    // signal.
    --state->pendingSignals;
    state->RaiseSignal(value);
  });
  // Reached only when Post has returned, so a Post that throws leaves the count unchanged.
  ++state_->pendingSignals;
}

void UiAsyncPump::StartTimer(int intervalMs) {
  if (intervalMs < 1) throw ComError(E_INVALIDARG, kSource, "Timer interval must be at least 1 ms");
  if (state_->timerId != 0) {
    if (state_->interval == intervalMs) return;
    // Clears the id and interval first; if the new start then throws, the pump reads as stopped.
    StopTimer();
  }
  std::weak_ptr<State> weak = state_;
  state_->timerId = state_->loop->StartTimer(intervalMs, [weak]() {
    if (const auto state = weak.lock()) state->RaiseTimer();
  });
  state_->interval = intervalMs;
}

void UiAsyncPump::StopTimer() {
  if (state_->timerId == 0) return;
  const int id = state_->timerId;
  // Cleared before the loop is called, so the pump already reads as stopped whatever that call
  // does.
  state_->timerId = 0;
  state_->interval = 0;
  state_->loop->StopTimer(id);
}

bool UiAsyncPump::TimerRunning() const { return state_->timerId != 0; }

int UiAsyncPump::TimerInterval() const { return state_->interval; }

void UiAsyncPump::SetSignalHandler(SignalHandler handler) { state_->onSignal = std::move(handler); }

void UiAsyncPump::SetTimerHandler(TimerHandler handler) { state_->onTimer = std::move(handler); }

void UiAsyncPump::SetListener(std::weak_ptr<IUiAsyncPumpEvents> listener) { state_->listener = std::move(listener); }

void UiAsyncPump::ClearListeners() {
  state_->onSignal = nullptr;
  state_->onTimer = nullptr;
  state_->listener.reset();
}

int UiAsyncPump::PendingSignals() const { return state_->pendingSignals; }

}  // namespace qv
