// The GUI manager's error reports and user messages.

#include "Lib/common/API32Helpers.h"
#include "Lib/common/DDConstants.h"
#include "Lib/common/modDDPrintF.h"
#include "Lib/gui/CDDDTMGUI.h"
#include "Lib/gui/CExtTraceConn.h"
#include "Lib/gui/CGUIObj.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDErrorHandler.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/gui/IGuiCont2.h"
#include "interfaces/gui/MessageKind.h"
#include "interfaces/gui/ObjectErrorKind.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDItem.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr std::int32_t kResponseCodeBase = 1700;
constexpr std::int32_t kDeviceBusyEntry = 1732;
constexpr std::int32_t kUnknownErrorEntry = 1350;
constexpr std::int32_t kCommandErrorTitle = 1400;
constexpr std::int32_t kResponseCodeEntry = 1401;
constexpr std::int32_t kCommunicationErrorEntry = 1100;
constexpr const char* kMaskedValue = "********";

bool Taken(std::int32_t answer) { return (answer & 1) != 0; }

// The entry's trace text; a password's value is masked.
std::string ObjectTraceText(const DDObject& object, std::int32_t level) {
  const auto variable = object.MakeVariable();
  const auto type = variable ? variable->TypeInfo() : nullptr;
  if (!type || type->TypeCode() != static_cast<std::int32_t>(DDTypeCode::Password)) return object.TraceText(level);
  const auto copy = object.GetCopy();
  copy->MakeVariable()->SetValue(Variant(std::string(kMaskedValue)));
  return copy->TraceText(level);
}

}  // namespace

std::string CDDDTMGUI::CallStackText() const {
  const std::string text = StackText();
  return text.empty() ? text : "Call Stack Information:" + text;
}

// A manager whose language is not set yet speaks English (an empty language would select the
// parts of every language).
std::string CDDDTMGUI::Localized(const std::string& text) const {
  return LangText(text, Variant(languageId_.empty() ? std::string("en") : languageId_));
}

std::string CDDDTMGUI::LocalizedEntry(std::int32_t id) const { return Localized(GetResourceString(id)); }

IDDWorkerDBPtr CDDDTMGUI::Database() const { return componentModel_ ? componentModel_->DDWorkerDB() : nullptr; }

std::int32_t CDDDTMGUI::ShowReport(MessageKind::Kind icon, const std::string& title, const std::string& prompt,
                                   const std::string& help) {
  std::int32_t displayId = 0;
  const std::int32_t answer = ShowUserMessage(displayId, icon, title, prompt, help, -1, nullptr);
  HideUserMessage(displayId);
  return answer;
}

void CDDDTMGUI::SetLastResult(std::int32_t answer) {
  if (!componentModel_) return;
  if (const auto wrapper = componentModel_->HARTComm()) wrapper->SetLastResult(answer);
}

std::string CDDDTMGUI::ObjectLabel(const DDObjectPtr& Obj) const {
  const auto definition = Obj ? Obj->ObjectDefinition() : nullptr;
  if (!definition) return {};
  switch (definition->Kind()) {
    case 0:
    case 2:
    case 3:
    case 4:
    case 8:
    case 9: {
      const auto& item = Obj->UntypedObject();
      std::string label = item ? Localized(item->Label()) : std::string();
      if (ShowDDInformation()) label += " (" + definition->Name() + ")";
      return label;
    }
    case 1:
    case 5:
    case 6:
    case 7:
      return definition->Name();
    default:
      return {};
  }
}

