#include "frame/host/console/MethodConsoleContainer.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "frame/host/common/EchoedInput.h"
#include "frame/host/common/ShownText.h"
#include "frame/host/dataset/EnteredValue.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/host/console/LatestRecords.h"
#include "frame/host/console/PromptValue.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "interfaces/gui/IUndoRetryRecord.h"
#include "interfaces/gui/IWaitForCancelRecord.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/com/CreateObject.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/com/errors/ScopeGuards.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {
constexpr std::int32_t kShortestDelay = 2;  // seconds; 0 and 1 count as 2
constexpr int kPumpSliceMs = 50;

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

constexpr const char* kCancelAnswer = "cancel";

bool IsList(const DDVariablePtr& input) {
  return input->TypeInfo() && input->TypeInfo()->TypeCode() == DDTypeCode::Enumerated;
}

bool SameWord(const std::string& text, const std::string& word) {
  return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// The words of a message and of a list's own question, in any case.
bool IsKeep(const std::string& answer) { return answer.empty() || SameWord(answer, "ok"); }
bool IsEndWord(const std::string& answer) { return SameWord(answer, kCancelAnswer) || SameWord(answer, "abort"); }
}  // namespace

MethodConsoleContainer::MethodConsoleContainer(std::istream& answers, std::ostream* out, std::ostream* errors)
    : MethodConsoleContainer(std::make_unique<AnswerReader>(answers), out, errors) {}

MethodConsoleContainer::MethodConsoleContainer(std::unique_ptr<AnswerReader> answers, std::ostream* out,
                                               std::ostream* errors)
    : ConsoleContainer(out), reader_(std::move(answers)), out_(out ? out : &std::cerr) {
  SetQuiet(true);  // the messages are printed here, with their choices
  SetErrorStream(errors ? errors : &std::cerr);
}

std::vector<std::string> MethodConsoleContainer::Prompts() const {
  std::vector<std::string> prompts;
  for (const auto& shown : shows_) prompts.push_back(shown.prompt);
  return prompts;
}

void MethodConsoleContainer::HideUserMessage(std::int32_t DisplayId) { hidden_.push_back(DisplayId); }

