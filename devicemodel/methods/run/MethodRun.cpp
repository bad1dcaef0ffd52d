/*
 * Carries one method body through its run: prompts and sends go to the builtin library object, and
 * the abort test after them decides whether the body goes on. Prompts first get the body's locals,
 * while after a send the library's status bytes tell a refusal of the device from a cancel. Once
 * the library has aborted, Aborted settles the outcome, runs the registered abort methods marked
 * as in abort, and takes over an undo they could not confirm. The library's abort list is mirrored
 * here, so both have to change together. Records for the outside are reached by casting the
 * component model, a cast that may give null, and the destructor writes the outcome last.
 */
#include "devicemodel/methods/run/MethodRun.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>

#include "devicemodel/framework/MethodRegistry.h"
#include "devicemodel/methods/run/UndoRetryMark.h"
#include "devicemodel/methods/run/UndoWarnings.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/KernelCommands.h"
#include "platform/fdt/IFdtChannelTimeouts.h"
#include "platform/fdt/IFdtCommunication.h"
#include "interfaces/dtm/IFDTCommWrapper.h"
#include "interfaces/gui/IUndoRetryRecord.h"
#include "interfaces/gui/IUndoStateRecord.h"
#include "interfaces/gui/IWaitForCancelRecord.h"
#include "platform/automation/Collection.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDLocalValue.h"
#include "platform/hart/HartCodes.h"
#include "platform/fieldtypes/DDObject.h"

