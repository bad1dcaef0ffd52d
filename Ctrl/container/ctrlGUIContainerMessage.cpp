/*
 * Puts the library's modal message window behind the form interface: the caller runs the message,
 * then reads its answer, and may end it early from outside.
 */
#include "Ctrl/container/ctrlGUIContainerMessage.h"

#include <QPointer>

#include "Ctrl/messages/frmModalMessage.h"

namespace qv {
namespace {

// The library's modal message window, owned by the container while its message is open.
class ContainerModalMessage : public IContainerMessageForm {
public:
  explicit ContainerModalMessage(QWidget* owner) : form_(new frmModalMessage(owner)) {}
  ~ContainerModalMessage() override {
    Unload();
    delete form_.data();
  }

  void CreateMsgBox(std::int32_t icon, const std::string& title, const std::string& prompt, const std::string& helpText,
                    std::int32_t delayTime, const DDVariablePtr& inputVar) override {
    if (form_) form_->CreateMsgBox(icon, title, prompt, helpText, delayTime, inputVar);
  }

  UserMessageAnswer::Answer MsgBoxResult() override {
    return form_ ? form_->MsgBoxResult : UserMessageAnswer::Cancelled;
  }

  void Unload() override {
    if (!form_ || form_->Unloaded) return;
    // Set before the window closes, so the answer is already there when the waiting CreateMsgBox
    // returns.
    form_->MsgBoxResult = UserMessageAnswer::Cancelled;
    form_->CloseMessage();
  }

private:
  // Qt may destroy the window together with its owner. The pointer is then null, the answer counts
  // as cancelled and the destructor deletes nothing.
  QPointer<frmModalMessage> form_;
};

}  // namespace

std::unique_ptr<IContainerMessageForm> NewContainerMessageForm(QWidget* owner) {
  return std::make_unique<ContainerModalMessage>(owner);
}

}  // namespace qv
