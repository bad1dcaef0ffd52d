#include "frame/host/commands/MethodCommand.h"
#include "frame/host/common/EchoedInput.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <set>
#include <variant>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/IHartTransport.h"
#include "frame/host/console/AnswerReader.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/host/commands/MethodOutcome.h"
#include "frame/host/session/HostChannel.h"
#include "frame/host/session/InterruptCancelsChannel.h"
#include "frame/host/console/SettledOutput.h"
#include "frame/host/session/OnlineDtm.h"
#include "frame/host/console/MethodConsoleContainer.h"
#include "frame/host/commands/MethodRunner.h"
#include "frame/host/common/ReadFailure.h"
#include "frame/host/common/HostExitCode.h"
#include "frame/host/session/FailedValue.h"
#include "frame/host/session/LostConnection.h"
#include "frame/host/session/MethodValueWatch.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IUndoRetryRecord.h"
#include "interfaces/gui/IUndoStateRecord.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/com/errors/ScopeGuards.h"
#include "platform/hart/ChannelErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/files/SystemReason.h"

namespace qv {

namespace {
constexpr const char* kObserverLevel = "observer";
constexpr int kUndoInterruptCheckMs = 100;
constexpr const char* kObserverRefusal = "the user level observer may run no method";
constexpr const char* kMethodCancelled = ": the method was cancelled (Ctrl-C)";

// The answers file's descriptor, closed at the end of the run. The open of a FIFO waits for its
// writer; a Ctrl-C ends that wait (and one heard before skips the open).
class AnswersFile {
public:
  AnswersFile(const std::string& path, const InterruptRequest& interrupt) {
    while (!interrupt.Requested()) {
      descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      error_ = descriptor_ < 0 ? errno : 0;
      if (error_ != EINTR) break;
    }
  }
  ~AnswersFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  AnswersFile(const AnswersFile&) = delete;
  AnswersFile& operator=(const AnswersFile&) = delete;
  int Descriptor() const { return descriptor_; }
  // Why the open failed (0 when it was not tried).
  int Error() const { return error_; }

private:
  int descriptor_ = -1;
  int error_ = 0;
};

// The last message the method showed under its own title (its abort methods' messages come after,
// under theirs), its lines joined by a blank: its own account of why it ended, the reason after a
// heading ("(>>> ABORTING <<<)") included.
std::string LastMessage(const MethodConsoleContainer& gui) {
  const auto& shows = gui.Shows();
  if (shows.empty()) return {};
  const auto own = std::find_if(shows.rbegin(), shows.rend(), [&](const MethodConsoleContainer::Shown& shown) {
    return shown.title == shows.front().title;
  });
  std::string joined;
  const std::string& message = own->prompt;
  for (std::size_t start = 0; start < message.size();) {
    const std::size_t end = std::min(message.find_first_of("\r\n", start), message.size());
    std::string line = message.substr(start, end - start);
    line.erase(0, line.find_first_not_of(' '));
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) joined += (joined.empty() ? "" : " ") + line;
    start = end + 1;
  }
  return joined;
}

// Whether a value failed during the run because the device did not answer.
bool DeviceSilentDuringRun(const MethodValueWatch& watch) {
  return std::any_of(watch.Failures().begin(), watch.Failures().end(),
                     [](const MethodValueWatch::Failure& failure) { return IsNoAnswerError(failure.errorCode); });
}

// Whether a value failed during the run because the device did not answer, and no later request of
// the run got a reply: the device is gone. One it answered after only missed that request.
bool DeviceSilentToTheEnd(const MethodValueWatch& watch, const IChannelDiagnostics& channel) {
  return std::any_of(watch.Failures().begin(), watch.Failures().end(), [&](const MethodValueWatch::Failure& failure) {
    return IsNoAnswerError(failure.errorCode) && channel.LastAnsweredSend() <= failure.sentAt;
  });
}

// Of the values the run saw fail with the command of this one (of failures, the watch's first
// failure of each value by default), the one its messages name (by its label where one has a label).
const MethodValueWatch::Failure& NamedFailure(OnlineDtm& session, const MethodValueWatch& watch,
                                              const MethodValueWatch::Failure& failure,
                                              const std::vector<MethodValueWatch::Failure>* among = nullptr) {
  const auto& failures = among ? *among : watch.Failures();
  std::vector<std::string> names;
  for (const auto& other : failures) {
    if (other.command == failure.command) names.push_back(other.name);
  }
  const std::string name =
      NamedOfFailedValues(session.Components(), names, [&failure](const std::string&) { return failure.command; });
  const auto chosen = std::find_if(failures.begin(), failures.end(), [&](const auto& other) {
    return other.command == failure.command && other.name == name;
  });
  return chosen == failures.end() ? failure : *chosen;
}

// A value that failed during the run and that its verdict does not name (a read of the DTM's own that
// the method did not end by, a refusal the method showed and went on after): one warning line a
// command, so that the failure is not lost.
void WarnFailedValues(OnlineDtm& session, const IChannelDiagnostics& channel, std::uint64_t sentBefore,
                      const MethodValueWatch& watch, std::ostream& err, const std::string& named = {}) {
  std::set<std::int32_t> warned;
  const auto failedValue = [&session](const MethodValueWatch::Failure& failure) {
    return FailedValueOf(session.Components(), failure.name, failure.errorCode, failure.errorText, true,
                         failure.command);
  };
  for (const auto& failure : watch.Failures()) {
    if (!warned.insert(failure.command).second) continue;
    // The run's verdict names this command already.
    if (!named.empty() && named.find("command " + std::to_string(failure.command) + ":") != std::string::npos) {
      continue;
    }
    const FailedValue failed = failedValue(NamedFailure(session, watch, failure));
    err << "dtmframe: warning: " << (failed.command >= 0 ? "command " + std::to_string(failed.command) + " " : "")
        << "during the method (" << failed.caption << "): " << failed.CauseText() << "\n";
  }
  // The run's last reply failed a command that carries no value (Locate Device's squawk, 72), which
  // no value's error tells.
  if (channel.SentCount() == sentBefore) return;
  const MethodSendFailure last = LastMethodSendFailure(session);
  const std::string& lastReply = last.text;
  const std::string command = "command " + std::to_string(last.command);
  if (!lastReply.empty() && !warned.count(last.command) && named.find(command + ":") == std::string::npos) {
    err << "dtmframe: warning: " << command << " during the method" << lastReply.substr(command.size()) << "\n";
  }
}

// A usage or user-level refusal before anything starts, or nothing.
std::optional<int> RefusedOptions(const MethodCommandOptions& options, bool observer) {
  if (!options.list && options.name.empty()) {
    std::cerr << "dtmframe: method needs a NAME or --list\n";
    return kExitUsage;
  }
  // An observer may only look: every menu item is read-only to it, a method entry a disabled action.
  if (observer && !options.list) {
    std::cerr << "dtmframe: " << EchoedInput(options.name) << ": " << kObserverRefusal << "\n";
    return kExitError;
  }
  return std::nullopt;
}

// The line of a run a Ctrl-C ended before the method started.
std::string CancelledLine(const MethodCommandOptions& options) {
  return "dtmframe: " + (options.list ? std::string("method --list") : options.name) + kMethodCancelled + "\n";
}

// The answers file opened, or the run's exit code (its line written): a usage error, or a Ctrl-C
// while the open waited.
std::variant<std::unique_ptr<AnswersFile>, int> OpenAnswers(const MethodCommandOptions& options,
                                                            const InterruptRequest& interrupt) {
  const std::string& path = options.answersFile;
  if (path.empty()) return std::unique_ptr<AnswersFile>();
  // A FIFO is read as a stream; a folder holds no answers.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    std::cerr << "dtmframe: --answers " << EscapedText(path) << ": a folder, not a file of answers\n";
    return kExitUsage;
  }
  auto file = std::make_unique<AnswersFile>(path, interrupt);
  if (interrupt.Requested()) {
    std::cerr << CancelledLine(options);
    return kExitError;
  }
  if (file->Descriptor() < 0) {
    std::cerr << "dtmframe: cannot read the answers file \"" << EscapedText(path)
              << "\": " << SystemReason(file->Error()) << "\n";
    return kExitUsage;
  }
  return file;
}

