#pragma once
// HostCommandWindow: the command window the layout host hands its controls; it passes each message
// to the host while the host lives and answers 0 afterwards.

#include <functional>

#include "interfaces/displaycontrols/ICommandWindow.h"

namespace qv::display {

class HostCommandWindow : public ICommandWindow {
public:
  using Handler = std::function<std::int64_t(const WindowMessage&)>;
  explicit HostCommandWindow(Handler handler) : handler_(std::move(handler)) {}
  std::int64_t HandleMessage(const WindowMessage& message) override { return handler_ ? handler_(message) : 0; }
  void Detach() { handler_ = nullptr; }

private:
  Handler handler_;
};

}  // namespace qv::display
