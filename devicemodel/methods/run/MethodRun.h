#pragma once
// One run of a method body: the builtin library object of the run (released when the run ends,
// also when an error leaves the body), the body's locals handed to the library before every
// prompt, and the abort test after the builtins that can end the method. A body declares its
// locals under the DD method's own names, then takes the run, then hands the run its locals once
// (a body without locals leaves that out). The recipe, compiled and run verbatim as RecipeBody in
// devicemodel/tests/MethodBodiesTest.cpp (change both together):
//
//   auto status = qv::MethodRun::CharArray(3);
//   auto xmtr_status = qv::MethodRun::CharArray(25);
//   std::int32_t choice = 0;
//   std::int32_t rc = 0;
//   qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
//   run.Locals({qv::Local("status", status), qv::Local("xmtr_status", xmtr_status), qv::Local("choice", choice),
//               qv::Local("rc", rc)});
//   auto& lib = run.Lib();
//
//   run.IgnoreStatus();
//   run.AddAbortMethod("auto_loop_msg");
//   if (run.Acknowledge("|en|Warning - Loop should be removed from automatic control.")) return;
//   if (run.SelectFromList("|en|Which sensor?", "|en|Sensor 1;Sensor 2", choice)) return;
//   lib.Iassign("sensor_number_variable_code", static_cast<std::int16_t>(choice));
//   const auto result = run.SendTrans(140, static_cast<std::int16_t>(choice + 1), status);
//   if (run.Aborted()) return;
//   rc = result;
//   if (run.ResponseCheck(140, status)) return;
//   run.GetMoreStatus(status, xmtr_status);
//   if (run.Aborted()) return;
//   if ((xmtr_status->Element(2) & 0x08) != 0) {
//     run.DisplayXmtrStatus("device_specific_status_2", 8);
//     if (run.Aborted()) return;
//   }
//   run.RemoveAllAbortMethods();
//   run.PutMessage("|en|Sensor read.");
//   run.Aborted();
//
// A run ends with an outcome, recorded in the component model's IMethodOutcomeRecord when the run
// is not an abort method of another: Completed when the body returns, Refused once ResponseCheck
// met a device refusal, Cancelled when the abort path ends the body, Failed after an internal
// error of the library or an error leaving the body. The body sets it itself where that reading
// is wrong (SetOutcome(Completed) before the ProcessAbort that ends a menu loop on Exit,
// EndAtUsersChoice where the user took a way out the method offers, EndAtUsersChoiceAfterRefusal
// where it did so after the device refused a step). A run whose abort follows an exchange that
// found no device ends DeviceLost. An abort method that could not see its undo confirmed
// (WarnUnconfirmed) hands that to the run it ends: DeviceLost always, Refused (Failed where the
// library met an error, a response code its command does not define) in place of an ordinary end
// (Completed, EndedByChoice), so that such a run never passes for a success.
//
// The abortable builtins (Acknowledge to VARID below) test for the abort themselves and return
// true when the body must end. The plain builtins (SendTrans to Abort) return what the builtin
// returns and test nothing: the body calls run.Aborted() where its method checks. A builtin's
// result is stored only after the abort check has let the body go on. Abort methods are added
// and removed only through the run, never through Lib().

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "interfaces/dd/IMethodOutcomeRecord.h"
#include "platform/automation/Variant.h"

namespace qv {

class UndoRetryMark;
enum class UndoStateId : std::uint8_t;

// A local of the body as the method state shows it: read anew at every prompt.
struct MethodLocal {
  std::string name;
  std::function<Variant()> value;
};
MethodLocal Local(const char* name, const DDLocalValuePtr& holder);
MethodLocal Local(const char* name, const std::int32_t& number);
MethodLocal Local(const char* name, const float& number);
MethodLocal Local(const char* name, const std::vector<std::int32_t>& array);

class MethodRun {
public:
  // The abort method that takes the loop out of fixed current mode.
  static constexpr const char* kLeaveFixedCurrentMode = "leave_fixed_current_mode";