// A connect that failed: its verdict, or the cancel a Ctrl-C during it makes of any verdict.
int ConnectFailed(const MethodCommandOptions& options, const OnlineDtm::ConnectResult& result,
                  const InterruptRequest& interrupt) {
  if (interrupt.Requested()) {
    std::cerr << CancelledLine(options);
    return kExitError;
  }
  std::cerr << "dtmframe: " << result.verdict.message << "\n";
  return result.verdict.exitCode;
}

// The device's methods with their labels, one a line.
std::string MethodList(OnlineDtm& session, bool observer) {
  std::string list;
  for (const auto& method : ListMethods(session)) {
    list += method.name + (method.label.empty() ? "" : "  \"" + method.label + "\"") +
            (observer       ? std::string("  (") + kObserverRefusal + ")"
             : method.valid ? ""
                            : "  (not available)") +
            "\n";
  }
  return list;
}

// What a method that ran is judged by, beside its outcome.
struct MethodRunEvidence {
  OnlineDtm& session;
  const HartCommunicationDtm& channel;
  const MethodConsoleContainer& gui;
  const MethodValueWatch& watch;
  const std::set<std::string>& failedBefore;
  std::uint64_t sentBefore = 0;
};

// The step the device refused that the user ended the run at: the value that failed with its
// command, named as the messages of that command name it, or the command and the code's text.
std::string RefusedStepDetail(const MethodRunEvidence& run, const RefusedStep& step) {
  // A value the step carries may have failed at an earlier read already (a refused read of the
  // trim data before the trim): its failure at this step counts.
  if (const auto* failed = run.watch.FirstFailureAt(step.command)) {
    const auto& named = NamedFailure(run.session, run.watch, *failed, &run.watch.FailuresAtEachCommand());
    return FailedValueOf(run.session.Components(), named.name, named.errorCode, named.errorText, true, named.command)
        .Text();
  }
  const HeldError error = RefusalError(run.session.Components(), step.command, step.responseCode);
  const FailedValue refused = FailedValueOf(run.session.Components(), {}, error.code, error.text, false, step.command);
  return refused.caption.empty() ? "command " + std::to_string(step.command) + ": " + refused.CauseText()
                                 : refused.Text();
}

