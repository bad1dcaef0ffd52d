// CDDBuiltinLib: the user dialogs of a method (messages, waits, choices, value entry) and the
// formatting of their prompts.

#include "Lib/builtins/CDDBuiltinLib.h"
#include "Lib/common/API32Helpers.h"
#include "Lib/common/modDDPrintF.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/automation/Collection.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDLocalValue.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {
constexpr std::int32_t kCancelled = -2;
constexpr std::int32_t kWaiting = 3100;
constexpr std::int32_t kInputTitle = 11006;

std::string CutAtNul(std::string text) {
  const auto nul = text.find('\0');
  if (nul != std::string::npos) text.erase(nul);
  return text;
}

// Sets the entry under key to text: added when missing, its object's value set when it holds one.
void PutPromptValue(Collection& state, const std::string& key, const std::string& text) {
  if (!state.Exists(key)) {
    state.Add(Variant(text), Variant(key));
    return;
  }
  const Variant& entry = state.Item(Variant(key));
  if (const auto holder = entry.As<DDLocalValue>()) holder->SetValue(text);
}

std::vector<std::string> SplitOptions(const std::string& list) {
  std::vector<std::string> options;
  if (list.empty()) return options;
  std::size_t start = 0;
  for (;;) {
    const auto end = list.find(';', start);
    options.push_back(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return options;
}
}  // namespace

std::string CDDBuiltinLib::LangText(const std::string& Text) {
  return CutAtNul(qv::LangText(Text, Variant(Gui()->LanguageID())));
}

void CDDBuiltinLib::AddPromptValues(const Variant& ids) {
  if (!ids.IsArray()) return;
  const auto& array = ids.AsArray();
  for (std::int32_t index = array.LBound(); index <= array.UBound(); ++index) {
    TryStep([&] {
      const std::int32_t id = array[index].ToLong();
      if (id <= 0) return;
      const auto definition = variableIds_->Item(Variant(id)).As<DDDefinition>();
      if (!definition) RaiseVbError(VbErrorCode::ObjectNotSet);
      const auto variable = LookupVariable(definition);
      const std::string display = qv::LangText(GetVariableDisplayString(variable), Variant(Gui()->LanguageID()));
      if (!methodState_) methodState_ = std::make_shared<Collection>();
      const std::string key = std::to_string(index);
      PutPromptValue(*methodState_, key, display);
      PutPromptValue(*methodState_, key + "LABEL", LangText(variable->Label()));
    });
  }
}

std::string CDDBuiltinLib::FormatPrompt(const std::string& text, const Variant& ids) {
  std::string prompt = text;
  if (prompt.size() > 3) {
    const auto nul = prompt.find('\0');
    if (nul != std::string::npos && nul < prompt.size() - 3) prompt.erase(nul);
  }
  AddPromptValues(ids);
  prompt = LangText(prompt);
  const auto values = ids.IsObject() ? ids.As<Collection>() : nullptr;
  const std::string formatted = FormatDDString(prompt, values ? values : methodState_);
  methodState_ = std::make_shared<Collection>();
  return formatted;
}

std::string CDDBuiltinLib::FormatPrompt(const std::string& text, const std::shared_ptr<Collection>& values) {
  return FormatPrompt(text, Variant(values));
}

std::int32_t CDDBuiltinLib::Acknowledge(const std::string& Prompt, const Variant& GlobalVarIds) {
  const std::string title = GetMethodTitle();
  const std::string prompt = FormatPrompt(Prompt, GlobalVarIds);
  const auto result = ShowMessage(MessageKind::Information, title, prompt, -1, nullptr);
  if (result == kCancelled) Abort(false);
  return result;
}

void CDDBuiltinLib::Delay(std::int32_t DelayTime, const std::string& Prompt, const Variant& GlobalVarIds) {
  const std::string text = Prompt.empty() ? GetResourceString(kWaiting) : Prompt;
  const std::string title = GetMethodTitle();
  const std::string prompt = FormatPrompt(text, GlobalVarIds);
  if (ShowMessage(MessageKind::Information, title, prompt, DelayTime, nullptr) == kCancelled) Abort(false);
}

void CDDBuiltinLib::PutMessage(const std::string& message, const Variant& GlobalVarIds) {
  const std::string title = GetMethodTitle();
  const std::string prompt = FormatPrompt(message, GlobalVarIds);
  if (ShowMessage(MessageKind::Information, title, prompt, 2, nullptr) == kCancelled) Abort(false);
}

void CDDBuiltinLib::Display(const std::string& Prompt, const Variant& GlobalVarIds) {
  std::int32_t result = 0;
  const bool shown = TryStep([&] {
    const std::string title = GetMethodTitle();
    const std::string prompt = FormatPrompt(Prompt, GlobalVarIds);
    result = ShowMessage(MessageKind::Information, title, prompt, 1, nullptr);
    if ((result == 0 || result == -5) && GlobalVarIds.IsArray()) {
      const auto& array = GlobalVarIds.AsArray();
      for (std::int32_t index = array.LBound(); index <= array.UBound(); ++index) {
        const std::int32_t id = array[index].ToLong();
        if (id == 0) continue;
        const auto definition = variableIds_->Item(Variant(id)).As<DDDefinition>();
        if (!definition) RaiseVbError(VbErrorCode::ObjectNotSet);
        LookupVariable(definition);
        Database()->SetVariableAvailable(definition, false);
      }
    }
  });
  if (!shown || result == kCancelled) Abort(false);
}

std::int32_t CDDBuiltinLib::SelectFromList(const std::string& Prompt, const Variant& GlobalVarIds,
                                           const std::string& OptionList) {
  const auto options = SplitOptions(LangText(OptionList));
  auto choice = std::make_shared<DDVariable>();
  const auto& type = choice->MutableTypeInfo();
  type->SetTypeCode(DDTypeCode::Enumerated);
  type->SetMaxEnumValue(static_cast<std::int32_t>(options.size()) - 1);
  for (std::size_t position = 0; position < options.size(); ++position) {
    auto entry = std::make_shared<DDEnumValue>();
    entry->SetValue(static_cast<std::int32_t>(position));
    entry->SetDescription(options[position]);
    type->AddEnumValue(static_cast<std::int32_t>(position), entry);
  }
  choice->SetAvailable(true);

  const std::string title = GetMethodTitle();
  const std::string prompt = FormatPrompt(Prompt, GlobalVarIds);
  if (ShowMessage(MessageKind::Question, title, prompt, -1, choice) == kCancelled) {
    Abort(false);
    return 0;
  }
  const Variant& value = choice->Value();
  return value.IsEmpty() ? 0 : value.ToLong();
}

std::int32_t CDDBuiltinLib::GetDevVarValue(const std::string& Prompt, const Variant& GlobalVarIds,
                                           const std::string& DeviceVarName) {
  std::int32_t result = -1;
  const bool done = TryStep([&] {
    const auto variable = LookupVariable(DeviceVarName);
    const std::string title = GetLangResourceString(kInputTitle);
    const std::string prompt = FormatPrompt(Prompt, GlobalVarIds);
    if (ShowMessage(MessageKind::Input, title, prompt, -1, variable) == kCancelled) {
      result = kCancelled;
      return;
    }
    Database()->WriteValue(variable->Definition(), variable->Value());
    result = 0;
  });
  if (!done || result == kCancelled) Abort(false);
  return done ? result : -1;
}

std::int32_t CDDBuiltinLib::GetLocalVarValue(const std::string& Prompt, const Variant& GlobalVarIds,
                                             Variant& LocalVar) {
  auto entry = std::make_shared<DDVariable>();
  const auto& type = entry->MutableTypeInfo();
  const int kind = LocalVar.VarType();
  if (kind == VT_I2 || kind == VT_I4) {
    type->SetTypeCode(DDTypeCode::Integer);
    type->SetSize(4);
    entry->SetValue(Variant(LocalVar.ToLong()));
  } else if (kind == VT_R4 || kind == VT_R8) {
    type->SetTypeCode(DDTypeCode::Double);
    entry->SetValue(Variant(LocalVar.ToDouble()));
  } else {
    type->SetTypeCode(DDTypeCode::Ascii);
    entry->SetValue(Variant(LocalVar.ToString()));
  }
  entry->SetAvailable(true);

  const std::string title = GetLangResourceString(kInputTitle);
  const std::string prompt = FormatPrompt(Prompt, GlobalVarIds);
  const auto result = ShowMessage(MessageKind::Input, title, prompt, -1, entry);
  if (result == kCancelled) {
    Abort(false);
  } else {
    LocalVar = entry->Value();
  }
  return result;
}

}  // namespace qv
