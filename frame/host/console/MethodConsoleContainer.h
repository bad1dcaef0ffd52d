#pragma once
// The console container for running device methods from the frame host: the user messages of a
// method, routed to it by the model's GUI manager, shown on the console and answered from a
// stream (the terminal, or a file of answers, one a line).
// Each prompt reads one answer a line and takes:
// - a message: an empty line or "ok" goes on, "cancel" or "abort" cancels (the method ends through
//   its abort path); any other text is refused with the reason and asked again;
// - a list: an option's number or text (in any case; an option named "Abort" wins over the word),
//   "cancel" or "abort" cancels, an empty line or "ok" keeps the choice shown as current and is
//   asked again where none is shown (a method's own question); any other text is asked again;
// - a value: the new value as the prompt shows it (a number in engineering units, a text as the
//   variable stores it, "abort" included), an empty line or "ok" keeps the shown one, "cancel"
//   cancels; one the variable cannot hold is asked again with the reason. A variable of a list
//   type (an enumeration, an index into an array) lists its choices and is answered as a list; a
//   current value outside them is shown as it is and kept by an empty line.
// A message with a delay closes by itself after its time on the event loop; it takes no line, so
// that a line typed or scripted meanwhile stays for the next prompt. Shown again right after
// itself, it takes a "cancel" or "abort" that came during its last showing, which cancels it.
// A wait that only a cancel ends (one the method marks so, or one shown again right after itself
// for longer than kEndlessWaitMs) counts as cancelled once the answers have run out, and shown
// again it takes every line that came during its last showing, dropping the others as stray (each
// a refused answer).
// When the answers run out, a message that waits for an answer counts as cancelled, so that a
// script never hangs; after a Ctrl-C has cancelled one, every later one (the abort methods') is
// shown and counts as cancelled without waiting; a line longer than the reader's bound and, but
// on a terminal, a run of refused answers end the answers. The console's words ("ok", "cancel",
// "abort") are read in any case at every prompt. The latest messages are recorded.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "frame/host/console/AnswerReader.h"
#include "frame/host/console/ConsoleContainer.h"

namespace qv {

class MethodConsoleContainer : public ConsoleContainer {
public:
  struct Shown {
    std::int32_t icon = 0;
    std::string title;
    std::string prompt;
    std::int32_t delay = 0;
    std::string answer;       // what was read; "" for a message that closed by itself
    bool unanswered = false;  // cancelled by Ctrl-C or the end of the answers, not by a typed word
  };
  // After this many refused answers in a row from a script, the answers end.
  static constexpr int kMostRefusalsInRow = 5;
  // A message that closes by itself, shown again right after itself for this long, is a wait that
  // only a cancel ends (milliseconds; the device's own waits and retries are shorter).
  static constexpr std::uint32_t kEndlessWaitMs = 120000;

  // answers: where the answers come from; out: where messages go (stderr when nullptr); errors:
  // where the library's error reports go (stderr when nullptr).
  MethodConsoleContainer(std::istream& answers, std::ostream* out = nullptr, std::ostream* errors = nullptr);
  MethodConsoleContainer(std::unique_ptr<AnswerReader> answers, std::ostream* out = nullptr,
                         std::ostream* errors = nullptr);

  UserMessageAnswer::Answer ShowUserMessage(std::int32_t& DisplayId, MessageKind::Kind Icon, const std::string& Title,
                                            const std::string& Prompt, const std::string& HelpString,
                                            std::int32_t DelayTime, const DDVariablePtr& InputVar) override;
  void HideUserMessage(std::int32_t DisplayId) override;

