#pragma once
// The GUI container's modal user message: a window that shows one message and returns when it
// closes (0 confirmed or the countdown elapsed, -2 cancelled), processing events meanwhile. The
// container shows its messages in the library's modal message window (frmModalMessage); a test may
// install another form.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/gui/UserMessageAnswer.h"

class QWidget;

namespace qv {

class IContainerMessageForm {
public:
  virtual ~IContainerMessageForm() = default;
  // Shows the message and returns when it closes.
  virtual void CreateMsgBox(std::int32_t icon, const std::string& title, const std::string& prompt,
                            const std::string& helpText, std::int32_t delayTime, const DDVariablePtr& inputVar) = 0;
  virtual UserMessageAnswer::Answer MsgBoxResult() = 0;
  // Closes the message from outside.
  virtual void Unload() = 0;
};

using ContainerMessageFormFactory = std::function<std::unique_ptr<IContainerMessageForm>(QWidget* owner)>;

// The library's modal message window (its message box, countdown and value entry).
std::unique_ptr<IContainerMessageForm> NewContainerMessageForm(QWidget* owner);

}  // namespace qv