namespace qv {

namespace {
// How an undo's warning begins, before the sentences that name the state.

constexpr const char* kAbortNotice =
    "Aborting method due to last error"
    "|fr|Abandon dû à la dernière erreur"
    "|de|Abbruch Vorgang wg. letzt. Fehler"
    "|kt|era-niyori tyuusisimasita";

// The array size must equal the number of names. With fewer initializers the rest would be empty
// views, and an empty name would then pass as an abort method.
constexpr std::array<std::string_view, 12> kSafetyAbortMethods = {
    MethodRun::kLeaveFixedCurrentMode,
    "Abort_turn_off_calibrator_method",
    "METHOD_abort_turn_off_calibrator",
    "METHOD_abort_sensor_1_trim_factory",
    "METHOD_abort_sensor_2_trim_factory",
    "return_to_normal_and_original_output_temperature_sensor_1",
    "return_to_normal_and_original_output_temperature_sensor_2",
    "return_to_normal",
    "auto_loop_msg",
    "return_to_auto",
    "warning_message",
    "finish_squawk"};
// These may run as abort methods too, but Aborted leaves them out when it rebuilds the list after
// an internal error.
constexpr std::array<std::string_view, 2> kOtherAbortMethods = {"AM_re_read_mapping", "method_complete"};

// Names are compared whole and case-sensitively, so a name has to be spelled here exactly as it is
// registered.
template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A reply cut short to a read took nothing; to any other command the device may have taken it.
constexpr const char* kReplyCutShortReadText = "The reply was cut short";

// Whether every command of that number only reads.
bool OnlyReads(const IDDKernelPtr& kernel, std::int16_t number) {
  // all_of is true for an empty list, so the emptiness test comes first: a number with no command
  // counts as one that may write, and a cut-short reply to it gets the more cautious text.
  const auto commands = CommandsNumbered(kernel, number);
  return !commands.empty() && std::all_of(commands.begin(), commands.end(), [](const DDCommandPtr& command) {
    return command->Operation() == DDOperation::Read;
  });
}
}  // namespace

// The reader keeps its own copy of the pointer, so the holder stays alive as long as the entry
// does, and a prompt sees what the holder contains at that moment.
MethodLocal Local(const char* name, const DDLocalValuePtr& holder) {
  return {name, [holder] { return Variant(holder); }};
}
// The reader refers to the caller's variable instead of copying it, so later prompts show its
// current value. The variable must outlive the run's prompts, which is why a body declares its
// locals before the run; a temporary passed here would dangle. The float and array forms work
// alike.
MethodLocal Local(const char* name, const std::int32_t& number) {
  return {name, [&number] { return Variant(number); }};
}
MethodLocal Local(const char* name, const float& number) {
  return {name, [&number] { return Variant(number); }};
}
MethodLocal Local(const char* name, const std::vector<std::int32_t>& array) {
  return {name, [&array] { return MethodRun::Ids(array); }};
}

bool MethodRun::IsSafetyAbortMethod(const std::string& name) { return Contains(kSafetyAbortMethods, name); }

bool MethodRun::IsAbortMethod(const std::string& name) {
  return IsSafetyAbortMethod(name) || Contains(kOtherAbortMethods, name);
}

// Obj is kept as a reference, because the abort methods are later run on the same object; the
// caller's pointer must outlive the run. The count of exceptions in flight is taken now so that
// the destructor can tell an error leaving this body from one that was already under way.
MethodRun::MethodRun(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                     DDObjectPtr& Obj, bool InAbort)
    : kernel_(Kernel), componentModel_(ComponentModel), obj_(Obj), inAbort_(InAbort),
      uncaughtAtStart_(std::uncaught_exceptions()) {
  if (inAbort_ && !IsAbortMethod(Name)) {
    throw ComError(E_FAIL, "TxDevDesc", "The method \"" + Name + "\" is no abort method and does not run as one");
  }
  if (!componentModel_) RaiseVbError(VbErrorCode::ObjectNotSet);
  lib_ = componentModel_->DDBuiltinLib(Obj, Name);
  if (!lib_) RaiseVbError(VbErrorCode::ObjectNotSet);
  // An undo run on its own starts from the state it puts back.
  if (!inAbort_) NameStateLeft(UndoWarning(Name), true);
}

namespace {
// The state the warning names with its two names, none for a warning of no undo's.
std::optional<UndoStateNames> NamesWarned(const std::string& warning) {
  // A warning that matches no row gives no names, and the callers then leave the record untouched,
  // so they may pass the warning of a method that undoes nothing.
  const UndoStateRow* row = UndoStateRowWarned(warning);
  if (!row) return std::nullopt;
  return UndoStateNames{row->id, StateSent(*row), StateNotSent(*row)};
}
}  // namespace

void MethodRun::NameStateLeft(const std::string& warning, bool mayRemain) {
  const auto record = std::dynamic_pointer_cast<IUndoStateRecord>(componentModel_);
  const auto names = NamesWarned(warning);
  if (!names || !record) return;
  TryStep([&] {
    record->SetStateMayRemain(*names, mayRemain);
    // The state can be named again after its undo has sent, as when WarnUnconfirmed follows the
    // tries. Repeating the sent mark keeps it from being shown as not sent.
    if (mayRemain && undoSent_.contains(names->id)) record->SetUndoSent(names->id);
  });
}

void MethodRun::UndoSends(const std::string& warning) {
  const auto record = std::dynamic_pointer_cast<IUndoStateRecord>(componentModel_);
  const auto names = NamesWarned(warning);
  if (!names || !record) return;
  // The set lets just the first send for a state through to the record; a second or third try of
  // the same undo stops here.
  if (!undoSent_.insert(names->id).second) return;
  TryStep([&] { record->SetUndoSent(names->id); });
}

bool MethodRun::UndoRegistered(const std::string& warning) const {
  // The comparison is by warning and not by method name, so two abort methods that put back the
  // same state count as one.
  return std::any_of(abortMethods_.begin(), abortMethods_.end(),
                     [&warning](const std::string& name) { return UndoWarning(name) == warning; });
}

void MethodRun::ChangeGoesOut(const std::string& undo) {
  const auto record = std::dynamic_pointer_cast<IUndoStateRecord>(componentModel_);
  const std::string warning = UndoWarning(undo);
  // An abort method marks no change of its own, and a state whose undo is already registered is
  // already named as one that may remain, so neither needs a mark here.
  if (inAbort_ || warning.empty() || !record || UndoRegistered(warning)) return;
  changeOnTheWire_ = warning;
  TryStep([&] { record->SetChangeOnTheWire(NamesWarned(warning)); });
}

void MethodRun::ChangeEnded(bool registeredNext) {
  // With registeredNext true the mark stays, and AddAbortMethod takes it away once the undo is
  // registered. If the body ends without registering it, the destructor's call clears it.
  if (changeOnTheWire_.empty() || registeredNext) return;
  changeOnTheWire_.clear();
  if (const auto record = std::dynamic_pointer_cast<IUndoStateRecord>(componentModel_)) {
    TryStep([&] { record->SetChangeOnTheWire(std::nullopt); });
  }
}

MethodRun::~MethodRun() {
  ChangeEnded(false);
  const auto record = std::dynamic_pointer_cast<IMethodOutcomeRecord>(componentModel_);
  if (!record) return;
  if (inAbort_) {
    // Read by the run this abort method ends (Aborted), which records its own outcome last. An
    // error of the library (a code its command does not define) ends that run with an error, also
    // where a later try of the undo was confirmed.
    if (undoUnconfirmed_) {
      TryStep([&] { record->SetMethodOutcome(Outcome()); });
    } else if (lib_->IsInternalError()) {
      TryStep([&] { record->SetMethodOutcome(MethodOutcome::Failed); });
    }
    return;
  }
  // A higher count than at the start means an error is unwinding this body, which outranks the
  // outcome it had set. Testing for more than zero would be wrong for a run begun while another
  // error was already unwinding.
  const auto outcome = std::uncaught_exceptions() > uncaughtAtStart_ ? MethodOutcome::Failed : Outcome();
  TryStep([&] { record->SetMethodOutcome(outcome); });
}

void MethodRun::EndAsValueNotRead(const std::string& name) {
  SetOutcome(MethodOutcome::Refused);
  if (const auto record = std::dynamic_pointer_cast<IMethodOutcomeRecord>(componentModel_)) {
    TryStep([&] { record->SetMethodFailedValue(name); });
  }
}

// An unset outcome reads as completed, then a refused step is folded in. With stepRefused_ set,
// Completed becomes Refused and EndedByChoice becomes EndedByChoiceAfterRefusal, while Cancelled,
// Failed or DeviceLost stay as they are. Code that tests outcome_ directly asks something else:
// whether anything has been set yet.
MethodOutcome MethodRun::Outcome() const {
  const MethodOutcome outcome = outcome_.value_or(MethodOutcome::Completed);
  if (!stepRefused_) return outcome;
  if (outcome == MethodOutcome::Completed) return MethodOutcome::Refused;
  if (outcome == MethodOutcome::EndedByChoice) return MethodOutcome::EndedByChoiceAfterRefusal;
  return outcome;
}

Variant MethodRun::Ids(const std::vector<std::int32_t>& ids) {
  VariantArray array;
  for (const auto id : ids) array.Push(Variant(id));
  return Variant(array);
}

DDLocalValuePtr MethodRun::CharArray(std::int32_t size) { return std::make_shared<DDLocalValue>(size); }

// The readers run here, so the state is a snapshot of this moment. A body that changes a local
// between two prompts needs no further call, since the prompt builtins hand over anew.
void MethodRun::HandOver() {
  auto state = std::make_shared<Collection>();
  for (const auto* list : {&locals_, &extras_}) {
    for (const auto& local : *list) state->Add(local.value(), Variant(local.name));
  }
  lib_->SetCurrentMethodState(state);
}

std::string MethodRun::Text(const std::string& dictionaryText) { return lib_->LangText(dictionaryText); }

bool MethodRun::Acknowledge(const std::string& prompt, const Variant& ids) {
  HandOver();
  lib_->Acknowledge(prompt, ids);
  return Aborted();
}

bool MethodRun::Delay(std::int32_t seconds, const std::string& prompt, const Variant& ids) {
  HandOver();
  lib_->Delay(seconds, prompt, ids);
  return Aborted();
}

namespace {
// Marks a wait in the record while it shows; unmarked also when an error leaves the wait.
class WaitForCancelMark {
public:
  explicit WaitForCancelMark(std::shared_ptr<IWaitForCancelRecord> record) : record_(std::move(record)) {
    if (record_) record_->SetWaitingForCancel(true);
  }
  ~WaitForCancelMark() {
    // The step is wrapped because an error escaping a destructor ends the program, and this one
    // may run while another error is unwinding.
    if (record_) TryStep([this] { record_->SetWaitingForCancel(false); });
  }
  WaitForCancelMark(const WaitForCancelMark&) = delete;
  WaitForCancelMark& operator=(const WaitForCancelMark&) = delete;

private:
  std::shared_ptr<IWaitForCancelRecord> record_;
};
}  // namespace

bool MethodRun::WaitForCancel(std::int32_t seconds, const std::string& prompt, const Variant& ids) {
  {
    // Unmarked before the abort methods run.
    const WaitForCancelMark mark(std::dynamic_pointer_cast<IWaitForCancelRecord>(componentModel_));
    HandOver();
    lib_->Delay(seconds, prompt, ids);
  }
  return Aborted();
}

bool MethodRun::SelectFromList(const std::string& prompt, const std::string& options, std::int32_t& choice,
                               const Variant& ids) {
  HandOver();
  // The result waits in a local until the abort test has passed, so a cancelled prompt leaves
  // choice as it was. In an abort method the test returns false even after an abort, and choice
  // then takes whatever the library returned.
  const auto result = lib_->SelectFromList(prompt, ids, options);
  if (Aborted()) return true;
  choice = result;
  return false;
}

bool MethodRun::GetDevVarValue(const std::string& prompt, const std::string& variable, const Variant& ids) {
  HandOver();
  lib_->GetDevVarValue(prompt, ids, variable);
  return Aborted();
}

bool MethodRun::Send(std::int16_t command, const DDLocalValuePtr& status) {
  lib_->Send(command, status);
  return AbortedAfterSend(command);
}

bool MethodRun::SendCommand(std::int16_t command) {
  lib_->SendCommand(command);
  return AbortedAfterSend(command);
}

bool MethodRun::SendTaking(std::int16_t command, const DDLocalValuePtr& status, const std::string& undo,
                           const std::function<void()>& registerUndo) {
  // Marked before the request leaves, so that the state is already named if the run is broken off
  // during the exchange.
  ChangeGoesOut(undo);
  lib_->Send(command, status);
  // This has to come before the abort test below: Aborted takes the abort list when it starts, so
  // an undo registered later would not run for this send.
  TakeUnconfirmedSend(registerUndo);
  // The body registers the undo once the device took the change with response code 0.
  ChangeEnded(!lib_->IsAbort() && status->Element(0) == 0);
  return AbortedAfterSend(command);
}

bool MethodRun::SendCommandTaking(std::int16_t command, const std::string& undo,
                                  const std::function<void()>& registerUndo) {
  ChangeGoesOut(undo);
  lib_->SendCommand(command);
  TakeUnconfirmedSend(registerUndo);
  // The body registers the undo whatever the device answered.
  ChangeEnded(!lib_->IsAbort());
  return AbortedAfterSend(command);
}

void MethodRun::TakeUnconfirmedSend(const std::function<void()>& registerUndo) {
  // Without an abort the body goes on and judges the exchange itself, so registering here as well
  // could enter the undo twice. An abort method registers none, since its own abort test never
  // runs a list.
  if (lib_->OutcomeUnknown() && lib_->IsAbort() && !inAbort_) registerUndo();
}

bool MethodRun::AbortedAfterSend(std::int16_t command) {
  // Sorts out why the library aborted before Aborted would call it a cancel. An outcome already
  // set is kept, and a lost device or an internal error is left to Aborted, which has its own
  // outcomes for them. In the status bytes, element 0 is the response code, 1 the communication
  // error and 2 the device's status.
  if (lib_->IsAbort() && !inAbort_ && !outcome_ && !DeviceLost() && !lib_->IsInternalError()) {
    const std::uint8_t communicationError = lib_->SendStatus()[1];
    std::string said;
    if (lib_->ReplyCutShort()) {
      // The device did not confirm the request, and may have taken it unless it only reads.
      said = OnlyReads(kernel_, command) ? kReplyCutShortReadText : kReplyCutShortWriteText;
    } else if (communicationError != 0) {
      std::array<char, 8> hex{};
      // Two hex digits cover the whole byte: 136 gives "0x88" and 7 gives "0x07", four characters
      // and the terminator in a buffer of eight.
      std::snprintf(hex.data(), hex.size(), "0x%02X", communicationError);
      said = std::string("communication error ") + hex.data();
    }
    if (!said.empty()) {
      // Set before the abort test at the end, which would otherwise find no outcome and record a
      // cancel. If all three status bytes are 0 and the reply was whole, nothing is set and the
      // abort does count as the user's cancel.
      outcome_ = MethodOutcome::Refused;
      TryStep([&] { lib_->PutMessage("Command " + std::to_string(command) + ": " + said, NoVariables()); });
    } else if (lib_->SendStatus()[0] != 0 || lib_->SendStatus()[2] != 0) {
      // The run's status handling aborted on the device's refusal or its status: no cancel.
      outcome_ = MethodOutcome::Refused;
    }
  }
  return Aborted();
}

bool MethodRun::AbortedAfterMoreStatus() {
  // A cut-short status reply need not have aborted the library. Raising the abort here lets the
  // test below take its refusal path, with the text for a short reply; an abort method goes on
  // instead.
  if (lib_->ReplyCutShort() && !lib_->IsAbort() && !inAbort_) lib_->Abort(false);
  return AbortedAfterSend(HartCommand::ReadAdditionalDeviceStatus);
}

bool MethodRun::DisplayResponseStatus(std::int16_t command, std::int16_t code) {
  lib_->DisplayResponseStatus(command, code);
  return Aborted();
}

bool MethodRun::ProcessAbort() {
  lib_->ProcessAbort();
  return Aborted();
}

bool MethodRun::VARID(const std::string& variable, std::int32_t& id) {
  const auto result = lib_->VARID(variable);
  if (Aborted()) return true;
  id = result;
  return false;
}

std::int32_t MethodRun::SendTrans(std::int16_t command, std::int16_t transaction, const DDLocalValuePtr& status) {
  return lib_->SendTrans(command, transaction, status);
}

std::int32_t MethodRun::SendCommandTrans(std::int16_t command, std::int16_t transaction) {
  return lib_->SendCommandTrans(command, transaction);
}

std::int32_t MethodRun::GetMoreStatus(const DDLocalValuePtr& status, const DDLocalValuePtr& moreStatus) {
  return lib_->GetMoreStatus(status, moreStatus);
}

void MethodRun::DisplayXmtrStatus(const std::string& statusVariable, std::int16_t bits) {
  lib_->DisplayXmtrStatus(statusVariable, bits);
}

void MethodRun::PutMessage(const std::string& message, const Variant& ids) {
  HandOver();
  lib_->PutMessage(message, ids);
}

void MethodRun::Abort(bool userNotify) { lib_->Abort(userNotify); }

bool MethodRun::Accepted(const std::string& commandName, std::uint8_t code) const {
  if (code == 0) return true;
  // Codes of type 0 and 1 are accepted and a higher type is not. An unknown command, or a code the
  // command does not define, counts as not accepted.
  constexpr std::int32_t kLastAcceptedType = 1;
  const auto command = kernel_->GetCommand(DDDefinition::Create(commandName, DDItemKind::Command));
  const auto codes = command ? command->ResponseCodes() : nullptr;
  const auto defined = codes ? codes->Find(code) : nullptr;
  return defined && defined->Type() <= kLastAcceptedType;
}

// Stricter than Accepted: a code other than 0 ends the method here, even one the command defines
// as a warning. In an abort method both calls below return false, so the body goes on after the
// text.
bool MethodRun::ResponseCheck(std::int16_t command, const DDLocalValuePtr& status) {
  const std::uint8_t code = status->Element(0);
  if (code == 0) return false;
  // Set before the text is shown, because an abort during that display would otherwise be recorded
  // as a cancel.
  outcome_ = MethodOutcome::Refused;
  if (DisplayResponseStatus(command, code)) return true;
  return ProcessAbort();
}

std::optional<RefusedStep> MethodRun::RefusalOf(std::int32_t command, std::uint8_t code) const {
  if (code == 0) return std::nullopt;
  // Several commands can share a number, and the first one's response codes decide. A code of type
  // 1 gives no refusal, one of type 2 gives a refusal with its description, and an undefined code
  // gives one with an empty description.
  const auto commands = CommandsNumbered(kernel_, static_cast<std::int16_t>(command));
  const auto codes = commands.empty() ? nullptr : commands.front()->ResponseCodes();
  const auto defined = codes ? codes->Find(code) : nullptr;
  constexpr std::int32_t kLastAcceptedType = 1;
  if (defined && defined->Type() <= kLastAcceptedType) return std::nullopt;
  return RefusedStep{command, code, defined ? defined->Description() : std::string()};
}

void MethodRun::RecordRefusedStep(const RefusedStep& step, bool replace) {
  const auto record = std::dynamic_pointer_cast<IMethodOutcomeRecord>(componentModel_);
  if (!record) return;
  TryStep([&] {
    // A negative command number means no step is recorded yet. Steps the method went on from keep
    // the first refusal, while the step the user ended at replaces it.
    if (replace || record->MethodRefusedStep().command < 0) record->SetMethodRefusedStep(step);
  });
}

void MethodRun::EndAtUsersChoiceAfterRefusal() {
  SetOutcome(MethodOutcome::EndedByChoiceAfterRefusal);
  // The step the user ends at is the run's last send, when the device refused it.
  const auto record = std::dynamic_pointer_cast<IMethodOutcomeRecord>(componentModel_);
  // An error while reading the record is treated like a missing record: the outcome set above
  // stands and no step is named.
  const auto last = record ? TryValue([&] { return record->MethodLastSend(); }) : std::nullopt;
  if (!last || last->command < 0) return;
  if (const auto refused = RefusalOf(last->command, last->responseCode)) RecordRefusedStep(*refused, true);
}

bool MethodRun::WentOnAfterRefusal(std::int16_t command, const std::string& step, const std::string& goesOn) {
  // Reads the status of the last exchange, so the call must come right after the command it names,
  // before another send overwrites those bytes.
  const auto refused = RefusalOf(command, lib_->SendStatus()[0]);
  if (!refused) return false;
  // Kept apart from outcome_, so that the body may still set Completed or EndedByChoice at its end
  // and Outcome folds the refusal in.
  stepRefused_ = true;
  RecordRefusedStep(*refused, false);
  const std::string reason = refused->description.empty() ? "response code " + std::to_string(refused->responseCode)
                                                          : Text(refused->description);
  TryStep([&] { PutMessage(step + " was refused by the device: " + reason + "; " + goesOn); });
  return true;
}

namespace {
// The channel's time-outs, as the component model's communication reaches it (none offline).
std::shared_ptr<IFdtChannelTimeouts> ChannelTimeouts(const IDDComponentsPtr& componentModel) {
  // An error on the way, a component model without this wrapper and a missing communication all
  // end in the same null, so callers need to handle just that one case.
  return TryValue([&]() -> std::shared_ptr<IFdtChannelTimeouts> {
           const auto wrapper = std::dynamic_pointer_cast<IFDTCommWrapper>(componentModel->HARTComm());
           return wrapper ? std::dynamic_pointer_cast<IFdtChannelTimeouts>(wrapper->FDTCommunication()) : nullptr;
         })
      .value_or(nullptr);
}

}  // namespace

std::unique_ptr<UndoRetryMark> MethodRun::MarkUndo(const std::string& restores, std::int32_t waitSeconds) {
  return std::make_unique<UndoRetryMark>(std::dynamic_pointer_cast<IUndoRetryRecord>(componentModel_),
                                         ChannelTimeouts(componentModel_), restores, waitSeconds, !inAbort_);
}

// Each pass marks the try, waits, sends and judges. In an ordinary run an abort during the wait,
// the send or the refusal's text gives Ended; in an abort method the abort test stays false, so
// the tries go on up to the bound. With tries at 0 nothing is sent and the undo is not confirmed.
MethodRun::Confirmation MethodRun::SendUntilConfirmed(std::int16_t command, const DDLocalValuePtr& status, int tries,
                                                      const std::string& restores, const std::string& warning,
                                                      std::int32_t waitSeconds,
                                                      const std::function<bool()>& beforeEach) {
  std::string notSentShown;
  const auto marked = MarkUndo(restores, waitSeconds);
  UndoRetryMark& mark = *marked;
  // A channel whose link ended takes no request any more: the tries stop at once.
  const auto wrapper = TryValue([this] { return componentModel_->HARTComm(); }).value_or(nullptr);
  const auto linkEnded = [&wrapper] {
    return wrapper && TryValue([&wrapper] { return wrapper->LinkEnded(); }).value_or(false);
  };
  bool unanswered = false;
  for (int sent = 0; sent < tries; ++sent) {
    // With tries at 3 the passes report 3, 2 and 1 left, and those after the first are marked as
    // retries. Whether the previous try went unanswered is passed along.
    mark.TryBegins(tries - sent, sent > 0, unanswered);
    if (mark.Stopped() || linkEnded()) break;
    if (beforeEach && beforeEach()) return Confirmation::Ended;
    // Asked a second time because the user may have stopped the retries during the wait; without
    // this, one more request would still go out after the stop.
    if (mark.Stopped()) break;
    mark.SendBegins();
    // Comes after the wait and the stop tests, so the state is still named as not sent when the
    // loop ends before a request goes out.
    UndoSends(warning);
    // A request the kernel could not send (a value it needs could not be read) is not confirmed:
    // its cause is shown once, and the next pass tries again.
    IgnoredErrors notSent;
    bool ended = false;
    if (!notSent.Run([&] { ended = Send(command, status); })) {
      const std::string& cause = notSent.Last()->Description();
      // The cause is compared with the last one shown, so the same failure on three passes gives
      // one message and a different cause is shown again. The pass still uses up one of the tries.
      if (cause != notSentShown) TryStep([&] { PutMessage(cause); });
      notSentShown = cause;
      unanswered = false;
      continue;
    }
    if (ended) return Confirmation::Ended;
    unanswered = DeviceLost();
    const std::uint8_t code = status->Element(0);
    if (code != 0 && DisplayResponseStatus(command, code)) return Confirmation::Ended;
    // All three must hold: response code 0, no communication error and a builtin return code of 0.
    // A warning code is therefore not a confirmation, and the next pass sends again.
    if (code == 0 && status->Element(1) == 0 && lib_->BiRc() == 0) return Confirmation::Confirmed;
  }
  return Confirmation::NotConfirmed;
}

bool MethodRun::SendAsUndo(std::int16_t command, const DDLocalValuePtr& status, const std::string& restores,
                           const std::string& warning, const std::function<bool(bool ended)>& rest) {
  // The mark lives until this function returns, so it also covers rest. An error thrown by Send
  // skips rest and releases the mark on the way out.
  const auto mark = MarkUndo(restores);
  mark->TryBegins(1, false);
  UndoSends(warning);
  const bool ended = Send(command, status);
  // rest is called even when ended is true and its result replaces that value, so it has to pass
  // ended on if the body is to stop.
  return rest ? rest(ended) : ended;
}

bool MethodRun::AbortNotice(const DDLocalValuePtr& dispString) {
  // Set before the delay, since a cancel during those two seconds would otherwise turn the end
  // into Cancelled. An outcome the body chose earlier is kept.
  if (!outcome_) outcome_ = MethodOutcome::Refused;
  dispString->SetText(Text(kAbortNotice));
  if (Delay(2, dispString->Text())) return true;
  return ProcessAbort();
}

void MethodRun::IgnoreStatus() {
  lib_->SetDeviceStatus(255, 0);
  lib_->SetAllRespCode(0);
  lib_->SetXmtrDeviceStatus(255, 0);
  lib_->SetXmtrAllRespCode(0);
}

void MethodRun::AddAbortMethod(const std::string& name) {
  // The library goes first, so an error there leaves the mirror unchanged. A name added twice
  // stands twice in the mirror, and RemoveAbortMethod takes out one entry per call.
  lib_->AddAbortMethod(name);
  abortMethods_.push_back(name);
  const std::string warning = UndoWarning(name);
  NameStateLeft(warning, true);
  // The change on the wire is named from now on as a state its undo puts back.
  if (!warning.empty() && warning == changeOnTheWire_) ChangeEnded(false);
}

void MethodRun::RemoveAbortMethod(const std::string& name) {
  lib_->RemoveAbortMethod(name);
  // The method puts the state back itself, or keeps it as its work.
  NameStateLeft(UndoWarning(name), false);
  if (const auto found = std::find(abortMethods_.begin(), abortMethods_.end(), name); found != abortMethods_.end()) {
    abortMethods_.erase(found);
  }
}

void MethodRun::RemoveAllAbortMethods() {
  lib_->RemoveAllAbortMethod();
  // The names are needed to withdraw the states they put back, so the mirror is emptied after this
  // loop and not before.
  for (const auto& name : abortMethods_) NameStateLeft(UndoWarning(name), false);
  abortMethods_.clear();
}

void RunAbortMethod(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& name,
                    DDObjectPtr& Obj) {
  // The entry is looked up before the body is dispatched, so a name the device data does not hold
  // becomes an error naming the method. Aborted holds that error back until the other abort
  // methods have run.
  const auto database = ComponentModel->DDWorkerDB();
  if (!database) RaiseVbError(VbErrorCode::ObjectNotSet);
  const auto entry = database->ReadObject(DDDefinition::Create(name, DDItemKind::Method));
  if (!entry || !entry->Method()) {
    throw ComError(E_FAIL, "TxDevDesc", "The abort method \"" + name + "\" is not in the device data model");
  }
  bool inAbort = true;
  DispatchMethodBody(Kernel, ComponentModel, name, Obj, inAbort);
}

bool MethodRun::DeviceLost() const { return CommDeviceLost(lib_->BiRc()); }

bool MethodRun::WarnUnconfirmed(bool confirmed, const std::string& warning) {
  return WarnUnconfirmed(confirmed, warning, DeviceLost());
}

bool MethodRun::WarnUnconfirmed(bool confirmed, const std::string& warning, bool deviceLost) {
  // A confirmed undo withdraws its state from the record, and an unconfirmed one names it as
  // possibly remaining, before the user is asked anything.
  NameStateLeft(warning, !confirmed);
  if (confirmed) return false;
  // Set before the prompt, so the destructor of an abort method reports the unconfirmed undo even
  // if showing the warning fails.
  undoUnconfirmed_ = true;
  if (deviceLost) {
    SetOutcome(MethodOutcome::DeviceLost);
  } else if (lib_->IsInternalError()) {
    // A reply the library could not take (a response code its command does not define) is an
    // error, also where the undo ran as an abort method and tried on after it.
    SetOutcome(MethodOutcome::Failed);
  } else if (Outcome() != MethodOutcome::Cancelled && Outcome() != MethodOutcome::Failed) {
    SetOutcome(MethodOutcome::Refused);
  }
  // The outcome is already settled, so a cancel of this prompt does not turn it into Cancelled.
  // The prompt's own result is not needed, because the method ends either way.
  Acknowledge(warning);
  return true;
}

void MethodRun::TakeUnconfirmedUndo(MethodOutcome undo) {
  // An undo's refusal or failure replaces an ordinary end: Completed with Refused becomes Refused.
  // Cancelled with Refused stays Cancelled, but Cancelled with DeviceLost becomes DeviceLost,
  // since a lost device replaces whatever the run had.
  const bool ordinaryEnd = Outcome() == MethodOutcome::Completed || Outcome() == MethodOutcome::EndedByChoice;
  const bool unconfirmed = undo == MethodOutcome::Refused || undo == MethodOutcome::Failed;
  // An error of the library in the undo is the run's error also after a way out the user took
  // after a refused step.
  const bool errorAfterChoice = undo == MethodOutcome::Failed && Outcome() == MethodOutcome::EndedByChoiceAfterRefusal;
  if (undo == MethodOutcome::DeviceLost || (unconfirmed && ordinaryEnd) || errorAfterChoice) {
    outcome_ = undo;
  }
}

bool MethodRun::Aborted() {
  // An abort method is never ended here, which lets an undo keep trying after an error and keeps
  // abort methods from starting one another.
  if (!lib_->IsAbort() || inAbort_) return false;
  auto abortMethods = lib_->AbortMethodsList();
  // A lost device and an internal error overwrite an outcome set earlier, with the internal error
  // winning when both apply. Cancelled is filled in just where nothing was set before.
  if (DeviceLost() && !lib_->IsInternalError()) {
    outcome_ = MethodOutcome::DeviceLost;
  } else if (lib_->IsInternalError()) {
    // The error emptied the library's list: what undoes a device state still runs.
    outcome_ = MethodOutcome::Failed;
    abortMethods = std::make_shared<DDItemList>();
    for (const auto& name : abortMethods_) {
      if (IsSafetyAbortMethod(name)) abortMethods->Add(DDDefinition::Create(name, DDItemKind::Method));
    }
  } else if (!outcome_) {
    outcome_ = MethodOutcome::Cancelled;
  }
  // The mirror has served the rebuilt list by now. Emptying it before the undos run keeps a later
  // abort test from rebuilding the same list, and the states stay named until their undos confirm
  // them.
  abortMethods_.clear();
  if (!abortMethods) return true;
  const auto record = std::dynamic_pointer_cast<IMethodOutcomeRecord>(componentModel_);
  if (record) {
    // The run's last send, refused step and failed value stay for its judge; the abort methods' sends
    // come after. A run the device's refusal of its last send ended keeps that send as its refused step.
    TryStep([&] {
      const MethodSend lastSend = record->MethodLastSend();
      RefusedStep refusedStep = record->MethodRefusedStep();
      // A response code is judged as a refusal just when the exchange had no communication error;
      // otherwise the step recorded earlier is kept.
      if (outcome_ == MethodOutcome::Refused && lastSend.command >= 0 && lastSend.commError == 0) {
        if (auto ending = RefusalOf(lastSend.command, lastSend.responseCode)) {
          ending->endedTheRun = true;
          refusedStep = *ending;
        }
      }
      const std::string failedValue = record->MethodFailedValue();
      // Clearing also drops any earlier outcome, so what is read after the loop comes from the
      // abort methods. The three saved values are written back at once.
      record->ClearMethodOutcome();
      record->SetMethodLastSend(lastSend);
      record->SetMethodRefusedStep(refusedStep);
      record->SetMethodFailedValue(failedValue);
    });
  }
  // Every abort method runs, also when one before it fails: a later one may bring the loop out of a
  // fixed state. The first failure is raised after the last one has run.
  std::optional<ComError> firstFailure;
  for (const auto& definition : *abortMethods) {
    try {
      // An empty entry counts as a failure of that entry alone: the error is held like the others
      // and the loop goes on.
      if (!definition) RaiseVbError(VbErrorCode::ObjectNotSet);
      RunAbortMethod(kernel_, componentModel_, definition->Name(), obj_);
    } catch (const ComError& failure) {
      if (!firstFailure) firstFailure = failure;
    }
  }
  if (const auto again = lib_->AbortMethodsList()) {
    for (const auto& definition : *again) kernel_->GetMethod(definition);
  }
  if (record) {
    // An abort method whose undo was confirmed records nothing unless the library met an internal
    // error, so it does not hide an unconfirmed undo of one that ran before it.
    if (const auto undo = TryValue([&] { return record->LastMethodOutcome(); })) TakeUnconfirmedUndo(*undo);
  }
  // Thrown after the undo's outcome has been taken over. The error then leaves the body, and the
  // destructor records the run as failed.
  if (firstFailure) throw *firstFailure;
  return true;
}

}  // namespace qv
