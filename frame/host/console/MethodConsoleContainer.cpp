#include "frame/host/console/MethodConsoleContainer.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>

#include "frame/host/dataset/EnteredValue.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "frame/host/console/PromptValue.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "platform/com/CreateObject.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {
constexpr std::int32_t kConfirmed = 0;
constexpr std::int32_t kCancelled = -2;
constexpr std::int32_t kIconChoice = 32;
constexpr std::int32_t kShortestDelay = 2;  // seconds; 0 and 1 count as 2
constexpr int kPumpSliceMs = 50;

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool IsList(const DDVariablePtr& input) {
  return input->TypeInfo() && input->TypeInfo()->TypeCode() == DDTypeCode::Enumerated;
}
}  // namespace

MethodConsoleContainer::MethodConsoleContainer(std::istream& answers, std::ostream* out, std::ostream* errors)
    : ConsoleContainer(out), answers_(answers), out_(out ? out : &std::cerr) {
  SetQuiet(true);  // the messages are printed here, with their choices
  SetErrorStream(errors ? errors : &std::cerr);
}

std::vector<std::string> MethodConsoleContainer::Prompts() const {
  std::vector<std::string> prompts;
  for (const auto& shown : shows_) prompts.push_back(shown.prompt);
  return prompts;
}

void MethodConsoleContainer::HideUserMessage(std::int32_t DisplayId) { hidden_.push_back(DisplayId); }

bool MethodConsoleContainer::CancelTyped() {
  if (&answers_ == &std::cin) {
    // The terminal: a line typed while the message is shown; nothing blocks when none is.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0 || (input.revents & POLLIN) == 0) return false;
    std::string line;
    return std::getline(answers_, line) && Trim(line) == "cancel";
  }
  // A script cancels a message that closes by itself with a "cancel" line right at that point.
  const auto position = answers_.tellg();
  std::string line;
  if (std::getline(answers_, line) && Trim(line) == "cancel") return true;
  answers_.clear();
  answers_.seekg(position);
  return false;
}

bool MethodConsoleContainer::WaitSeconds(std::int32_t seconds) {
  auto& loop = EventLoop::Current();
  bool elapsed = false;
  const int timer = loop.StartTimer(seconds * 1000, [&elapsed] { elapsed = true; });
  bool cancelled = false;
  while (!elapsed && !cancelled) {
    loop.ProcessPendingEvents();
    cancelled = TakeInterrupt() || CancelTyped();
    if (!elapsed && !cancelled) loop.Sleep(kPumpSliceMs);
  }
  loop.StopTimer(timer);
  return !cancelled;
}

std::string MethodConsoleContainer::Selected(const std::string& text) {
  const auto model = ComponentModel();
  const auto builtins =
      model ? TryValue([&] { return model->DDBuiltinLib(nullptr, std::string()); }).value_or(nullptr) : nullptr;
  return builtins ? builtins->LangText(text) : text;
}

std::string MethodConsoleContainer::Enter(const DDVariablePtr& input, const std::string& answer) {
  if (answer.empty()) return {};
  const auto& type = input->TypeInfo();
  const std::int32_t code = type ? type->TypeCode() : DDTypeCode::Ascii;
  if (code == DDTypeCode::Enumerated) {
    for (const auto& entry : *type->EnumValues()) {
      const std::string description = Selected(entry->Description());
      if (description == answer || std::to_string(entry->Value()) == answer) {
        input->SetValue(Variant(entry->Value()));
        return {};
      }
    }
    return QuotedInput(answer) + " is none of the choices";
  }
  if (!type) {
    input->SetValue(Variant(answer));
    return {};
  }
  // Numbers in engineering units, texts as the variable stores them; what it cannot hold is refused.
  const auto entry = PromptEnteredValue(input, Texts(), answer);
  if (!entry.reason.empty()) return entry.reason;
  input->SetValue(entry.value);
  return {};
}