// The detail the verdict of a run that did not end well names: why the answers ended, the method's
// own message, the step the user ended at after the device refused it, or the first value the
// device failed with its command and cause.
std::string OutcomeDetail(MethodOutcome outcome, const MethodRunEvidence& run) {
  // A cancel for answers that ended early says why.
  if (outcome == MethodOutcome::Cancelled && !run.gui.AnswersEndedBecause().empty()) {
    return run.gui.AnswersEndedBecause();
  }
  // The method's own message says what the device is not set up for.
  if (outcome == MethodOutcome::NotApplicable || outcome == MethodOutcome::CannotRunAsSetUp) {
    return LastMessage(run.gui);
  }
  if (outcome == MethodOutcome::Completed || outcome == MethodOutcome::EndedByChoice) return {};
  // Not a read the run went on after: the refused step the user ended at.
  const RefusedStep step = LastMethodRefusedStep(run.session);
  if (outcome == MethodOutcome::EndedByChoiceAfterRefusal && step.command >= 0) return RefusedStepDetail(run, step);
  // The command named is the one sent when the value failed.
  const auto sent = [&run](const std::string& name) { return run.watch.FailedBy(name); };
  // The value the method looked up and could not read, before any other its command failed.
  const std::string lookedUp = LastMethodFailedValue(run.session);
  const auto looked =
      lookedUp.empty() ? std::nullopt : FirstFailedValue(run.session.Components(), {lookedUp}, false, {}, sent);
  // Only while it still carries its error: otherwise another value, maybe one that failed before the run.
  if (looked && looked->name == lookedUp) return looked->Text();
  // A later reply cleared its error (a read of an abort method's): as it failed, with the command sent then.
  if (const auto* failure = lookedUp.empty() ? nullptr : run.watch.FirstFailureOf(lookedUp)) {
    return FailedValueOf(run.session.Components(), failure->name, failure->errorCode, failure->errorText, false,
                         failure->command)
        .Text();
  }
  const auto failed = FirstFailedValue(run.session.Components(), {}, true, run.failedBefore, sent);
  // The send whose refusal ended the run, not a value that still carries an error of another command.
  if (outcome == MethodOutcome::Refused && step.endedTheRun && (!failed || failed->command != step.command)) {
    return RefusedStepDetail(run, step);
  }
  if (failed) return failed->Text();
  if (outcome != MethodOutcome::Refused) return {};
  if (!run.watch.Failures().empty()) {
    // A later reply cleared the value's error: as it failed, with the command sent then, named as
    // the messages of that command name it.
    const auto& first = NamedFailure(run.session, run.watch, run.watch.Failures().front());
    return FailedValueOf(run.session.Components(), first.name, first.errorCode, first.errorText, true, first.command)
        .Text();
  }
  // No reply gave a cause: the method refused of its own, its message says why.
  std::string detail = LastMethodSendFailure(run.session).text;
  return detail.empty() ? LastMessage(run.gui) : detail;
}

