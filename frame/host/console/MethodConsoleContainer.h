#pragma once
// The console container for running device methods from the frame host: the user messages of a
// method, routed to it by the model's GUI manager, shown on the console and answered from a
// stream (the terminal, or a file of answers, one a line).
// A message that waits for the user reads one answer: an empty line or "ok" confirms, "cancel"
// cancels; a choice takes the option's number (from 0) or its text; a value entry takes the new
// value as the prompt shows it (a number in engineering units; an empty line keeps the shown one)
// and asks again, with the reason, for one the variable cannot hold. A message with a delay closes by itself after its
// time on the event loop; it reads an answer only when that answer is "cancel" (typed on the
// terminal while it is shown, or the next line of a script), which cancels it. When the answers run out, a waiting
// message counts as cancelled, so that a script never hangs. Every message is recorded.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "frame/host/console/ConsoleContainer.h"

namespace qv {

class MethodConsoleContainer : public ConsoleContainer {
public:
  struct Shown {
    std::int32_t icon = 0;
    std::string title;
    std::string prompt;
    std::int32_t delay = 0;
    std::string answer;  // what was read; "" for a message that closed by itself
  };

  // answers: where the answers come from; out: where messages go (stderr when nullptr); errors:
  // where the library's error reports go (stderr when nullptr).
  MethodConsoleContainer(std::istream& answers, std::ostream* out = nullptr, std::ostream* errors = nullptr);

  std::int32_t ShowUserMessage(std::int32_t& DisplayId, std::int32_t Icon, const std::string& Title,
                               const std::string& Prompt, const std::string& HelpString, std::int32_t DelayTime,
                               const DDVariablePtr& InputVar) override;
  void HideUserMessage(std::int32_t DisplayId) override;

  const std::vector<Shown>& Shows() const { return shows_; }
  // Whether the user (or the end of the answers, or Ctrl-C) cancelled a message.
  bool Cancelled() const;
  // The number of Ctrl-C presses so far: each answers the open or the next message with cancel.
  std::function<int()> Interrupts;
  // Called with every message as it is shown (tests change the device there).
  std::function<void(const Shown&)> OnShow;
  const std::vector<std::int32_t>& Hidden() const { return hidden_; }
  // The prompts shown, in order.
  std::vector<std::string> Prompts() const;

private:
  // Waits the message's time on the event loop; false when the user cancelled meanwhile.
  bool WaitSeconds(std::int32_t seconds);
  // A text of the device description in the user's language.
  std::string Selected(const std::string& text);
  // A "cancel" answer given while a message that closes by itself is shown.
  bool CancelTyped();
  // Puts the answer into the input variable; empty, or why it does not fit the variable.
  std::string Enter(const DDVariablePtr& input, const std::string& answer);
  // The library's display texts (created on first use).
  IDDDisplayTextPtr Texts();

  std::istream& answers_;
  std::ostream* out_;
  std::vector<Shown> shows_;
  std::vector<std::int32_t> hidden_;
  IDDDisplayTextPtr texts_;
  std::int32_t nextId_ = 1;
  int interruptsAnswered_ = 0;
  // A Ctrl-C not yet answered (counts it answered).
  bool TakeInterrupt();
};

}  // namespace qv
