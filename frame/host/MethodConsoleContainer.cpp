/*
 * Shows a method's messages as text and turns lines from the answers stream into the results the
 * method waits for. ShowUserMessage takes one of two paths: a message with a delay and no input
 * variable closes by itself in WaitSeconds, which pumps the event loop and looks for a "cancel";
 * the others block on a line, which Enter converts to the variable's type. Both paths read the
 * same stream, so a script's lines must stand in the order of the messages. Each message is
 * recorded in shows_ once, when it ends.
 */
#include "frame/host/MethodConsoleContainer.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <optional>

#include "interfaces/dd/IDDBuiltinLib.h"
#include "interfaces/dd/IDDComponents.h"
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

// Accepts the text only if stod used all of it: "12.5" gives 12.5, but "12.5 mA" stops after 4 of
// 7 characters and is refused. When stod throws, as for "abc", used stays 0 and the text is
// refused too.
std::optional<double> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::size_t used = 0;
  const double value = TryValue([&] { return std::stod(text, &used); }).value_or(0.0);
  if (used != text.size()) return std::nullopt;
  return value;
}
}  // namespace

MethodConsoleContainer::MethodConsoleContainer(std::istream& answers, std::ostream* out)
    : ConsoleContainer(out), answers_(answers), out_(out ? out : &std::cerr) {
  SetQuiet(true);  // the messages are printed here, with their choices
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
    // A zero timeout makes poll return at once, so the caller's event loop keeps turning. A typed
    // line other than "cancel" is used up here and the message stays open.
    if (poll(&input, 1, 0) <= 0 || (input.revents & POLLIN) == 0) return false;
    std::string line;
    return std::getline(answers_, line) && Trim(line) == "cancel";
  }
  // A script cancels a message that closes by itself with a "cancel" line right at that point.
  const auto position = answers_.tellg();
  std::string line;
  if (std::getline(answers_, line) && Trim(line) == "cancel") return true;
  // Reading past the end leaves the stream failed, and seekg does nothing on a failed stream, so
  // the state is cleared first. Going back leaves the line for the next message that wants an
  // answer.
  answers_.clear();
  answers_.seekg(position);
  return false;
}

bool MethodConsoleContainer::WaitSeconds(std::int32_t seconds) {
  auto& loop = EventLoop::Current();
  bool elapsed = false;
  // The callback writes to a local variable, so the timer must be stopped before this method
  // returns.
  const int timer = loop.StartTimer(seconds * 1000, [&elapsed] { elapsed = true; });
  bool cancelled = false;
  while (!elapsed && !cancelled) {
    loop.ProcessPendingEvents();
    // Asked even when the timer has just run out, so a "cancel" found in that last pass still
    // wins.
    cancelled = CancelTyped();
    if (!elapsed && !cancelled) loop.Sleep(kPumpSliceMs);
  }
  loop.StopTimer(timer);
  return !cancelled;
}

// Picks the current language's part of a text through the model's builtins; without a model or
// builtins the text comes back unchanged.
std::string MethodConsoleContainer::Selected(const std::string& text) {
  const auto model = ComponentModel();
  const auto builtins = model ? TryValue([&] { return model->DDBuiltinLib(nullptr, std::string()); }).value_or(nullptr)
                              : nullptr;
  return builtins ? builtins->LangText(text) : text;
}

bool MethodConsoleContainer::Enter(const DDVariablePtr& input, const std::string& answer) {
  // An empty answer accepts the value the variable already has.
  if (answer.empty()) return true;
  const auto& type = input->TypeInfo();
  const std::int32_t code = type ? type->TypeCode() : DDTypeCode::Ascii;
  if (code == DDTypeCode::Enumerated) {
    for (const auto& entry : *type->EnumValues()) {
      const std::string description = Selected(entry->Description());
      // An item matches by its exact text or its number: with 1 standing for "On", both "On" and
      // "1" set 1, while "on" is refused.
      if (description == answer || std::to_string(entry->Value()) == answer) {
        input->SetValue(Variant(entry->Value()));
        return true;
      }
    }
    return false;
  }
  if (code == DDTypeCode::Ascii || code == DDTypeCode::PackedAscii) {
    input->SetValue(Variant(answer));
    return true;
  }
  const auto number = Number(answer);
  if (!number) return false;
  if (code == DDTypeCode::Float) {
    input->SetValue(Variant(static_cast<float>(*number)));
  } else if (code == DDTypeCode::Double) {
    input->SetValue(Variant(*number));
  } else {
    // The remaining types take the whole part only, so 7.9 is stored as 7.
    input->SetValue(Variant(static_cast<std::int32_t>(*number)));
  }
  return true;
}

std::int32_t MethodConsoleContainer::ShowUserMessage(std::int32_t& DisplayId, std::int32_t Icon, const std::string& Title,
                                               const std::string& Prompt, const std::string&, std::int32_t DelayTime,
                                               const DDVariablePtr& InputVar) {
  DisplayId = nextId_++;
  // Title and prompt come language-selected from the builtins.
  const std::string& title = Title;
  const std::string& prompt = Prompt;
  Shown shown{Icon, title, prompt, DelayTime, {}};
  *out_ << "[" << title << "] " << prompt << "\n";
  // Called before any answer is read, so the listener sees an empty answer.
  if (OnShow) OnShow(shown);

  // A delay of -1 waits for the user, and so does a message with an input variable, whatever its
  // delay. Otherwise a delay of 0 is raised to 2 seconds and one of 7 stays 7.
  if (DelayTime != -1 && !InputVar) {
    const bool closedByItself = WaitSeconds(std::max(DelayTime, kShortestDelay));
    if (!closedByItself) shown.answer = "cancel";
    shows_.push_back(shown);
    return closedByItself ? kConfirmed : kCancelled;
  }
  // A choice lists its items only; the branch below also shows the current value, which an empty
  // line keeps.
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
    *out_ << "  value [" << TryValue([&] { return InputVar->Value().ToString(); }).value_or("") << "]\n";
  }
  for (;;) {
    *out_ << "> " << std::flush;
    std::string line;
    // Running out of answers counts as a cancel, so a script that is too short ends the method
    // instead of looping here.
    if (!std::getline(answers_, line)) {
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
    // "ok" is passed on as an empty answer and keeps the value. Only a refused answer goes round
    // the loop again.
    if (Enter(InputVar, answer == "ok" ? std::string() : answer)) {
      shows_.push_back(shown);
      return kConfirmed;
    }
    *out_ << "\"" << answer << "\" does not fit; enter it again or \"cancel\"\n";
  }
}

}  // namespace qv
