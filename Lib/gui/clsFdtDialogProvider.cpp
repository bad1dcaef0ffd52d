/*
 * Turns a user message into an XML document for the frame, and the frame's XML answer back into a
 * button and a value. ShowUserMessage prepares the text, sends errors to the event interface and
 * takes the other kinds through BuildDocument, UserDialog and ReadAnswer in turn. The frame is
 * looked up again at each call through the model provider, so Initialize has to come first for a
 * dialog to appear; without a dialog the answer is Cancelled.
 */
#include "Lib/gui/clsFdtDialogProvider.h"

#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/documents/clsXml.h"
#include "Lib/documents/clsXmlConverter.h"
#include "Lib/documents/xmlTools.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmDialog.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"

QV_REGISTER_CLASS(qv::clsFdtDialogProvider::kProgId, qv::clsFdtDialogProvider::kClsid, qv::clsFdtDialogProvider)

namespace qv {

namespace {

constexpr const char* kSource = "clsFdtDialogProvider";

// The library's own user-dialog template, used when none is deployed.
constexpr const char* kDefaultTemplate =
    "<?xml version=\"1.0\"?>\r\n"
    "<FDT xmlns=\"x-schema:FDTUserDialogSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">\r\n"
    "<FDTUserMessage messageType=\"$(TYPE)\" buttons=\"$(BUTTONS)\" defaultButton=\"$(BUTTON_DEFAULT)\" "
    "title=\"$(TITLE)\">\r\n"
    "$(BODY)\r\n"
    "</FDTUserMessage>\r\n"
    "</FDT>\r\n";

// The search goes on behind the inserted value, so a value that contains its own placeholder is
// not expanded again and the loop ends.
void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

bool IsPassword(const DDVariable& variable) {
  return variable.TypeInfo() && variable.TypeInfo()->TypeCode() == static_cast<std::int32_t>(DDTypeCode::Password);
}

template <class Interface>
std::shared_ptr<Interface> FrameInterface(const IFdtModelProviderPtr& provider) {
  // A missing provider, a failing ParentContainer and a frame without the interface all give null,
  // so callers need only one test.
  const auto container = provider ? TryValue([&] { return provider->ParentContainer(); }).value_or(nullptr) : nullptr;
  return std::dynamic_pointer_cast<Interface>(container);
}

}  // namespace

bool clsFdtDialogProvider::PrivateDialogsEnabled() {
  // Without a provider nothing rules out dialogs of its own, so the answer is true.
  return !modelProvider_ || modelProvider_->PrivateDialogsEnabled();
}

void clsFdtDialogProvider::SetComponentModel(const IDDComponentsPtr& ComponentModel) {
  componentModel_ = ComponentModel;
  // Setting no model also drops the provider; Initialize must be called again before the next
  // dialog.
  if (!ComponentModel) modelProvider_.reset();
}

std::string clsFdtDialogProvider::TemplateText() {
  std::string text = xmlTools::ReadTemplateFile(kTemplateFile);
  return text.empty() ? std::string(kDefaultTemplate) : text;
}

std::string clsFdtDialogProvider::MessageText(const std::string& prompt) const {
  // Every message needs the model, errors included, since the text is prepared before the kind is
  // looked at.
  if (!componentModel_) throw ComError(E_POINTER, kSource, "The dialog provider has no component model.");
  const auto gui = componentModel_->DDGUI();
  std::string text = LangText(prompt, Variant(gui ? gui->LanguageID() : std::string()));
  return FilterCtrlChars(text);
}

std::string clsFdtDialogProvider::BuildDocument(std::int32_t icon, const std::string& title, const std::string& message,
                                                const DDVariablePtr& inputVar) const {
  std::string document = TemplateText();
  const char* type = nullptr;
  const char* buttons = "buttonsOkCancel";
  // Both buttons are offered for each kind handled here, with Cancel as the default; only
  // Information moves the default to OK. A Warning thus gives messageExclamation, buttonsOkCancel
  // and buttonCancel.
  const char* defaultButton = "buttonCancel";
  switch (icon) {
    case MessageKind::Question:
    case MessageKind::Input:
      type = "messageQuestion";
      break;
    case MessageKind::Warning:
      type = "messageExclamation";
      break;
    case MessageKind::Information:
      type = "messageInformation";
      defaultButton = "buttonOk";
      break;
    default:
      break;
  }
  if (type) {
    ReplaceAll(document, "$(TYPE)", type);
    ReplaceAll(document, "$(BUTTONS)", buttons);
    ReplaceAll(document, "$(BUTTON_DEFAULT)", defaultButton);
  }
  ReplaceAll(document, "$(TITLE)", xmlTools::EncodeXmlValue(Variant(title)));
  clsXmlConverter converter;
  std::string body = "<TextLine " + converter.xmlConvertAttribute("fdt:string", Variant(message)) + "/>";
  if (inputVar) body += converter.xmlConvertDtmVariable(inputVar, false, std::string());
  // Filled in last, so that placeholder text inside the message or the variable's value is left
  // alone.
  ReplaceAll(document, "$(BODY)", body);
  return document;
}

UserMessageAnswer::Answer clsFdtDialogProvider::ReadAnswer(const std::string& answer,
                                                           const DDVariablePtr& inputVar) const {
  clsXml xml;
  xml.SetSchemaPath(modelProvider_ ? modelProvider_->SchemaPath() : std::string());
  xml.SetXmlStream(answer);
  // Cancelled stands until the answer proves otherwise: a missing FDTUserMessage, an error while
  // reading it or any button but buttonOk leaves it in place.
  UserMessageAnswer::Answer result = UserMessageAnswer::Cancelled;
  TryStep([&] {
    const auto messages = xml.FindElements("FDTUserMessage");
    const auto message = messages && messages->length() > 0 ? std::dynamic_pointer_cast<XmlElement>(messages->item(0)) : nullptr;
    if (message && message->getAttribute("resultMessage").value_or("") == "buttonOk")
      result = UserMessageAnswer::Confirmed;
  });
  if (!inputVar) return result;
  // The value is read before the button counts: with an input variable, an answer without a value
  // throws even after a cancel.
  const Variant value = clsXmlConverter().xmlGetVariableValue(xml.DomObj()->documentElement());
  if (value.IsNothing()) throw ComError(E_FAIL, kSource, "The frame's answer holds no value (fdt:Variant).");
  // A cancel leaves the variable as it was; so does the mask a password was shown with.
  if (result != UserMessageAnswer::Confirmed) return result;
  // Storing the mask would replace the real password with it; the user still counts as having
  // confirmed.
  if (IsPassword(*inputVar) && value.IsString() && value.AsString() == clsXmlConverter::kPasswordMask) return result;
  inputVar->SetValue(value);
  return result;
}

UserMessageAnswer::Answer clsFdtDialogProvider::ShowUserMessage(std::int32_t&, MessageKind::Kind Icon,
                                                                const std::string& Title, const std::string& Prompt,
                                                                const std::string&, std::int32_t,
                                                                const DDVariablePtr& InputVar) {
  const std::string message = MessageText(Prompt);
  const std::string systemTag = modelProvider_ ? modelProvider_->systemTag() : std::string();
  // An error asks nothing, so it counts as confirmed once delivered. A frame without IDtmEvents
  // throws here, whereas a missing dialog further down is only reported.
  if (Icon == MessageKind::Error) {
    const auto events = FrameInterface<IDtmEvents>(modelProvider_);
    if (!events) throw ComError(E_NOINTERFACE, kSource, "The frame does not take error messages (IDtmEvents).");
    events->OnErrorMessage(systemTag, message);
    return UserMessageAnswer::Confirmed;
  }
  const std::string document = BuildDocument(Icon, Title, message, InputVar);
  const auto dialog = FrameInterface<IDtmDialog>(modelProvider_);
  const auto events = FrameInterface<IDtmEvents>(modelProvider_);
  // The common way out for a frame without IDtmDialog and for a UserDialog call that fails. The
  // report is optional, and an error while sending it does not change the answer.
  const auto reportNoDialog = [&] {
    if (events) TryStep([&] { events->OnErrorMessage(systemTag, kNoDialogMessage); });
    return UserMessageAnswer::Cancelled;
  };
  if (!dialog) return reportNoDialog();
  const auto answer = TryValue([&] { return dialog->UserDialog(systemTag, document); });
  if (!answer) return reportNoDialog();
  return ReadAnswer(*answer, InputVar);
}

}  // namespace qv