  // The latest messages shown, in order.
  const std::deque<Shown>& Shows() const { return shows_; }
  // How many messages were shown in all.
  std::size_t ShownCount() const { return shownCount_; }
  // Whether the user (or the end of the answers, or Ctrl-C) cancelled a message.
  bool Cancelled() const;
  // Whether a message was cancelled by Ctrl-C or the end of the answers.
  bool CancelledUnanswered() const;
  // Why the answers ended before the source did (a line too long, refusals in a row); empty otherwise.
  const std::string& AnswersEndedBecause() const { return answersEnded_; }
  // The number of Ctrl-C presses so far: each answers the open or the next message with cancel.
  std::function<int()> Interrupts;
  // While no message is open, an undo that sends until the device confirms it hears a Ctrl-C here
  // (the run calls it from its event loop): the first is told how long the undo may still take,
  // the second stops its retries. During an undo that sends once, a second Ctrl-C is heard as the
  // first: its try ends, and the state it may leave is named. That a second Ctrl-C reaches the
  // run at all is the run's to set when the undo's step begins (IUndoRetryRecord's watcher).
  void HearInterruptDuringUndo();
  // Called with every message as it is shown (tests change the device there).
  std::function<void(const Shown&)> OnShow;
  const std::vector<std::int32_t>& Hidden() const { return hidden_; }
  // The prompts of the latest messages shown, in order.
  std::vector<std::string> Prompts() const;

private:
  // An option of a list: its value and its text in the user's language.
  struct Choice {
    std::int32_t value = 0;
    std::string text;
  };
  // What an answer does: ends the prompt (cancelled or not), or is refused with the reason.
  struct Reply {
    bool cancelled = false;
    std::string refused;
  };
  Reply MessageReply(const std::string& answer);
  Reply ListReply(const DDVariablePtr& input, const std::vector<Choice>& choices, const std::string& current,
                  const std::string& answer);
  Reply ValueReply(const DDVariablePtr& input, const std::string& answer);
  // The options of an enumeration, or the elements an index may select; none for other types.
  std::vector<Choice> Choices(const DDVariablePtr& input);
  // The option an answer names by its number, its text, or its text in another case.
  static const Choice* FindChoice(const std::vector<Choice>& choices, const std::string& answer);
  // Waits the message's time on the event loop; false when Ctrl-C cancelled it meanwhile.
  bool WaitSeconds(std::int32_t seconds);
  // Whether the method marks the message it shows as a wait that only a cancel ends.
  bool WaitingForCancel();
  // While an undo retries, a Ctrl-C (interrupted, or one before) is told once how long it may
  // still take, and the retries go on; a Ctrl-C after that stops them: true then. During an undo
  // that sends once, a second Ctrl-C is heard as the first and nothing is told: false.
  bool ToldUndoRetrying(bool interrupted);
  // Whether an undo runs on its own, which a cancel ends.
  bool UndoEndsAtCancel();
  // A message that closes by itself after that time.
  UserMessageAnswer::Answer CloseByItself(Shown& shown, std::int32_t seconds);
  // The end of a prompt without an answer: Ctrl-C, or the answers ended (and why).
  UserMessageAnswer::Answer CancelUnanswered(Shown& shown, AnswerReader::Read read);
  // Records a message as it ended.
  void Keep(const Shown& shown);
  // Counts a refused answer; true when the answers end for one too many in a row.
  bool RefusedTooOften();
  // A text of the device description in the user's language.
  std::string Selected(const std::string& text);
  // Puts the answer into the input variable; empty, or why it does not fit the variable.
  std::string Enter(const DDVariablePtr& input, const std::string& answer);
  // The library's display texts (created on first use).
  IDDDisplayTextPtr Texts();

  std::unique_ptr<AnswerReader> reader_;
  std::ostream* out_;
  std::deque<Shown> shows_;
  std::size_t shownCount_ = 0;
  bool cancelled_ = false;
  bool cancelledUnanswered_ = false;
  std::vector<std::int32_t> hidden_;
  IDDDisplayTextPtr texts_;
  std::int32_t nextId_ = 1;
  int interruptsAnswered_ = 0;
  bool ctrlCTaken_ = false;     // a Ctrl-C cancelled a message: later ones are shown, not waited for
  bool undoRetryTold_ = false;  // a Ctrl-C was told that an undo still retries
  bool messageOpen_ = false;    // a message is shown and hears a Ctrl-C itself
  bool undoSendingSeen_ = false;
  std::int32_t undoTriesSeen_ = 0;  // the tries left at the undo's last send seen
  int refusedInRow_ = 0;
  std::string lastClosedByItself_;  // the last prompt, when it was a message that closed by itself
  bool lineLeft_ = false;           // a line was waiting when it closed
  std::uint32_t firstShown_ = 0;    // when it was first shown in a row, on the loop's clock
  std::string answersEnded_;
  // A Ctrl-C not yet answered (counts it answered).
  bool TakeInterrupt();
};

}  // namespace qv