void CDDDTMGUI::ObjectError(const DDObjectPtr& Obj, std::int32_t ItemIndex) {
  const bool handled = errorHandler_ && Taken(errorHandler_->ObjectError(Obj, ItemIndex));
  const std::string stackText = CallStackText();
  const auto database = Database();
  const auto variable = Obj ? Obj->MakeVariable() : nullptr;
  const auto definition = Obj ? Obj->ObjectDefinition() : nullptr;
  const std::string entry = GetResourceString(ObjectErrorTextId(ItemIndex));
  if (variable) {
    if (ItemIndex != ObjectErrorKind::NotValid && variable->ErrorCode() == 0 && !variable->IsLocal()) {
      variable->SetErrorCode(ItemIndex);
      variable->SetErrorText(entry);
    }
    if (database) database->SetVariableError(definition, variable->ErrorCode(), variable->ErrorText());
  }

  std::string message = ObjectLabel(Obj) + ":" + kCrLf + Localized(entry);
  if (ItemIndex == ObjectErrorKind::CyclicVariable || ItemIndex == ObjectErrorKind::CyclicCommand) message = entry;
  const auto trace = [&] {
    const std::string objectText = Obj ? ObjectTraceText(*Obj, externalTracer_->GetTraceInfoLevel()) : std::string();
    externalTracer_->TraceObjectError(database, std::string("Object Error: ") + message + kCrLf + kCrLf + objectText +
                                                    kCrLf + stackText);
  };
  bool show = false;
  switch (ItemIndex) {
    case ObjectErrorKind::CyclicCommand:
    case ObjectErrorKind::CyclicVariable:
      trace();
      if (!handled) throw ComError(E_UNEXPECTED, kProgId, message);
      return;
    case ObjectErrorKind::NotReadable:
      trace();
      if (variable) {
        if (database) database->SetVariableAvailable(definition, true);
        variable->SetAvailable(true);
      }
      return;
    case ObjectErrorKind::NotValid:
      trace();
      if (variable) {
        variable->SetErrorCode(0);
        variable->SetErrorText(std::string());
        if (database) database->SetVariableError(definition, 0, std::string());
      }
      return;
    case ObjectErrorKind::NotWritableToDevice:
    case ObjectErrorKind::CannotBeWritten:
      if (variable) variable->SetToBeWritten(false);
      trace();
      show = true;
      break;
    case ObjectErrorKind::NotValidSilent:
    case ObjectErrorKind::MethodNotValid:
      trace();
      return;
    default:
      trace();
      show = true;
      break;
  }
  if (!show || handled) return;
  std::int32_t displayId = 0;
  const std::int32_t answer =
      ShowUserMessage(displayId, MessageKind::Error, GetResourceString(ObjectErrorTextId(ObjectErrorKind::Title)),
                      message, stackText, -1, nullptr);
  if (ItemIndex == ObjectErrorKind::NoCommunication) SetLastResult(answer);
  if (displayId > 0) HideUserMessage(displayId);
}

void CDDDTMGUI::ResponseCodeError(const StatusBytes& Status, const DDCommandRefPtr& Trans) {
  AnswerResponseCode(Status, Trans);
}

std::optional<std::int32_t> CDDDTMGUI::AnswerResponseCode(const StatusBytes& Status, const DDCommandRefPtr& Trans) {
  bool handled = false;
  if (errorHandler_) {
    handled = Taken(TryValue([&] { return errorHandler_->ResponseCodeError(Status, Trans); }).value_or(0));
  }
  const std::string stackText = CallStackText();
  const std::string title = LocalizedEntry(kCommandErrorTitle);
  const std::string c = Trans && Trans->Command() ? std::to_string(Trans->Command()->Number()) : std::string("0");
  const std::string t = Trans ? std::to_string(Trans->Transaction()) : std::string("0");
  const std::int32_t responseCode = Status[0];
  const std::int32_t commStatus = Status[1];

  std::string prompt;
  std::string help = stackText;
  std::int32_t icon = 0;
  if (responseCode != 0) {
    const std::string r = std::to_string(responseCode);
    prompt = ShowDDInformation() ? "Command " + c + ", Transaction " + t + kCrLf + LocalizedEntry(kResponseCodeEntry) +
                                       ": " + r + kCrLf
                                 : "Command " + c + "(" + t + "): " + kCrLf;
    if (const auto code = Trans ? Trans->ListedResponseCode(responseCode) : nullptr) {
      prompt += Localized(code->Description());
      help = Localized(code->Help()) + kCrLf + kCrLf + stackText;
      const std::int32_t type = code->Type();
      icon = (type == 1 || type == 2) ? MessageKind::Information : (type == 0 ? 0 : MessageKind::Error);
    } else {
      std::string text = GetResourceString((responseCode & 32) != 0 ? kDeviceBusyEntry : kResponseCodeBase + responseCode);
      if (text.empty()) text = GetResourceString(kUnknownErrorEntry);
      prompt += Localized(text);
      icon = MessageKind::Error;
    }
  } else if (commStatus != 0) {
    const std::string s = std::to_string(commStatus);
    prompt = (showDDInformation_ ? "Command " + c + ", Transaction " + t : "Command " + c + "(" + t + ")") + kCrLf +
             LocalizedEntry(kCommunicationErrorEntry) + ": " + s;
    icon = MessageKind::Error;
  }

  std::optional<std::int32_t> answer;
  if (responseCode != 0 || commStatus != 0) {
    const std::string transText = Trans ? Trans->TraceText(externalTracer_->GetTraceInfoLevel()) : std::string();
    externalTracer_->TraceResponseCodeError(Database(), "Response Code Error: " + prompt + kCrLf + transText + kCrLf +
                                                            stackText);
    if (!handled && icon != 0) answer = ShowReport(static_cast<MessageKind::Kind>(icon), title, prompt, help);
  }
  if (!handled) SetLastResult(answer.value_or(0));
  return answer;
}

