#include "frame/host/commands/MethodCommand.h"
#include "frame/host/common/EchoedInput.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/IHartTransport.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/host/commands/MethodOutcome.h"
#include "frame/host/session/OnlineDtm.h"
#include "frame/host/console/MethodConsoleContainer.h"
#include "frame/host/commands/MethodRunner.h"
#include "frame/host/session/FailedValue.h"

namespace qv {

namespace {
constexpr const char* kObserverLevel = "observer";
constexpr const char* kObserverRefusal = "the user level observer may run no method";
}  // namespace

int RunMethodCommand(const MethodCommandOptions& options,
                     const std::function<std::shared_ptr<IHartTransport>()>& makeTransport,
                     const DtmInstance::Settings& dtm) {
  if (!options.list && options.name.empty()) {
    std::cerr << "dtmframe: method needs a NAME or --list\n";
    return kExitUsage;
  }
  // An observer may only look: every menu item is read-only to it, a method entry a disabled action.
  const bool observer = dtm.userLevel == kObserverLevel;
  if (observer && !options.list) {
    std::cerr << "dtmframe: " << EchoedInput(options.name) << ": " << kObserverRefusal << "\n";
    return kExitError;
  }
  std::ifstream file;
  if (!options.answersFile.empty()) {
    // A FIFO is read as a stream; a folder holds no answers.
    std::error_code error;
    if (std::filesystem::is_directory(options.answersFile, error)) {
      std::cerr << "dtmframe: --answers " << EscapedText(options.answersFile) << ": a folder, not a file of answers\n";
      return kExitUsage;
    }
    file.open(options.answersFile);
    if (!file) {
      std::cerr << "dtmframe: cannot read the answers file \"" << EscapedText(options.answersFile) << "\"\n";
      return kExitUsage;
    }
  }
  std::istream& answers = options.answersFile.empty() ? std::cin : file;

  auto gui = std::make_shared<MethodConsoleContainer>(answers, &std::cout);
  // Ctrl-C answers the open or the next message with cancel, so that the method's abort methods run.
  const InterruptRequest interrupt;
  gui->Interrupts = [&interrupt] { return interrupt.Count(); };
  const auto transport = makeTransport();
  OnlineDtm session(gui, dtm);
  const auto result = session.Connect(HartCommunicationDtm::Create(transport));
  if (result.outcome != OnlineDtm::Outcome::Connected) {
    // A Ctrl-C during the connect is a cancel, whatever the connect found.
    if (interrupt.Requested()) {
      std::cerr << "dtmframe: " << (options.list ? std::string("method --list") : options.name)
                << ": the method was cancelled (Ctrl-C)\n";
      return kExitError;
    }
    std::cerr << "dtmframe: " << result.verdict.message << "\n";
    return result.verdict.exitCode;
  }
  // A read of the connect's own, which a method does not need, failed: one warning line.
  if (result.warning) std::cerr << "dtmframe: " << *result.warning << "\n";

  int exitCode = 0;
  if (options.list) {
    for (const auto& method : ListMethods(session)) {
      std::cout << method.name << (method.label.empty() ? "" : "  \"" + method.label + "\"")
                << (observer       ? std::string("  (") + kObserverRefusal + ")"
                    : method.valid ? ""
                                   : "  (not available)")
                << "\n";
    }
  } else {
    std::string error;
    // What failed before the method (the connect's own reads) is not the method's failure.
    const auto failedBefore = FailedValueNames(session.Components());
    if (!RunMethod(session, options.name, error)) {
      std::cerr << "dtmframe: " << error << "\n";
      exitCode = kExitError;
    } else {
      // The run's own outcome; a message the user cancelled cancels a run that went on to its end.
      MethodOutcome outcome = LastMethodOutcome(session);
      const bool ordinaryEnd = outcome == MethodOutcome::Completed || outcome == MethodOutcome::EndedByChoice;
      if (ordinaryEnd && gui->Cancelled()) outcome = MethodOutcome::Cancelled;
      // A run the device ended: the first value it failed, its command and the cause.
      std::string detail;
      if (outcome != MethodOutcome::Completed && outcome != MethodOutcome::EndedByChoice) {
        if (const auto failed = FirstFailedValue(session.Components(), {}, true, failedBefore)) detail = failed->Text();
      }
      exitCode = MethodExitCode(outcome, options.name, std::cerr, detail);
    }
  }
  session.Disconnect();
  return exitCode;
}

}  // namespace qv
