#pragma once
// The GUI container's modal user message: a window that shows one message and returns when it
// closes (0 confirmed or the countdown elapsed, -2 cancelled), processing events meanwhile. The
// library's modal message form may be installed in its place.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "interfaces/FieldTypesFwd.h"

class QWidget;

namespace qv {

class IContainerMessageForm {
public:
  virtual ~IContainerMessageForm() = default;
  // Shows the message and returns when it closes.
  virtual void CreateMsgBox(std::int32_t icon, const std::string& title, const std::string& prompt,
                            const std::string& helpText, std::int32_t delayTime, const DDVariablePtr& inputVar) = 0;
  virtual std::int32_t MsgBoxResult() = 0;
  // Closes the message from outside.
  virtual void Unload() = 0;
};

using ContainerMessageFormFactory = std::function<std::unique_ptr<IContainerMessageForm>(QWidget* owner)>;

// A message box with OK (and Cancel for questions and entries) and an optional countdown.
std::unique_ptr<IContainerMessageForm> NewContainerMessageBox(QWidget* owner);

}  // namespace qv