void CDDDTMGUI::EvaluationError(const std::string& ErrorMessage) {
  bool handled = false;
  if (errorHandler_) {
    handled = Taken(TryValue([&] { return errorHandler_->EvaluationError(ErrorMessage); }).value_or(0));
  }
  const std::string stackText = CallStackText();
  externalTracer_->TraceEvaluationError(Database(), "DD - Evaluation Error: " + ErrorMessage + kCrLf + stackText);
  if (!handled) ShowReport(MessageKind::Error, "DD - Evaluation Error", ErrorMessage, stackText);
}

UserMessageAnswer::Answer CDDDTMGUI::ShowUserMessage(std::int32_t& DisplayId, MessageKind::Kind Icon,
                                                     const std::string& Title, const std::string& Prompt,
                                                     const std::string& HelpString, std::int32_t DelayTime,
                                                     const DDVariablePtr& InputVar) {
  UserMessageAnswer::Answer result = UserMessageAnswer::Confirmed;
  const auto askLocalized = [&](const IDDDTMGUIPtr& target) {
    return target->ShowUserMessage(DisplayId, Icon, Localized(Title), Localized(Prompt), Localized(HelpString),
                                   DelayTime, InputVar);
  };
  try {
    if (MessageControlAtHand()) {
      if (DisplayId == -1 && activeControl_ && privateDialogsEnabled_) {
        const auto answer = TryValue([&] {
          return activeControl_->ShowUserMessage(DisplayId, Icon, Title, Prompt, HelpString, DelayTime, InputVar);
        });
        result = answer ? *answer : askLocalized(messageControl_);
      } else {
        result = askLocalized(messageControl_);
      }
    } else if (activeControl_) {
      result = activeControl_->ShowUserMessage(DisplayId, Icon, Title, Prompt, HelpString, DelayTime, InputVar);
    } else {
      // One object asks the user: the first container, else the first registered object; with
      // none registered nothing is shown, which counts as cancelled.
      IDDDTMGUIPtr target;
      for (const auto& registration : controls_) {
        if (registration->IsContainer()) {
          target = registration->GuiControl();
          break;
        }
      }
      if (!target && !controls_.empty()) target = controls_.front()->GuiControl();
      result = target ? askLocalized(target) : UserMessageAnswer::Cancelled;
      // An error notice asks nothing: every other registered object learns of it too, so that an
      // object that answers nothing (the job handler) does not keep it from the others.
      if (Icon == MessageKind::Error) {
        const auto registrations = controls_;
        for (const auto& registration : registrations) {
          const auto control = registration->GuiControl();
          if (!control || control == target) continue;
          Guarded("IDDDTMGUI_ShowUserMessage: Control forces an error", [&] { askLocalized(control); });
        }
      }
    }
  } catch (const ComError& error) {
    TraceError("IDDDTMGUI_ShowUserMessage forced an error: ", error);
  }
  return result;
}

void CDDDTMGUI::HideUserMessage(std::int32_t DisplayId) {
  if (messageControl_ && DisplayId != -1) messageControl_->HideUserMessage(DisplayId);
  const auto registrations = controls_;
  for (const auto& registration : registrations) {
    if (const auto control = registration->GuiControl()) {
      Guarded("IDDDTMGUI_HideUserMessage: Control forces an error", [&] { control->HideUserMessage(DisplayId); });
    }
  }
}

}  // namespace qv
