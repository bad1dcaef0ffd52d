#pragma once
// ICommandWindow: the host's command-handler window as the layout-driven controls reach it. A sent
// message is handled at once (SendMessage); a posted one is queued on the event loop with its own
// copy of the text it carries and dropped when the window is gone by then (PostMessage).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"
#include "platform/eventloop/EventLoop.h"

namespace qv::display {

inline constexpr std::uint32_t WM_COMMAND = 0x0111;
inline constexpr std::uint32_t WM_SIZE = 0x0005;

struct WindowMessage {
  std::uint32_t message = 0;
  std::int64_t wParam = 0;
  std::int64_t lParam = 0;
  // The text a message points to with its lParam (WM_COMMAND of a menu or tool bar action).
  std::string text;
};

class ICommandWindow : public virtual Object {
public:
  virtual std::int64_t HandleMessage(const WindowMessage& message) = 0;
};

// SendMessage: the window's result, 0 when the object is no command window.
inline std::int64_t SendWindowMessage(const ObjectPtr& window, const WindowMessage& message) {
  auto target = std::dynamic_pointer_cast<ICommandWindow>(window);
  return target ? target->HandleMessage(message) : 0;
}

// PostMessage: false when the object is no command window.
inline bool PostWindowMessage(const ObjectPtr& window, WindowMessage message) {
  std::weak_ptr<ICommandWindow> target = std::dynamic_pointer_cast<ICommandWindow>(window);
  if (target.expired()) return false;
  EventLoop::Current().Post([target, message = std::move(message)] {
    if (auto alive = target.lock()) alive->HandleMessage(message);
  });
  return true;
}

}  // namespace qv::display
