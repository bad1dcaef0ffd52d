/*
 * Routes a user message to one of several places and returns an answer. ShowUserMessage weighs the
 * message kind and what the dialog provider allows, then picks the frame's events, the frame's
 * dialogs, the active control or ShowModalForm, which blocks in a window of its own. Those windows
 * stay in forms_ under a key made from their handle, so that HideUserMessage and QueryClose can
 * close them while the modal loop runs. The dialog provider has to be set before a message is
 * shown; the component model may be absent.
 */
#include "Ctrl/messages/clsModalMessage.h"

#include <QApplication>

#include "Ctrl/paramvalue/CtlText.h"
#include "Ctrl/messages/frmModalMessage.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUIManager.h"
#include "interfaces/gui/IFdtDialogProvider.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"

QV_REGISTER_CLASS(qv::clsModalMessage::kProgId, "{6E0B2C71-4D3A-4F5E-9B1C-2A7D8E9F0B12}", qv::clsModalMessage)

namespace qv {
namespace {

[[noreturn]] void NotImplemented() { throw ComError(E_NOTIMPL, "clsModalMessage", "Not implemented"); }

// The function-local static gives one hook for the whole process. It starts out empty, which is
// why ShowModalForm tests it before the call.
std::function<void(frmModalMessage&)>& WindowHook() {
  static std::function<void(frmModalMessage&)> hook;
  return hook;
}

// A handle of 65537, the first one a window gets, becomes the key H65537.
std::string FormKey(std::int32_t handle) { return std::string(1, 'H').append(std::to_string(handle)); }

}  // namespace

clsModalMessage::clsModalMessage()
    : GuiCtrlProperties("clsModalMessage", {.enabled = Rule::Refused,
                                            .online = Rule::Refused,
                                            .actionType = Rule::Refused,
                                            .synchronousMode = Rule::Refused}) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    throw ComError(E_FAIL, kProgId, "The message control needs an application with windows");
  }
}

clsModalMessage::~clsModalMessage() = default;

void clsModalMessage::SetWindowHook(std::function<void(frmModalMessage&)> hook) { WindowHook() = std::move(hook); }

void clsModalMessage::SetErrorHandler(const IDDErrorHandlerPtr&) { NotImplemented(); }
IDDErrorHandlerPtr clsModalMessage::ErrorHandler() { NotImplemented(); }

// Setting the provider later does not pass on a model that is already there, so a provider that
// needs the model has to be set first.
void clsModalMessage::SetComponentModel(const IDDComponentsPtr& ComponentModel) {
  model_ = ComponentModel;
  if (fdtDialog_) fdtDialog_->SetComponentModel(ComponentModel);
}

IDDComponentsPtr clsModalMessage::ComponentModel() { NotImplemented(); }
void clsModalMessage::SetLanguageID(const std::string& LanguageID) { ctl::SetLanguageID(LanguageID); }
std::string clsModalMessage::LanguageID() { NotImplemented(); }
IDDDebugTracerPtr clsModalMessage::TraceObject() { NotImplemented(); }
void clsModalMessage::ShowObject(const DDObjectPtr&) { NotImplemented(); }
void clsModalMessage::HideObject(const DDObjectPtr&) { NotImplemented(); }
void clsModalMessage::ObjectError(const DDObjectPtr&, std::int32_t) { NotImplemented(); }
void clsModalMessage::ResponseCodeError(const StatusBytes&, const DDCommandRefPtr&) { NotImplemented(); }
void clsModalMessage::EvaluationError(const std::string&) { NotImplemented(); }
Variant clsModalMessage::GetObjectValue(const DDObjectPtr&) { NotImplemented(); }
void clsModalMessage::LifeSignal(LifeSignalKind::Kind, Variant&) { NotImplemented(); }
void clsModalMessage::SetStartMenu(const std::string&) { NotImplemented(); }
void clsModalMessage::CollectRefreshData(const DDDataSetPtr&) { NotImplemented(); }
void clsModalMessage::RefreshAllData() { NotImplemented(); }