  // The abort methods that undo a device state or tell the user of one: those registered run even
  // when an internal error emptied the library's abort list.
  static bool IsSafetyAbortMethod(const std::string& name);
  // Every method other methods register as an abort method; only these run with InAbort set.
  static bool IsAbortMethod(const std::string& name);

  // Takes a new builtin library object for (Obj, Name) from the component model. With InAbort set,
  // a method that is no abort method is refused (a ComError): it could loop on prompts whose
  // cancel it may not act on.
  MethodRun(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
            DDObjectPtr& Obj, bool InAbort);
  ~MethodRun();
  MethodRun(const MethodRun&) = delete;
  MethodRun& operator=(const MethodRun&) = delete;

  IDDBuiltinLib& Lib() const { return *lib_; }
  const IDDKernelPtr& Kernel() const { return kernel_; }
  const IDDComponentsPtr& ComponentModel() const { return componentModel_; }
  bool InAbort() const { return inAbort_; }
  // The variable list of a prompt that names no device variable.
  static Variant NoVariables() { return Variant(std::int16_t{0}); }
  static Variant Ids(const std::vector<std::int32_t>& ids);

  // A character-array local of that declared size.
  static DDLocalValuePtr CharArray(std::int32_t size);
  // The locals in the order of the method state.
  void Locals(std::initializer_list<MethodLocal> locals) { locals_.assign(locals); }
  void Locals(std::vector<MethodLocal> locals) { locals_ = std::move(locals); }
  // Extra entries of the method state after the locals (name and a reader).
  void StateExtras(std::vector<MethodLocal> extras) { extras_ = std::move(extras); }
  // Hands a new method state to the library (before every prompt builtin).
  void HandOver();

  // A dictionary text in the user's language.
  std::string Text(const std::string& dictionaryText);

  // Abortable builtins: true when the body must end.
  bool Acknowledge(const std::string& prompt, const Variant& ids = NoVariables());
  bool Delay(std::int32_t seconds, const std::string& prompt, const Variant& ids = NoVariables());
  // Delay of a wait that only the user's cancel ends (a sequence repeated until the user concludes
  // it), marked so in the component model's IWaitForCancelRecord while it shows.
  bool WaitForCancel(std::int32_t seconds, const std::string& prompt, const Variant& ids = NoVariables());
  bool SelectFromList(const std::string& prompt, const std::string& options, std::int32_t& choice,
                      const Variant& ids = NoVariables());
  bool GetDevVarValue(const std::string& prompt, const std::string& variable, const Variant& ids = NoVariables());
  bool Send(std::int16_t command, const DDLocalValuePtr& status);
  bool SendCommand(std::int16_t command);
  // Send and SendCommand of a command that changes the device's state, whose undo (an abort
  // method's name) the body registers once the device took it: SendTaking's body at response code
  // 0, SendCommandTaking's whatever the device answered. A request left unanswered, answered by a
  // reply that could not be read or cut short may have been taken all the same: when it ends the
  // method, registerUndo runs first, so that the abort methods put the device back. From before
  // the request goes out, the state it may leave is named as a change on the wire (where no undo
  // of that state is registered yet), until the undo is registered or the body will not register it.
  bool SendTaking(std::int16_t command, const DDLocalValuePtr& status, const std::string& undo,
                  const std::function<void()>& registerUndo);
  bool SendCommandTaking(std::int16_t command, const std::string& undo, const std::function<void()>& registerUndo);
  bool DisplayResponseStatus(std::int16_t command, std::int16_t code);
  bool ProcessAbort();
  bool VARID(const std::string& variable, std::int32_t& id);

  // Plain builtins, without the abort test: each returns what the builtin returns (the builtin
  // return code of an exchange) and the body calls Aborted() itself where its method checks. Only
  // PutMessage hands the locals over first.
  std::int32_t SendTrans(std::int16_t command, std::int16_t transaction, const DDLocalValuePtr& status);
  std::int32_t SendCommandTrans(std::int16_t command, std::int16_t transaction);
  std::int32_t GetMoreStatus(const DDLocalValuePtr& status, const DDLocalValuePtr& moreStatus);
  void DisplayXmtrStatus(const std::string& statusVariable, std::int16_t bits);
  void PutMessage(const std::string& message, const Variant& ids = NoVariables());
  void Abort(bool userNotify);