// Whether the value the method looked up to show, and ended on, got no reply at all.
bool LookedUpValueNotAnswered(const MethodRunEvidence& run) {
  const std::string lookedUp = LastMethodFailedValue(run.session);
  if (lookedUp.empty()) return false;
  const auto sent = [&run](const std::string& name) { return run.watch.FailedBy(name); };
  const auto looked = FirstFailedValue(run.session.Components(), {lookedUp}, false, {}, sent);
  return looked && looked->name == lookedUp && looked->cause == RequestCause::NoAnswer;
}

// The exit code of a method that ran, its verdict and warnings written.
int JudgeMethodRun(const std::string& name, const MethodRunEvidence& run) {
  // A device that stopped answering during the run ends it as lost, whatever the body did; a missed
  // reply the method went on after, the device answering later requests, is the body's to judge
  // (its send under the default no-device handling ends it as lost) and otherwise a warning.
  MethodOutcome outcome =
      DeviceSilentToTheEnd(run.watch, run.channel)
          ? MethodOutcome::DeviceLost
          : ConsoleVerdict(LastMethodOutcome(run.session), run.gui.Cancelled(), run.gui.CancelledUnanswered());
  // The method takes every failed exchange for a lost device; a reply the channel could not take
  // came from a device or its server: the request failed, the device is there.
  if (outcome == MethodOutcome::DeviceLost && !DeviceSilentDuringRun(run.watch) &&
      run.channel.LastFailureCode() == kChannelReplyNotTaken)
    outcome = MethodOutcome::Refused;
  // A set-up check judged a value the device failed to give: the device refused, not the set-up.
  if (outcome == MethodOutcome::CannotRunAsSetUp && !run.watch.Failures().empty()) outcome = MethodOutcome::Refused;
  // A reply that never came refused nothing.
  if (outcome == MethodOutcome::Refused && LookedUpValueNotAnswered(run)) outcome = MethodOutcome::ValueNotRead;
  const bool endedWell = outcome == MethodOutcome::Completed || outcome == MethodOutcome::EndedByChoice ||
                         outcome == MethodOutcome::NotApplicable;
  const std::string detail = outcome == MethodOutcome::DeviceLost
                                 ? WithLostConnection(kDeviceStoppedAnswering, run.channel)
                                 : OutcomeDetail(outcome, run);
  if (endedWell) WarnFailedValues(run.session, run.channel, run.sentBefore, run.watch, std::cerr);
  const int exitCode = MethodExitCode(outcome, name, std::cerr, detail);
  // A run the user or an error ended keeps its failures of the device too (a prompt left without
  // the value the failed read was to give).
  if (!endedWell && outcome != MethodOutcome::DeviceLost) {
    WarnFailedValues(run.session, run.channel, run.sentBefore, run.watch, std::cerr, detail);
  }
  return exitCode;
}

// Runs the named method on the connected session; its exit code.
int RunNamedMethod(OnlineDtm& session, const std::shared_ptr<HartCommunicationDtm>& channel,
                   const MethodConsoleContainer& gui, const std::string& name) {
  std::string error;
  // What failed before the method (the connect's own reads) is not the method's failure.
  const auto failedBefore = FailedValueNames(session.Components());
  const std::uint64_t sentBefore = channel->SentCount();
  const auto watch = MethodValueWatch::Attach(session.Instance(), channel, failedBefore);
  const bool ran = RunMethod(session, name, error);
  watch->Detach();
  if (!ran) {
    std::cerr << "dtmframe: " << error << "\n";
    return kExitError;
  }
  return JudgeMethodRun(name, {session, *channel, gui, *watch, failedBefore, sentBefore});
}
}  // namespace

