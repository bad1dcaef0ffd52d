#include "frame/host/ConsoleGui.h"

#include <iostream>
#include <utility>

#include "interfaces/IDDDisplayText.h"
#include "interfaces/IDDErrorHandler.h"
#include "platform/com/CreateObject.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/automation/Variant.h"

namespace qv {

namespace {
// Object error n is shown with the text of string resource 1200 + n.
constexpr std::int32_t kObjectErrorResource = 1200;
constexpr const char* kDisplayTextClass = "DtmCoreLib.CDDDisplayText";
}  // namespace

ConsoleGui::ConsoleGui(std::ostream* out) : out_(out ? out : &std::cerr) {}

void ConsoleGui::SetComponentModel(const IDDComponentsPtr& ComponentModel) { componentModel_ = ComponentModel; }

IDDDisplayText& ConsoleGui::Texts() {
  if (!texts_) texts_ = CreateObjectAs<IDDDisplayText>(kDisplayTextClass);
  return *texts_;
}

void ConsoleGui::Print(const std::string& line) {
  messages_.push_back(line);
  Write(line, false);
}

void ConsoleGui::Write(const std::string& line, bool userMessage) {
  if (quiet_) return;
  if (holding_) {
    held_.emplace_back(line, userMessage);
    return;
  }
  *out_ << line << "\n";
}

void ConsoleGui::ReleaseHeld(bool withUserMessages) {
  holding_ = false;
  for (const auto& [line, userMessage] : std::exchange(held_, {})) {
    if (withUserMessages || !userMessage) *out_ << line << "\n";
  }
}

// "object error: <item>: <the library's text for the code>", in English.
void ConsoleGui::ObjectError(const DDObjectPtr& Obj, std::int32_t ItemIndex) {
  if (errorHandler_ && (errorHandler_->ObjectError(Obj, ItemIndex) & 1)) return;
  const auto definition = Obj ? Obj->ObjectDefinition() : nullptr;
  std::string text = TryValue([&] {
                       return Texts().LanguageText(Texts().ResourceString(kObjectErrorResource + ItemIndex), "en");
                     }).value_or(std::string());
  if (text.empty()) text = "error " + std::to_string(ItemIndex);
  Print("object error: " + (definition ? definition->Name() : std::string("?")) + ": " + text);
}

void ConsoleGui::ShowObject(const DDObjectPtr& Obj) {
  const auto definition = Obj ? Obj->ObjectDefinition() : nullptr;
  if (!definition || definition->Name() != "__KVX__DTMOnlineState") return;
  if (const auto variable = Obj->MakeVariable()) {
    if (const auto state = TryValue([&] { return variable->Value().ToLong(); })) onlineStates_.push_back(*state);
  }
}

// The error handler is asked first (the kernel installs a silent one while it tries commands); an
// error it raises leaves the report unhandled.
void ConsoleGui::EvaluationError(const std::string& ErrorMessage) {
  if (errorHandler_ && (TryValue([&] { return errorHandler_->EvaluationError(ErrorMessage); }).value_or(0) & 1)) return;
  Print("error: " + ErrorMessage);
}

std::int32_t ConsoleGui::ShowUserMessage(std::int32_t& DisplayId, std::int32_t, const std::string& Title,
                                         const std::string& Prompt, const std::string&, std::int32_t,
                                         const DDVariablePtr&) {
  userMessages_.push_back(Prompt);
  messages_.push_back(Title + "|" + Prompt);
  Write(Title + ": " + Prompt, true);
  DisplayId = 0;
  return 0;
}

}  // namespace qv
