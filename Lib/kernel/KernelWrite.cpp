// Variable write: device write through the write command, local write, audit trail, data-set
// state; and the access rights that editing and writing share.

#include <utility>

#include "Lib/common/API32Helpers.h"
#include "Lib/common/TraceHooks.h"
#include "Lib/kernel/IAuditTrailManager.h"
#include "Lib/kernel/KernelInternal.h"
#include "Lib/kernel/KernelServices.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IResponseCodeAnswer.h"
#include "interfaces/gui/ObjectErrorKind.h"
#include "platform/hart/HartCodes.h"

namespace qv {

using namespace kernel;

namespace {

std::int32_t CurrentAuditTrailMode(const std::shared_ptr<IAuditTrailManager>& manager) {
  if (!manager) return 0;
  auto mode = TryValue([&] { return manager->AuditTrailMode(); });
  return mode ? *mode : 0;
}

// The device's refusal of a write: the response code's description, as the DD gives it with all
// its languages, else the code's number.
VariableWriteOutcome RefusedWrite(std::int32_t code, const DDCommandRef& reference) {
  const auto listed = reference.ListedResponseCode(code);
  return {VariableWriteOutcome::Result::Refused,
          listed && !listed->Description().empty() ? listed->Description() : "Response code " + std::to_string(code)};
}

// Reports the write's status to the GUI manager; the answer to its message goes into the outcome
// when one was asked for and the GUI manager hands it back.
void ReportWriteStatus(const IDDDTMGUIPtr& gui, VariableWriteOutcome* outcome, const StatusBytes& status,
                       const DDCommandRefPtr& reference) {
  if (!gui) return;
  const auto answering = outcome ? std::dynamic_pointer_cast<IResponseCodeAnswer>(gui) : nullptr;
  if (!answering) {
    gui->ResponseCodeError(status, reference);
    return;
  }
  outcome->messageAnswer = answering->AnswerResponseCode(status, reference);
}

}  // namespace

// The outcome belongs to this write alone. It was once pieced together by the SDK manager from the
// GUI manager's error reports during the write, which also took the refusal of any other
// transaction that ran while this one waited for the device.
VariableWriteOutcome CHARTKernel::WriteVariableWithOutcome(const DDDefinitionPtr& Definition, const Variant& Value) {
  VariableWriteOutcome outcome;
  requestedWriteOutcome_ = &outcome;
  const ScopeExit unclaimed([&] { requestedWriteOutcome_ = nullptr; });
  WriteVariable(Definition, Value);
  if (!outcome.commResult) outcome.commResult = kCommNothingExecuted;
  if (outcome.result == VariableWriteOutcome::Result::Refused) return outcome;
  // A value not taken or not sent leaves its error on the variable, or stays marked to be written.
  const auto entry = RequireDatabase()->ReadObject(Definition);
  const auto variable = entry ? entry->MakeVariable() : nullptr;
  if (variable && (variable->ToBeWritten() || variable->ErrorCode() != 0)) {
    outcome.result = VariableWriteOutcome::Result::NotWritten;
    outcome.text = variable->ErrorText();
  }
  return outcome;
}

void CHARTKernel::WriteVariable(const DDDefinitionPtr& Definition, const Variant& Value) {
  VariableWriteOutcome* const outcome = std::exchange(requestedWriteOutcome_, nullptr);
  const auto frame = OpenTraceFrame("IDDKernel_WriteVariable");
  WriteDefinitionLine(frame, Definition);
  auto variable = GetVariable(Definition);
  if (frame.tracer) WriteTraceLine(frame, "> Val: " + ValueTrace(variable, Value));
  BreakTraceStack(frame);

  const VariableWrite write{Definition, Value, variable, variable->MakeObject(), RequireDatabase(), Gui(), outcome};
  const std::string& name = Definition->Name();
  if (!variable->Validity() && write.gui) write.gui->ObjectError(write.entry, ObjectErrorKind::NotValidSilent);

  // What may not be edited may not be written either; the library's own variables (the lock
  // state among them) stay writable.
  if (!IsLibraryItemName(name) && EditingLocked(false)) {
    if (write.gui) write.gui->ObjectError(write.entry, ObjectErrorKind::CannotBeWritten);
    CloseTraceResult(frame, 3, [&] { return "<Result: access denied"; });
    return;
  }

  const bool local = variable->IsLocal();
  const bool writable = variable->CanWrite();
  const bool accepted = variable->CheckValue(Value, true);

  if (!local && writable && accepted) {
    if (!WriteDeviceVariable(write)) {
      CloseTraceExit(frame, 1);
      return;
    }
  } else if (local && accepted) {
    WriteLocalVariable(write);
  } else {
    if (write.gui) write.gui->ObjectError(write.entry, ObjectErrorKind::CannotBeWritten);
    write.db->SetVariableToBeWritten(Definition, false);
  }

  if (frame.forwarded) TraceLevelText(frame, 1, "Write VARIABLE " + name + " Completed");
  if (frame.forwarded) TraceLevelText(frame, 2, "VARIABLE " + name + ":" + VariableTrace(variable, 2));
  CloseTraceExit(frame, 2);
}

bool CHARTKernel::WriteDeviceVariable(const VariableWrite& write) {
  const bool valid = write.variable->Validity();
  write.variable->SetValue(write.value);
  if (valid) write.db->SetVariableError(write.definition, 0, std::string());
  write.db->WriteValue(write.definition, write.value);
  if (write.gui) write.gui->ShowObject(write.db->ReadObject(write.definition));
  // Never sent while the DD does not allow it; the value waits, marked to be written.
  if (!valid) return false;
  // A command may carry the values in this unit beside it (the drift limit with its units).
  ConvertUnitDependents(write.definition);

  const auto reference = FindWriteCommand(write.definition);
  if (!reference) {
    // The value stays in the database, marked to be written, so that a later write of the
    // changes tries again.
    if (write.gui) write.gui->ObjectError(write.entry, ObjectErrorKind::NotWritableToDevice);
    return false;
  }
  SendWriteCommand(write, reference);
  return true;
}

void CHARTKernel::SendWriteCommand(const VariableWrite& write, const DDCommandRefPtr& reference) {
  const std::string& name = write.definition->Name();
  const auto manager = AuditTrailManager(componentModel_);
  const std::int32_t mode = CurrentAuditTrailMode(manager);
  bool started = false;
  std::string invokeId;
  if (mode == 1 && pendingAuditDefinition_ && pendingAuditDefinition_->Name() == name &&
      !pendingAuditDocument_.empty()) {
    pendingAuditDefinition_ = nullptr;
    invokeId = CreateGuidString(false);
    auditTransactionId_ = invokeId;
    started = manager->OnStartTransaction(invokeId);
    TraceLine("IDDKernel_WriteVariable (AuditTrail, OnStartTransaction): " + BoolText(started));
  }
  auto endAudit = [&] {
    if (!started) return;
    TraceLine("AuditTrailManager.OnEndTransaction()");
    TryStep([&] { manager->OnEndTransaction(invokeId); });
    auditTransactionId_.clear();
  };
  // An audit transaction that was opened is always closed.
  const ScopeExit closeAudit([&] { endAudit(); });
  const auto command = reference->Command();
  const auto outcome = ExecuteTransaction(command, static_cast<std::int16_t>(reference->Transaction()));
  if (write.outcome) write.outcome->commResult = outcome ? outcome->result : kCommNothingExecuted;
  const auto transaction = command->Transactions()->Find(reference->Transaction());
  const auto replied = outcome && transaction ? GetTransactionStatusBytes(transaction, *outcome) : std::nullopt;
  const StatusBytes status = replied.value_or(StatusBytes{0, 0, 0});
  if (!replied || status[1] != 0) {
    // Not sent, no status, or a communication error (no answer among them): nothing says the
    // device took the value. It stays, marked to be written, for the next write of the changes.
    write.db->SetVariableToBeWritten(write.definition, true);
    if (write.gui) write.gui->ObjectError(write.entry, ObjectErrorKind::NotWritableToDevice);
    return;
  }
  if (status[0] != 0) {
    TakeRefusedWrite(write, reference, status);
  } else if (started && mode == 1) {
    RecordWriteAuditEvent(write, manager);
  }
  ReportWriteStatus(write.gui, write.outcome, status, reference);
  if (!IsLibraryItemName(name)) SetDataSetState(1);
}

void CHARTKernel::TakeRefusedWrite(const VariableWrite& write, const DDCommandRefPtr& reference,
                                   const StatusBytes& status) {
  write.db->SetVariableAvailable(write.definition, false);
  write.db->SetVariableToBeWritten(write.definition, false);
  ReadBack(write.definition);
  // The read back succeeds on its own: a refused write stays the failure of the last
  // transaction (the message's answer may still replace it).
  if (reference->RefusesWrite(status[0])) {
    if (const auto comm = Comm()) comm->SetLastResult(kCommFailed);
    if (write.outcome) {
      const VariableWriteOutcome refused = RefusedWrite(status[0], *reference);
      write.outcome->result = refused.result;
      write.outcome->text = refused.text;
      write.outcome->commResult = kCommFailed;
    }
  }
}

void CHARTKernel::RecordWriteAuditEvent(const VariableWrite& write,
                                        const std::shared_ptr<IAuditTrailManager>& manager) {
  std::int32_t errorCode = 0;
  if (auto stored = write.db->ReadObject(write.definition); stored && stored->MakeVariable()) {
    errorCode = stored->MakeVariable()->ErrorCode();
  }
  TraceLine("IDDKernel_WriteVariable (AuditTrail): " + write.definition->Name() +
            ", ErrorCode: " + std::to_string(errorCode));
  if (errorCode == 0) TryStep([&] { manager->OnAuditTrailEvent(pendingAuditDocument_); });
}

void CHARTKernel::WriteLocalVariable(const VariableWrite& write) {
  write.variable->SetValue(write.value);
  write.db->SetVariableError(write.definition, 0, std::string());
  write.db->WriteValue(write.definition, write.value);
  ExecuteRelations(write.definition);
  if (!IsLibraryItemName(write.definition->Name())) SetDataSetState(1);
  if (write.gui) write.gui->ShowObject(write.db->ReadObject(write.definition));
}

void CHARTKernel::ReadBack(const DDDefinitionPtr& definition) {
  const auto variable = ModelKernel()->ReadVariable(definition);
  if (auto gui = Gui(); gui && variable) gui->ShowObject(variable->MakeObject());
}

std::optional<StatusBytes> CHARTKernel::GetTransactionStatusBytes(const DDTransactionPtr& transaction,
                                                                  const TransactionOutcome& outcome) {
  const auto& reply = *transaction->Reply();
  if (reply.Count() <= 1) return std::nullopt;
  return outcome.status;
}

void CHARTKernel::SetDataSetState(std::int32_t state) {
  RequireDatabase()->WriteValue(VariableDefinition(LibraryItem::DataSetState), Variant(state));
}

void CHARTKernel::SetStorageState(std::int32_t state) {
  RequireDatabase()->WriteValue(VariableDefinition(LibraryItem::StorageState),
                                Variant(std::int32_t{state == 1 ? 1 : 0}));
}

bool CHARTKernel::EditingLocked(bool missingLevelDenies) {
  const auto db = Database();
  if (!db) return false;
  auto lockEntry = TryValue([&] { return db->ReadObject(VariableDefinition(LibraryItem::DataSetLockState)); });
  if (lockEntry && *lockEntry && (*lockEntry)->MakeVariable()) {
    const auto lock = TryValue([&] { return (*lockEntry)->MakeVariable()->Value().ToInteger(); });
    if (lock && *lock != 0) return true;
  }
  const auto levelDefinition = VariableDefinition(LibraryItem::FDTUserLevel);
  auto levelEntry = TryValue([&] { return db->ReadObject(levelDefinition); });
  if (!levelEntry || !*levelEntry) return missingLevelDenies;
  const auto level = TryValue([&] { return ModelKernel()->GetVariable(levelDefinition)->Value().ToLong(); });
  return !level || *level == 0;
}

}  // namespace qv