IDDDisplayTextPtr MethodConsoleContainer::Texts() {
  if (!texts_) texts_ = CreateObjectAs<IDDDisplayText>("DtmCoreLib.CDDDisplayText");
  return texts_;
}

bool MethodConsoleContainer::TakeInterrupt() {
  const int count = Interrupts ? Interrupts() : 0;
  if (count <= interruptsAnswered_) return false;
  interruptsAnswered_ = count;
  return true;
}

bool MethodConsoleContainer::Cancelled() const {
  return std::any_of(shows_.begin(), shows_.end(), [](const Shown& shown) { return shown.answer == "cancel"; });
}

std::int32_t MethodConsoleContainer::ShowUserMessage(std::int32_t& DisplayId, std::int32_t Icon,
                                                     const std::string& Title, const std::string& Prompt,
                                                     const std::string&, std::int32_t DelayTime,
                                                     const DDVariablePtr& InputVar) {
  DisplayId = nextId_++;
  // Title and prompt come language-selected from the builtins.
  const std::string& title = Title;
  const std::string& prompt = Prompt;
  Shown shown{Icon, title, prompt, DelayTime, {}};
  // Kept as well, so that a failed connect says why in the DTM's words.
  Record(title, prompt);
  *out_ << "[" << title << "] " << prompt << "\n";
  if (OnShow) OnShow(shown);

  if (DelayTime != -1 && !InputVar) {
    const bool closedByItself = WaitSeconds(std::max(DelayTime, kShortestDelay));
    if (!closedByItself) shown.answer = "cancel";
    shows_.push_back(shown);
    return closedByItself ? kConfirmed : kCancelled;
  }
  // What an empty line keeps: the value shown as the current one; a list without it asks again.
  std::string current;
  if (InputVar && Icon == kIconChoice && InputVar->TypeInfo()) {
    for (const auto& entry : *InputVar->TypeInfo()->EnumValues()) {
      *out_ << "  " << entry->Value() << ": " << Selected(entry->Description()) << "\n";
    }
  } else if (InputVar) {
    if (InputVar->TypeInfo() && InputVar->TypeInfo()->TypeCode() == DDTypeCode::Enumerated) {
      for (const auto& entry : *InputVar->TypeInfo()->EnumValues()) {
        *out_ << "  " << entry->Value() << ": " << Selected(entry->Description()) << "\n";
      }
    }
    current = Selected(PromptShownValue(InputVar, Texts()));
    *out_ << "  value [" << current << "]\n";
  }
  for (;;) {
    *out_ << "> " << std::flush;
    std::string line;
    // A Ctrl-C pressed before the message or while it waits for its answer cancels it.
    bool interrupted = TakeInterrupt();
    const bool read = !interrupted && static_cast<bool>(std::getline(answers_, line));
    if (!read && !interrupted) interrupted = TakeInterrupt();
    if (interrupted) {
      // A read the signal broke off: the next message reads on.
      answers_.clear();
      *out_ << "(Ctrl-C: cancelled)\n";
      shown.answer = "cancel";
      shows_.push_back(shown);
      return kCancelled;
    }
    if (!read) {
      *out_ << "(no more answers: cancelled)\n";
      shown.answer = "cancel";
      shows_.push_back(shown);
      return kCancelled;
    }
    const std::string answer = Trim(line);
    shown.answer = answer;
    if (answer == "cancel") {
      shows_.push_back(shown);
      return kCancelled;
    }
    if (!InputVar) {
      shows_.push_back(shown);
      return kConfirmed;
    }
    const bool kept = answer.empty() || answer == "ok";
    if (kept && current.empty() && IsList(InputVar)) {
      *out_ << "no current choice: give an option's number or text, or \"cancel\"\n";
      continue;
    }
    const std::string refused = Enter(InputVar, kept ? std::string() : answer);
    if (refused.empty()) {
      shows_.push_back(shown);
      return kConfirmed;
    }
    *out_ << refused << "; enter it again or \"cancel\"\n";
  }
}

}  // namespace qv
