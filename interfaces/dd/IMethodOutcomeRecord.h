#pragma once
// IMethodOutcomeRecord: how the last method run of a component model ended. A component container
// offers it beside IDDComponents; a method body sets it when its run ends (abort methods run
// inside another run set nothing), and whoever started the run (ExecuteMethod, ExecuteMenu, the
// frame) reads it afterwards. A body that ends because a value it shows could not be read names
// that value, so that the verdict names the value the method looked up; one the user ended after the
// device refused a step names that step.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

enum class MethodOutcome {
  NotRun,                     // no body ran since the record was cleared
  Completed,                  // the body ran to its end
  Refused,                    // the device refused a command and the body ended
  Cancelled,                  // the user cancelled, or a status the run's handling aborts on ended it
  Failed,                     // an error of the library or of the body ended it
  DeviceLost,                 // the device stopped answering and the body ended
  EndedByChoice,              // the user took a choice the method offers to end it ("No", "Abort")
  EndedByChoiceAfterRefusal,  // the same, offered after the device refused a step: the work is not whole
  NotApplicable,              // the device is not set up for what the method does; its message said so
  CannotRunAsSetUp,           // the device's set-up forbids the method (write protection, a lock, a sensor
                              // not used); its message said so and the method aborted
  ValueNotRead,               // a value the body looked up to show got no reply, the device answering after
};

const char* MethodOutcomeText(MethodOutcome outcome);

// A send of a method run as its own reply left it: the command, the builtin return code and the
// reply's response code and communication error summary.
struct MethodSend {
  std::int32_t command = -1;  // -1: nothing was sent
  std::int32_t result = 0;
  std::uint8_t responseCode = 0;
  std::uint8_t commError = 0;
};

// A step the device refused in a method run: the send whose refusal ended the run, the step the user
// ended the run at after a refusal, or, without either, the first the run went on after; its
// command, the response code and the code's description as the command defines it (its dictionary
// text, "" none defined).
struct RefusedStep {
  std::int32_t command = -1;  // -1: no step was refused
  std::uint8_t responseCode = 0;
  std::string description;
  bool endedTheRun = false;  // its refusal ended the run
};

class IMethodOutcomeRecord : public virtual Object {
public:
  ~IMethodOutcomeRecord() override;

  // Forgets the last outcome: NotRun until a body ends.
  virtual void ClearMethodOutcome() = 0;
  virtual void SetMethodOutcome(MethodOutcome Outcome) = 0;
  virtual MethodOutcome LastMethodOutcome() = 0;
  // The variable whose failed read ended the last run ("" for none); cleared with the outcome.
  virtual void SetMethodFailedValue(const std::string& Name) = 0;
  virtual std::string MethodFailedValue() = 0;
  // The last send of the last run (its abort methods' included), as the builtin library made it;
  // cleared with the outcome.
  virtual void SetMethodLastSend(const MethodSend& Send) = 0;
  virtual MethodSend MethodLastSend() = 0;
  // The refused step of the last run; cleared with the outcome.
  virtual void SetMethodRefusedStep(const RefusedStep& Step) = 0;
  virtual RefusedStep MethodRefusedStep() = 0;
};

}  // namespace qv