bool MethodConsoleContainer::WaitSeconds(std::int32_t seconds) {
  auto& loop = EventLoop::Current();
  bool elapsed = false;
  const int timer = loop.StartTimer(seconds * 1000, [&elapsed] { elapsed = true; });
  bool cancelled = false;
  while (!elapsed && !cancelled) {
    loop.ProcessPendingEvents();
    cancelled = TakeInterrupt();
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

std::vector<MethodConsoleContainer::Choice> MethodConsoleContainer::Choices(const DDVariablePtr& input) {
  std::vector<Choice> choices;
  const auto& type = input->TypeInfo();
  if (!type) return choices;
  if (type->TypeCode() == DDTypeCode::Enumerated && type->EnumValues()) {
    for (const auto& entry : *type->EnumValues()) {
      if (entry) choices.push_back({entry->Value(), Selected(entry->Description())});
    }
  } else if (type->TypeCode() == DDTypeCode::Index && type->IndexArray() && type->IndexArray()->Elements()) {
    // An index names the elements of its array that it may select.
    for (const auto& element : *type->IndexArray()->Elements()) {
      if (element && input->CheckValue(Variant(element->Index()), true)) {
        choices.push_back({element->Index(), Selected(element->Description())});
      }
    }
  }
  return choices;
}

const MethodConsoleContainer::Choice* MethodConsoleContainer::FindChoice(const std::vector<Choice>& choices,
                                                                         const std::string& answer) {
  if (answer.empty()) return nullptr;
  const auto first = [&](const auto& matches) -> const Choice* {
    const auto found = std::find_if(choices.begin(), choices.end(), matches);
    return found == choices.end() ? nullptr : &*found;
  };
  if (const auto* byNumber = first([&](const Choice& c) { return std::to_string(c.value) == answer; })) return byNumber;
  // An option's text is matched without the blanks around it (" Exit").
  if (const auto* byText = first([&](const Choice& c) { return Trim(c.text) == answer; })) return byText;
  return first([&](const Choice& c) { return SameWord(Trim(c.text), answer); });
}

std::string MethodConsoleContainer::Enter(const DDVariablePtr& input, const std::string& answer) {
  if (!input->TypeInfo()) {
    input->SetValue(Variant(answer));
    return {};
  }
  // Numbers in engineering units, texts as the variable stores them; what it cannot hold is refused.
  const auto entry = PromptEnteredValue(input, Texts(), answer, LanguageID());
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

void MethodConsoleContainer::Keep(const Shown& shown) {
  cancelled_ = cancelled_ || shown.answer == kCancelAnswer;
  cancelledUnanswered_ = cancelledUnanswered_ || shown.unanswered;
  ++shownCount_;
  KeepLatest(shows_, shown);
}

bool MethodConsoleContainer::Cancelled() const { return cancelled_; }

bool MethodConsoleContainer::CancelledUnanswered() const { return cancelledUnanswered_; }

UserMessageAnswer::Answer MethodConsoleContainer::CancelUnanswered(Shown& shown, AnswerReader::Read read) {
  switch (read) {
    case AnswerReader::Read::Interrupted:
      // The run ends after a Ctrl-C: what its abort methods show then is not waited for.
      *out_ << (ctrlCTaken_ ? "(Ctrl-C before: not waited for)" : "(Ctrl-C: cancelled)") << std::endl;
      ctrlCTaken_ = true;
      break;
    case AnswerReader::Read::TooLong:
      answersEnded_ = "an answer line is longer than " + std::to_string(AnswerReader::kLongestLine) + " bytes";
      *out_ << "(" << answersEnded_ << ": no more answers; cancelled)" << std::endl;
      break;
    default:
      *out_ << "(no more answers: cancelled)" << std::endl;
      break;
  }
  shown.answer = kCancelAnswer;
  shown.unanswered = true;
  Keep(shown);
  return UserMessageAnswer::Cancelled;
}

bool MethodConsoleContainer::RefusedTooOften() {
  // A person at a terminal reads each refusal; a script that keeps being refused would never end.
  if (reader_->FromTerminal() || ++refusedInRow_ < kMostRefusalsInRow) return false;
  reader_->Close();
  answersEnded_ = std::to_string(kMostRefusalsInRow) + " answers in a row were refused";
  *out_ << "(" << answersEnded_ << ": no more answers)" << std::endl;
  return true;
}

bool MethodConsoleContainer::WaitingForCancel() {
  const auto record = std::dynamic_pointer_cast<IWaitForCancelRecord>(ComponentModel());
  return record && TryValue([&] { return record->WaitingForCancel(); }).value_or(false);
}

bool MethodConsoleContainer::UndoEndsAtCancel() {
  const auto record = std::dynamic_pointer_cast<IUndoRetryRecord>(ComponentModel());
  return record &&
         TryValue([&] { return !record->UndoRestores().empty() && record->UndoEndsAtCancel(); }).value_or(false);
}

bool MethodConsoleContainer::ToldUndoRetrying(bool interrupted) {
  const auto record = std::dynamic_pointer_cast<IUndoRetryRecord>(ComponentModel());
  const std::string restores = record ? TryValue([&] { return record->UndoRestores(); }).value_or("") : "";
  const bool retrying = record && TryValue([&] { return record->UndoRetrying(); }).value_or(false);
  if (UndoEndsAtCancel()) {
    // An undo on its own ends at a cancel once its try out has ended: told once, and the message
    // that comes is cancelled; a second Ctrl-C waits as the first, a third ends the run at once.
    if (interrupted && !undoRetryTold_) {
      *out_ << "(Ctrl-C: stopping after the request out, if any; what may remain is named)" << std::endl;
      undoRetryTold_ = true;
    }
    ctrlCTaken_ = ctrlCTaken_ || interrupted;
    return false;
  }
  if (!restores.empty() && !retrying && TryValue([&] { return record->UndoTriesLeft(); }).value_or(0) == 1) {
    // An undo that sends once has nothing to stop: a Ctrl-C, a second too, waits for its try, which
    // then names the state it may leave; only a third ends the run at once.
    ctrlCTaken_ = ctrlCTaken_ || interrupted;
    return false;
  }
  // A Ctrl-C that came before the undo is told once a try went unconfirmed; one during its tries
  // at once.
  if (restores.empty() || !(interrupted || (ctrlCTaken_ && !undoRetryTold_ && retrying))) return false;
  // A Ctrl-C does not stop an undo that retries: the user learns how long it may still take, and
  // a Ctrl-C after that stops the retries.
  if (!undoRetryTold_) {
    const auto seconds = TryValue([&] { return record->UndoSecondsLeft(); }).value_or(0);
    const bool unanswered = TryValue([&] { return record->UndoUnanswered(); }).value_or(false);
    const char* why = !retrying    ? ""
                      : unanswered ? "the device is not answering; "
                                   : "the device has not confirmed it; ";
    *out_ << "(Ctrl-C: " << why << "still trying to " << restores << ", for up to " << seconds
          << " s; Ctrl-C again stops now)" << std::endl;
  } else if (interrupted) {
    TryStep([&] { record->StopUndoRetry(); });
    *out_ << "(Ctrl-C again: stopped trying to " << restores << ")" << std::endl;
  }
  undoRetryTold_ = true;
  ctrlCTaken_ = true;
  return true;
}

void MethodConsoleContainer::HearInterruptDuringUndo() {
  // An open message hears a Ctrl-C itself.
  if (messageOpen_) return;
  const auto record = std::dynamic_pointer_cast<IUndoRetryRecord>(ComponentModel());
  if (!record || TryValue([&] { return record->UndoRestores(); }).value_or("").empty()) return;
  if (!undoSendingSeen_) InterruptRequest::TestPoint("undo");
  undoSendingSeen_ = true;
  // Each try's send, by the tries left with it ("undo-2-left"), for tests of the time told late.
  const std::int32_t triesLeft = TryValue([&] { return record->UndoTriesLeft(); }).value_or(0);
  if (triesLeft != undoTriesSeen_) InterruptRequest::TestPoint(("undo-" + std::to_string(triesLeft) + "-left").c_str());
  undoTriesSeen_ = triesLeft;
  ToldUndoRetrying(TakeInterrupt());
}

UserMessageAnswer::Answer MethodConsoleContainer::CloseByItself(Shown& shown, std::int32_t seconds) {
  const std::string message = shown.title + "\n" + shown.prompt;
  const auto now = EventLoop::Current().TickCount();
  const bool shownAgain = lastClosedByItself_ == message;
  if (!shownAgain) firstShown_ = now;
  // A wait that only a cancel ends: the method says so, or it has been shown again right after
  // itself for longer than any wait of the device's own.
  const bool endless = WaitingForCancel() || (shownAgain && now - firstShown_ >= kEndlessWaitMs);
  const bool lineLeft = shownAgain && lineLeft_;
  lastClosedByItself_.clear();
  const bool interrupted = TakeInterrupt();
  if (ToldUndoRetrying(interrupted)) {
    Keep(shown);
    return UserMessageAnswer::Confirmed;
  }
  if (interrupted || (ctrlCTaken_ && UndoEndsAtCancel()))
    return CancelUnanswered(shown, AnswerReader::Read::Interrupted);
  // The lines that came while it was last shown: its words end it; to an endless wait any other
  // is stray, dropped so that a later cancel is reached, and otherwise stays for the next prompt.
  std::string waiting;
  while (lineLeft && reader_->PeekLine(waiting) && (IsEndWord(Trim(waiting)) || endless)) {
    std::string line;
    const auto read = reader_->Next(line);
    if (read != AnswerReader::Read::Line) return CancelUnanswered(shown, read);
    const std::string answer = Trim(line);
    if (IsEndWord(answer)) {
      shown.answer = kCancelAnswer;
      Keep(shown);
      return UserMessageAnswer::Cancelled;
    }
    *out_ << QuotedInput(answer) << " is no answer to this message: dropped" << std::endl;
    // A stray line is a refused answer: an endless stream of them ends the answers.
    if (RefusedTooOften()) return CancelUnanswered(shown, AnswerReader::Read::End);
  }
  if (endless && ctrlCTaken_) return CancelUnanswered(shown, AnswerReader::Read::Interrupted);
  if (endless && reader_->Ended()) return CancelUnanswered(shown, AnswerReader::Read::End);
  if (!WaitSeconds(seconds) && !ToldUndoRetrying(true)) return CancelUnanswered(shown, AnswerReader::Read::Interrupted);
  lastClosedByItself_ = message;
  lineLeft_ = reader_->LineWaiting();
  Keep(shown);
  return UserMessageAnswer::Confirmed;
}

UserMessageAnswer::Answer MethodConsoleContainer::ShowUserMessage(std::int32_t& DisplayId, MessageKind::Kind Icon,
                                                                  const std::string& Title, const std::string& Prompt,
                                                                  const std::string&, std::int32_t DelayTime,
                                                                  const DDVariablePtr& InputVar) {
  // A message while the connect holds the output (its refusal) is the connect's own account, which
  // its verdict gives on standard error: kept, not asked.
  if (Holding()) return ConsoleContainer::ShowUserMessage(DisplayId, Icon, Title, Prompt, {}, DelayTime, InputVar);
  DisplayId = nextId_++;
  messageOpen_ = true;
  const ScopeExit closed([this] { messageOpen_ = false; });
  // Title and prompt come language-selected from the builtins.
  Shown shown{Icon, Title, Prompt, DelayTime, {}};
  // Kept as well, so that a failed connect says why in the DTM's words.
  Record(Title, Prompt);
  // The device's texts in the message shown escaped, its lines kept.
  // Each line reaches a reader on a pipe as it comes.
  *out_ << "[" << EscapedText(Title) << "] " << EscapedLines(Prompt) << std::endl;
  if (OnShow) OnShow(shown);

  if (DelayTime != -1 && !InputVar) return CloseByItself(shown, std::max(DelayTime, kShortestDelay));
  lastClosedByItself_.clear();
  const auto choices = InputVar ? Choices(InputVar) : std::vector<Choice>{};
  for (const auto& choice : choices) *out_ << "  " << choice.value << ": " << EscapedText(choice.text) << "\n";
  // What an empty line keeps: the value shown as the current one; a list without it asks again.
  std::string current;
  if (InputVar && Icon != MessageKind::Question) {
    current = Selected(PromptShownValue(InputVar, Texts(), LanguageID()));
    *out_ << "  value [" << EscapedText(current) << "]\n";
  }
  const bool list = InputVar && (!choices.empty() || IsList(InputVar));
  for (;;) {
    *out_ << "> " << std::flush;
    std::string line;
    // A Ctrl-C pressed before the message or while it waits for its answer cancels it.
    auto read = AnswerReader::Read::Interrupted;
    if (!TakeInterrupt() && !ctrlCTaken_) {
      do {
        read = reader_->Next(line);
      } while (read == AnswerReader::Read::Interrupted && !TakeInterrupt());
    }
    if (read != AnswerReader::Read::Line) return CancelUnanswered(shown, read);
    const std::string answer = Trim(line);
    const Reply reply = !InputVar ? MessageReply(answer)
                        : list    ? ListReply(InputVar, choices, current, answer)
                                  : ValueReply(InputVar, answer);
    if (!reply.refused.empty()) {
      *out_ << reply.refused << std::endl;
      if (RefusedTooOften()) return CancelUnanswered(shown, AnswerReader::Read::End);
      continue;
    }
    refusedInRow_ = 0;
    shown.answer = reply.cancelled ? std::string(kCancelAnswer) : answer;
    Keep(shown);
    return reply.cancelled ? UserMessageAnswer::Cancelled : UserMessageAnswer::Confirmed;
  }
}

MethodConsoleContainer::Reply MethodConsoleContainer::MessageReply(const std::string& answer) {
  if (IsKeep(answer)) return {};
  if (IsEndWord(answer)) return {true, {}};
  return {false, QuotedInput(answer) +
                     " is no answer to this message: an empty line or \"ok\" goes on, \"cancel\" "
                     "or \"abort\" ends the method"};
}

MethodConsoleContainer::Reply MethodConsoleContainer::ListReply(const DDVariablePtr& input,
                                                                const std::vector<Choice>& choices,
                                                                const std::string& current, const std::string& answer) {
  // A choice's number or text comes first: a list may offer "Abort" as its own way out.
  if (const Choice* chosen = FindChoice(choices, answer)) {
    input->SetValue(Variant(chosen->value));
    return {};
  }
  if (IsEndWord(answer)) return {true, {}};
  if (IsKeep(answer)) {
    if (!current.empty()) return {};
    return {false, "no current choice: give an option's number or text, or \"cancel\""};
  }
  return {false, QuotedInput(answer) + " is none of the choices; give an option's number or text, or \"cancel\""};
}

MethodConsoleContainer::Reply MethodConsoleContainer::ValueReply(const DDVariablePtr& input,
                                                                 const std::string& answer) {
  // "abort" is a value here ("ABORT" is a valid tag); only "cancel" ends the method.
  if (SameWord(answer, kCancelAnswer)) return {true, {}};
  if (IsKeep(answer)) return {};
  const std::string refused = Enter(input, answer);
  if (refused.empty()) return {};
  return {false, refused + "; enter it again or \"cancel\""};
}

}  // namespace qv