UserMessageAnswer::Answer clsModalMessage::ShowUserMessage(std::int32_t& DisplayId, MessageKind::Kind Icon,
                                                           const std::string& Title, const std::string& Prompt,
                                                           const std::string& HelpString, std::int32_t DelayTime,
                                                           const DDVariablePtr& InputVar) {
  const auto provider = std::dynamic_pointer_cast<IFdtDialogProvider>(fdtDialog_);
  IDDDTMGUIPtr gui;
  TryStep([&] { gui = model_ ? model_->DDGUI() : nullptr; });
  // provider is a cast of fdtDialog_, so past this point fdtDialog_ is not null and is called
  // below without another test.
  if (!provider) return UserMessageAnswer::NoDialogProvider;
  std::shared_ptr<IDtmEvents> events;
  std::string systemTag;
  TryStep([&] {
    const auto modelProvider = provider->ModelProvider();
    if (!modelProvider) return;
    systemTag = modelProvider->systemTag();
    events = std::dynamic_pointer_cast<IDtmEvents>(modelProvider->ParentContainer());
  });
  // Errors are handled before private dialogs are considered: the frame gets a notice that brings
  // back no answer, hence the fixed Cancelled. The throw stands outside TryStep so that the caller
  // learns of a frame without IDtmEvents.
  if (Icon == MessageKind::Error) {
    if (!events) throw ComError(E_NOINTERFACE, "clsModalMessage", "The frame takes no error messages");
    events->OnErrorMessage(systemTag, Prompt);
    return UserMessageAnswer::Cancelled;
  }
  if (!provider->PrivateDialogsEnabled()) {
    return fdtDialog_->ShowUserMessage(DisplayId, Icon, Title, Prompt, HelpString, DelayTime, InputVar);
  }
  const auto manager = std::dynamic_pointer_cast<IDDDTMGUIManager>(gui);
  if (const auto active = manager ? manager->ActiveControl() : nullptr) {
    return active->ShowUserMessage(DisplayId, Icon, Title, Prompt, HelpString, DelayTime, InputVar);
  }
  return ShowModalForm(DisplayId, Icon, Title, Prompt, HelpString, DelayTime, InputVar);
}

UserMessageAnswer::Answer clsModalMessage::ShowModalForm(std::int32_t& DisplayId, MessageKind::Kind Icon,
                                                         const std::string& Title, const std::string& Prompt,
                                                         const std::string& HelpString, std::int32_t DelayTime,
                                                         const DDVariablePtr& InputVar) {
  bool acknowledged = false;
  TryStep([&] {
    const auto manager = std::dynamic_pointer_cast<IDDDTMGUIManager>(model_ ? model_->DDGUI() : nullptr);
    acknowledged = manager && manager->InplaceAcknowledge();
  });
  // When the manager acknowledges in place, no window opens and DisplayId keeps the caller's
  // value.
  if (acknowledged) return UserMessageAnswer::Confirmed;
  const auto form = std::make_shared<frmModalMessage>();
  // The id and the list entry must exist before CreateMsgBox, which returns after the window has
  // closed: code running inside its loop needs them to hide the message.
  DisplayId = form->Handle();
  forms_.emplace_back(FormKey(form->Handle()), form);
  form->setWindowTitle(QString::fromStdString(m_DTMTitle + " - " + Title));
  form->Topmost = true;
  if (WindowHook()) WindowHook()(*form);
  form->CreateMsgBox(Icon, Title, Prompt, HelpString, DelayTime, InputVar);
  // form keeps the window alive here even if HideUserMessage has purged it from forms_ meanwhile.
  // A window closed that way still has its initial result and reads as Cancelled.
  return form->MsgBoxResult == UserMessageAnswer::Confirmed ? UserMessageAnswer::Confirmed
                                                            : UserMessageAnswer::Cancelled;
}

// CloseMessage marks the window as unloaded and leaves forms_ alone, so the loop stays valid and
// the entries are erased afterwards. An unknown id closes nothing, yet windows answered earlier
// are still purged.
void clsModalMessage::HideUserMessage(std::int32_t DisplayId) {
  TryStep([&] {
    for (const auto& [key, form] : forms_) {
      if (key == FormKey(DisplayId) && !form->Unloaded) form->CloseMessage();
    }
  });
  PurgeClosedForms();
}

void clsModalMessage::PurgeClosedForms() {
  std::erase_if(forms_, [](const auto& entry) { return entry.second->Unloaded; });
}

// Closing a window ends its modal loop, so a ShowModalForm call still waiting on it returns
// Cancelled.
bool clsModalMessage::QueryClose() {
  for (const auto& [key, form] : forms_) {
    if (!form->Unloaded) form->CloseMessage();
  }
  PurgeClosedForms();
  return false;
}

}  // namespace qv