  // Whether the device took a request of the command (its DD name): response code 0, or a code the
  // command defines as success or miscellaneous warning (types 0 and 1).
  bool Accepted(const std::string& commandName, std::uint8_t code) const;
  // When element 0 of status is not 0: its text, then the end of the method through the abort methods.
  bool ResponseCheck(std::int16_t command, const DDLocalValuePtr& status);
  // Sends the command until the device confirms it (response code 0 and no communication error),
  // at most tries times, showing each refusal's text; beforeEach (a wait of waitSeconds) runs
  // before every send and ends the body when it returns true. Confirmed, not confirmed at the
  // bound, or the body must end. While it sends, the component model's IUndoRetryRecord holds
  // what it puts back (restores), the tries left and the most they may take (each its wait and
  // the send's time-out, or the longest try so far where longer); once the record says the user
  // stopped the retries, no more is sent and the undo is not confirmed. warning: the undo's, whose
  // state is named from its first send on as not confirmed (before it, as not sent).
  enum class Confirmation { Confirmed, NotConfirmed, Ended };
  Confirmation SendUntilConfirmed(std::int16_t command, const DDLocalValuePtr& status, int tries,
                                  const std::string& restores, const std::string& warning, std::int32_t waitSeconds = 0,
                                  const std::function<bool()>& beforeEach = {});
  // Send of an undo that sends once: while its one try is out (and the try's own work after it,
  // rest, given what Send returned), the IUndoRetryRecord holds what it puts back (one try left,
  // not retrying), so that a Ctrl-C during it waits for the try as during an undo's retries. What
  // rest returns, or Send without it.
  bool SendAsUndo(std::int16_t command, const DDLocalValuePtr& status, const std::string& restores,
                  const std::string& warning, const std::function<bool(bool ended)>& rest = {});
  // The mark of an undo on the component model's IUndoRetryRecord, held from the undo's first
  // step on (a read before its command included), so that a Ctrl-C from then on is one during its
  // tries; its tries' waits are waitSeconds each. SendUntilConfirmed and SendAsUndo hold their own.
  std::unique_ptr<UndoRetryMark> MarkUndo(const std::string& restores, std::int32_t waitSeconds = 0);
  // After a command whose refusal the method goes on from: when the device refused it (a response
  // code the command does not accept), "STEP was refused by the device: REASON; GOESON" is shown at
  // that step and the run, once ended, counts as refused (an end at the user's choice as one after
  // a refusal). True when the device refused it.
  bool WentOnAfterRefusal(std::int16_t command, const std::string& step, const std::string& goesOn);
  // "Aborting method due to last error" in disp_string for 2 seconds, then the end of the method.
  bool AbortNotice(const DDLocalValuePtr& dispString);
  // The four status setters of the methods that judge the response code themselves.
  void IgnoreStatus();
  // The abort-list builtins, mirrored so that leaving fixed current mode survives an internal error.
  void AddAbortMethod(const std::string& name);
  void RemoveAbortMethod(const std::string& name);
  void RemoveAllAbortMethods();

  // Whether the last exchange of the run got no reply of the device (nothing answered any more).
  bool DeviceLost() const;
  // After a write an abort method could not see confirmed (response code accepted, the device
  // answering): the warning of the state that may remain, and the run ends refused (the device
  // lost, when it stopped answering; a cancel stays a cancel). False when the write was confirmed.
  bool WarnUnconfirmed(bool confirmed, const std::string& warning);
  // The same for an undo whose own exchange found the device lost or not (deviceLost), where an
  // exchange after it would answer for the device in its place.
  bool WarnUnconfirmed(bool confirmed, const std::string& warning, bool deviceLost);

