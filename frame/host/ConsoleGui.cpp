#include "frame/host/ConsoleGui.h"

#include <iostream>

#include "interfaces/IDDDisplayText.h"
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
  if (!quiet_) *out_ << line << "\n";
}

// "object error: <item>: <the library's text for the code>", in English.
void ConsoleGui::ObjectError(const DDObjectPtr& Obj, std::int32_t ItemIndex) {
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

void ConsoleGui::EvaluationError(const std::string& ErrorMessage) { Print("error: " + ErrorMessage); }

std::int32_t ConsoleGui::ShowUserMessage(std::int32_t& DisplayId, std::int32_t, const std::string& Title,
                                         const std::string& Prompt, const std::string&, std::int32_t,
                                         const DDVariablePtr&) {
  userMessages_.push_back(Prompt);
  messages_.push_back(Title + "|" + Prompt);
  if (!quiet_) *out_ << Title << ": " << Prompt << "\n";
  DisplayId = 0;
  return 0;
}

}  // namespace qv