int RunMethodCommand(const MethodCommandOptions& options,
                     const std::function<std::shared_ptr<IHartTransport>()>& makeTransport,
                     const DtmInstance::Settings& dtm, std::ostream* verbose) {
  const bool observer = dtm.userLevel == kObserverLevel;
  if (const auto refused = RefusedOptions(options, observer)) return *refused;
  // Ctrl-C answers the open or the next message with cancel, so that the method's abort methods
  // run; a wait for the next answer line ends on it at once.
  const InterruptRequest interrupt;
  auto opened = OpenAnswers(options, interrupt);
  if (const int* exitCode = std::get_if<int>(&opened)) return *exitCode;
  const auto file = std::move(std::get<std::unique_ptr<AnswersFile>>(opened));
  auto reader = std::make_unique<AnswerReader>(file ? file->Descriptor() : STDIN_FILENO, interrupt.WakeDescriptor());
  // While a person thinks, the channel's session is kept alive.
  reader->TurnWhileWaiting(EventLoop::Current());
  auto gui = std::make_shared<MethodConsoleContainer>(std::move(reader), &std::cout);
  gui->Interrupts = [&interrupt] { return interrupt.Count(); };
  // An undo's tries hear a Ctrl-C whatever they show.
  auto& loop = EventLoop::Current();
  const int undoWatch = loop.StartTimer(kUndoInterruptCheckMs, [&gui] { gui->HearInterruptDuringUndo(); });
  const ScopeExit stopWatch([&loop, undoWatch] { loop.StopTimer(undoWatch); });
  const auto transport = makeTransport();
  OnlineDtm session(gui, dtm);
  const auto channel = CreateHostChannel(transport);
  const auto result = [&] {
    // A Ctrl-C during the connect cuts its request on the wire and sends none after it.
    const InterruptCancelsChannel cancels(interrupt, channel, verbose);
    return session.Connect(channel);
  }();
  if (result.outcome != OnlineDtm::Outcome::Connected) return ConnectFailed(options, result, interrupt);
  // A Ctrl-C that ends the run at once names the states that may remain, kept ready as they change.
  const auto states = std::dynamic_pointer_cast<IUndoStateRecord>(session.Components());
  if (states) {
    states->WatchStatesMayRemain([&states, most = std::size_t{0}](const std::vector<std::string>& lines) mutable {
      InterruptRequest::KeepReadyForEndingAtOnce(lines);
      // Each state more than the run left before whose undo is registered ("state-left-2": a
      // second one at once), for tests of a Ctrl-C in the gap before an undo is heard.
      const std::size_t registered = TryValue([&] { return states->StatesMayRemain().size(); }).value_or(0);
      if (registered <= most) return;
      most = registered;
      InterruptRequest::TestPoint(("state-left-" + std::to_string(most)).c_str());
    });
  }
  // Two Ctrl-Cs once a change's request is on the wire, its undo not yet registered, for tests of
  // the at-once exit then ("change-on-the-wire").
  const int wireWatch = loop.StartTimer(kUndoInterruptCheckMs, [&states, &channel, raised = false]() mutable {
    if (raised || !states || channel->Idle()) return;
    if (TryValue([&] { return states->ChangeOnTheWire(); }).value_or("").empty()) return;
    raised = true;
    InterruptRequest::TestPointTwice("change-on-the-wire");
  });
  const ScopeExit stopWireWatch([&loop, wireWatch] { loop.StopTimer(wireWatch); });
  const ScopeExit stopNaming([&states] {
    if (states) states->WatchStatesMayRemain({});
  });
  // From an undo's first step on, a second Ctrl-C is one the undo answers: decided when the step
  // begins, before any Ctrl-C that comes during it.
  const auto undos = std::dynamic_pointer_cast<IUndoRetryRecord>(session.Components());
  if (undos) undos->WatchUndoRetry([] { InterruptRequest::HearSecond(); });
  const ScopeExit stopHearingUndos([&undos] {
    if (undos) undos->WatchUndoRetry({});
  });
  InterruptRequest::TestPoint("connected");
  // A read of the connect's own, which a method does not need, failed: one warning line.
  if (result.warning) std::cerr << "dtmframe: " << *result.warning << "\n";
  int exitCode = kExitDone;
  if (options.list) {
    // The list is printed only when no Ctrl-C came before it was whole.
    const std::string list = MethodList(session, observer);
    if (interrupt.Requested()) {
      std::cerr << CancelledLine(options);
      exitCode = kExitError;
    } else {
      std::cout << list;
    }
  } else if (interrupt.Requested()) {
    // A Ctrl-C heard before the method started: it does not start, so it changes nothing.
    std::cerr << CancelledLine(options);
    exitCode = kExitError;
  } else {
    exitCode = RunNamedMethod(session, channel, *gui, options.name);
  }
  // The list printed, the method ended: a Ctrl-C during the close changes nothing.
  SettleThePrintedOutput(std::cerr);
  session.Disconnect();
  return exitCode;
}

}  // namespace qv
