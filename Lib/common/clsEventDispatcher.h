#pragma once
// One synchronous wait's message pump: each DoDispatch runs one pump step, so that timers, signals
// and incoming calls keep running (nested) while a transaction waits. A pump that refuses its
// filter makes the dispatcher use the event loop's plain pass for the rest of its life. While it
// pumps through the message pump, the dispatcher counts as a message loop (GetMessageLoopLevel).

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class SyncWaitScope;

// The message pump as the dispatcher uses it.
class IMessagePumpComponent {
public:
  virtual ~IMessagePumpComponent() = default;
  virtual void PumpOnce() = 0;
  virtual std::int32_t LoopLevel() = 0;
  virtual bool Initialize(std::int32_t filterMethod, std::intptr_t watchedWindow) = 0;
};

class clsEventDispatcher : public Object {
public:
  using PumpFactory = std::function<std::unique_ptr<IMessagePumpComponent>()>;

  // Pumps through the platform's message pump on the current event loop.
  clsEventDispatcher();
  // Pumps through the components the factory makes (tests).
  explicit clsEventDispatcher(PumpFactory factory);
  ~clsEventDispatcher() override;
  clsEventDispatcher(const clsEventDispatcher&) = delete;
  clsEventDispatcher& operator=(const clsEventDispatcher&) = delete;

  // Prepares the pump; may be called more than once.
  void DoInitialize();
  // One pump step; returns Empty.
  Variant DoDispatch();

  bool UseMsgLoop() const { return useMsgLoop_; }
  std::int32_t FilterMethod() const { return filterMethod_; }
  void SetFilterMethod(std::int32_t method) { filterMethod_ = method; }
  std::intptr_t WatchedWindow() const { return watchedWindow_; }
  void SetWatchedWindow(std::intptr_t window) { watchedWindow_ = window; }

private:
  PumpFactory factory_;
  bool useMsgLoop_ = true;
  std::int32_t filterMethod_;
  std::intptr_t watchedWindow_ = 0;
  std::unique_ptr<IMessagePumpComponent> pump_;
  std::unique_ptr<SyncWaitScope> waitScope_;
  bool initialized_ = false;
};

// The platform's message pump on the current event loop.
std::unique_ptr<IMessagePumpComponent> CreatePlatformMessagePump();

}  // namespace qv