  // The outcome the run ends with; the last one set counts.
  void SetOutcome(MethodOutcome outcome) { outcome_ = outcome; }
  // The user took a way out the method offers ("No - Abort method", "Exit", "Abort"): the run ends
  // at the user's choice, and after a refusal of the device also as not whole. The body ends itself
  // as its method does (a return, or ProcessAbort for the abort methods).
  void EndAtUsersChoice() { SetOutcome(MethodOutcome::EndedByChoice); }
  // After a refusal, the step refused is the run's last send, recorded for its verdict.
  void EndAtUsersChoiceAfterRefusal();
  // The method's own precondition on the device's configuration does not hold (Hot Backup not
  // configured, a sensor that is no thermocouple): its message told the user, and the run ends.
  void EndAsNotApplicable() { SetOutcome(MethodOutcome::NotApplicable); }
  // The device's set-up stands in the way (write protection, a lock, a sensor "Not Used"): its
  // message told the user, and the run aborts.
  void EndAsNotSetUpForIt() { SetOutcome(MethodOutcome::CannotRunAsSetUp); }
  // A value the method shows could not be read: the run ends refused, the value named.
  void EndAsValueNotRead(const std::string& name);
  MethodOutcome Outcome() const;

  // The abort test: false when the body goes on (no abort, or the body runs as an abort method).
  // Otherwise runs the abort methods, fetches them again and returns true.
  bool Aborted();
  // The abort test after a send of the command (also one of the plain builtins): a send the
  // library aborted on the device's communication error or refusal ends as a refusal, the
  // command and error shown on the method's console.
  bool AbortedAfterSend(std::int16_t command);
  // The abort test after GetMoreStatus: its communication error ends the run refused, as at a send
  // of its own, and so does a status reply cut short, which holds no status to judge.
  bool AbortedAfterMoreStatus();

private:
  // The state the warning names may remain (or no longer), for the component model's
  // IUndoStateRecord; nothing for an empty warning. Named as not sent until an undo of this run
  // sent for it.
  void NameStateLeft(const std::string& warning, bool mayRemain);
  // The undo of the warning's state sends: its state is named as not confirmed from now on.
  void UndoSends(const std::string& warning);
  // Whether an undo of the warning's state is registered.
  bool UndoRegistered(const std::string& warning) const;
  // The change whose undo is the abort method named goes on the wire; it has ended, its undo
  // registered next by the body (or not).
  void ChangeGoesOut(const std::string& undo);
  void ChangeEnded(bool registeredNext);
  // Runs registerUndo when the send just made ends the method with its outcome unknown (no reply,
  // one that could not be read, or one cut short): the device may have taken it.
  void TakeUnconfirmedSend(const std::function<void()>& registerUndo);
  // The refusal a response code of the command makes (not 0, no code it defines as success or
  // warning); none when the device took the request.
  std::optional<RefusedStep> RefusalOf(std::int32_t command, std::uint8_t code) const;
  // Into the component model's record: replacing one recorded before, or only when none was.
  void RecordRefusedStep(const RefusedStep& step, bool replace);

  IDDKernelPtr kernel_;
  IDDComponentsPtr componentModel_;
  DDObjectPtr& obj_;
  bool inAbort_;
  IDDBuiltinLibPtr lib_;
  std::vector<MethodLocal> locals_;
  std::vector<MethodLocal> extras_;
  std::vector<std::string> abortMethods_;  // the library's list as this run built it
  std::optional<MethodOutcome> outcome_;
  bool undoUnconfirmed_ = false;  // WarnUnconfirmed warned
  bool stepRefused_ = false;      // WentOnAfterRefusal found a refusal
  std::string changeOnTheWire_;   // the warning of the change on the wire, "" none
  std::set<UndoStateId> undoSent_;  // the states an undo of this run sent for
  int uncaughtAtStart_;

  // The outcome an abort method of this run recorded for an undo it could not see confirmed.
  void TakeUnconfirmedUndo(MethodOutcome undo);
};

// Runs the body of one abort method of a run (its entry read from the database), marked as
// running in abort.
void RunAbortMethod(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& name,
                    DDObjectPtr& Obj);

}  // namespace qv
