#pragma once
// A command window that records each message it handles as "wParam lParam[ text]".

#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/displaycontrols/ICommandWindow.h"

namespace qv::display::test {

class RecordingCommandWindow : public ICommandWindow {
public:
  std::int64_t HandleMessage(const WindowMessage& message) override {
    messages.push_back(std::to_string(message.wParam) + " " + std::to_string(message.lParam) +
                       (message.text.empty() ? "" : " " + message.text));
    return 0;
  }
  std::vector<std::string> messages;
};

}  // namespace qv::display::test
