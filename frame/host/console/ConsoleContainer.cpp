/*
 * Sends what is shown to one output stream and keeps the latest of it in lists. User messages, and
 * errors while no error stream is set, go through Write, which drops them when quiet, queues them
 * while held and otherwise writes them at once. The lists are filled before that, so a quiet or
 * held console still records what it was told.
 */
#include "frame/host/console/ConsoleContainer.h"

#include <unistd.h>

#include <iostream>
#include <utility>

#include "frame/host/common/ShownOnlineState.h"
#include "frame/host/console/LatestRecords.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

ConsoleContainer::ConsoleContainer(std::ostream* out) : out_(out ? out : &std::cerr) {}

std::int32_t ConsoleContainer::ThreadId() { return static_cast<std::int32_t>(::gettid()); }

void ConsoleContainer::Print(const std::string& line) {
  KeepLatest(messages_, line);
  Write(line, false);
}

void ConsoleContainer::ReportError(const std::string& line) {
  // An undo's tries meet the same error at each send: it is shown once.
  if (line == lastError_) return;
  // Compared only with the error before it: A, A, B, A is written as A, B, A, and a user message
  // in between does not reset it.
  lastError_ = line;
  if (!errors_) {
    Print(line);
    return;
  }
  KeepLatest(messages_, line);
  // A report of several lines keeps them, indented under the first.
  std::string text = line;
  // Only the stream gets the indented copy; the list above keeps the line ends as they came.
  for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.replace(at, 2, "\n  ");
  *errors_ << text << "\n" << std::flush;
}

void ConsoleContainer::Write(const std::string& line, bool userMessage) {
  if (quiet_) return;
  if (holding_) {
    held_.emplace_back(line, userMessage);
    return;
  }
  *out_ << line << std::endl;
}

void ConsoleContainer::ReleaseHeld(bool withUserMessages) {
  holding_ = false;
  // The queue is emptied before the loop, so a later hold starts with none of these lines.
  for (const auto& [line, userMessage] : std::exchange(held_, {})) {
    if (withUserMessages || !userMessage) *out_ << line << "\n";
  }
  *out_ << std::flush;
}

void ConsoleContainer::ShowObject(const DDObjectPtr& Obj) {
  if (const auto state = ShownOnlineState(Obj)) onlineStates_.push_back(*state);
}

void ConsoleContainer::Record(const std::string& title, const std::string& prompt) {
  KeepLatest(userMessages_, prompt);
  KeepLatest(messages_, title + "|" + prompt);
  ++userMessageCount_;
}

UserMessageAnswer::Answer ConsoleContainer::ShowUserMessage(std::int32_t& DisplayId, MessageKind::Kind,
                                                            const std::string& Title, const std::string& Prompt,
                                                            const std::string&, std::int32_t, const DDVariablePtr&) {
  Record(Title, Prompt);
  Write(Title + ": " + Prompt, true);
  DisplayId = 0;
  return UserMessageAnswer::Confirmed;
}

}  // namespace qv
