// Variable read: synchronous, asynchronous and the refresh read of the GUI manager, and the
// substitute value of a variable that is not valid.

#include <utility>

#include "Lib/common/modDDPrintF.h"
#include "Lib/database/IDDWorkerDBInternal.h"
#include "Lib/kernel/KernelInternal.h"
#include "interfaces/gui/ObjectErrorKind.h"

namespace qv {

using namespace kernel;

namespace {

// The read condition without the emulation test.
bool NeedsDeviceRead(const DDVariable& variable) {
  // A value waiting to be written counts as newer than the device's, so a read must not replace
  // it.
  return !variable.IsLocal() && variable.CanRead() && !variable.Available() && !variable.ToBeWritten();
}

bool IsEmptyBound(const Variant& bound) { return bound.IsNull() || bound.IsEmpty(); }

bool Greater(const Variant& a, const Variant& b) {
  // Values that cannot be compared give no order and count as not greater.
  const auto order = ValueCompare(a, b);
  return order && *order > 0;
}

// Bounds are inclusive and an empty bound is open: 10 lies within 0 to 10, and also within 0 to
// nothing. A value that cannot be compared with a bound lies outside.
bool Within(const Variant& value, const Variant& lower, const Variant& upper) {
  if (!IsEmptyBound(lower)) {
    const auto order = ValueCompare(value, lower);
    if (!order || *order < 0) return false;
  }
  if (!IsEmptyBound(upper)) {
    const auto order = ValueCompare(value, upper);
    if (!order || *order > 0) return false;
  }
  return true;
}

}  // namespace

VariableReadOutcome CHARTKernel::ReadVariableWithOutcome(const DDDefinitionPtr& Definition) {
  VariableReadOutcome outcome;
  requestedReadOutcome_ = &outcome.transaction;
  // The pointer leads to a local, so it must not outlive this call even if ReadVariable did not
  // take it.
  const ScopeExit unclaimed([&] { requestedReadOutcome_ = nullptr; });
  outcome.variable = ReadVariable(Definition);
  return outcome;
}

// Returns the variable after making sure that it has a value: from the device if it needs one,
// from SubstituteValue if it is invalid and such reads are not forced, else as it stands. Failed
// commands do not throw from here; the variable's error state tells of them.
DDVariablePtr CHARTKernel::ReadVariable(const DDDefinitionPtr& Definition) {
  // Taken before anything else, because the evaluation and the unit variable can cause nested
  // reads that would otherwise claim it. The outcome keeps its initial value if this read sends no
  // command.
  TransactionOutcome* const ownOutcome = std::exchange(requestedReadOutcome_, nullptr);
  const ReadOperationGuard operation(*this);
  const auto frame = OpenTraceFrame("IDDKernel_ReadVariable");
  WriteDefinitionLine(frame, Definition);
  AdvanceEvaluationCounter();

  auto variable = GetVariable(Definition);
  const auto db = RequireDatabase();
  // Before the recursion exit, so that the dependency is noted even when the read is cut short.
  RecordConditionalRead(*variable, Definition);
  // The variable is already being read further up the call chain; returning it as it stands ends
  // loops between variables that need each other.
  if (variable->InReadRecursion() || recursionResolve_) {
    CloseTraceResult(frame, 4, [&] { return "<Result: " + VariableTrace(variable, frame.level); });
    return variable;
  }

  variable->SetInReadRecursion(true);
  // Marked in the object and in the database, because a nested call may get a different object for
  // the same definition.
  db->SetVariableInReadRecursion(Definition, true);
  const auto gui = Gui();
  if (!variable->Validity() && gui) gui->ObjectError(variable->MakeObject(), ObjectErrorKind::NotValid);

  if (variable->Validity() || forceReadInvalidVariables_) {
    const auto comm = Comm();
    // Without a communication object nothing can be sent, so this counts as emulation and the
    // variable is shown as it stands.
    const bool emulating = !comm || comm->Emulate();
    if (NeedsDeviceRead(*variable) && !emulating && valuesAtHandDepth_ > 0) {
      // Nothing is sent: the variable as it stands.
      ++readsNotSent_;
      EndReadRecursion(variable, Definition);
      CloseTraceResult(frame, 5, [&] { return "<Result: " + VariableTrace(variable, frame.level); });
      return variable;
    }
    if (NeedsDeviceRead(*variable) && !emulating) {
      PrepareUnitVariable(variable);
      const auto reference = FindReadCommand(Definition, nullptr);
      auto fresh = db->ReadObject(Definition);
      // Preparing the unit or searching for the command can itself have led to reads that
      // delivered this variable; a second command is then not needed.
      if (fresh && fresh->MakeVariable() && fresh->MakeVariable()->Available()) {
        variable = fresh->MakeVariable();
        EndReadRecursion(variable, Definition);
        if (gui) gui->ShowObject(fresh);
        CloseTraceExit(frame, 1);
        return variable;
      }
      if (!reference) {
        if (gui) gui->ObjectError(variable->MakeObject(), ObjectErrorKind::NotReadable);
        // Before MarkCannotBeRead, which stores the whole object: the recursion mark must not be
        // stored with it.
        EndReadRecursion(variable, Definition);
        MarkCannotBeRead(variable);
        CloseTraceResult(frame, 2, [&] { return "<Result: " + VariableTrace(variable, frame.level); });
        return variable;
      }
      SendReadCommand(reference, ownOutcome);
      // Fetched again, as the object held so far predates the command.
      variable = GetVariable(Definition);
    }
  } else {
    variable->SetValue(SubstituteValue(variable));
    // Available now, so later reads find a value and do not substitute or send again while the
    // variable stays as it is.
    variable->SetAvailable(true);
    db->WriteObject(variable->MakeObject());
  }

  // A mark left behind would make later reads of this variable return at the recursion test.
  EndReadRecursion(variable, Definition);
  if (gui) gui->ShowObject(variable->MakeObject());

  if (frame.forwarded) TraceLevelText(frame, 1, "Read VARIABLE " + Definition->Name() + " completed");
  if (frame.forwarded) TraceLevelText(frame, 2, "VARIABLE " + Definition->Name() + ":" + VariableTrace(variable, 2));
  CloseTraceResult(frame, 3, [&] { return "<Result: " + VariableTrace(variable, frame.level); });
  return variable;
}

// The owner whose conditions are being detected depends on the variable read.
void CHARTKernel::RecordConditionalRead(const DDVariable& variable, const DDDefinitionPtr& definition) {
  if (!detectConditionalObjects_ || !currentOwner_) return;
  if (auto worker = DatabaseInternal()) {
    // A dynamic variable is entered in both relations, other variables just in the second.
    if (variable.IsDynamic()) worker->AddConditionalDependency(currentOwner_, definition);
    worker->AddConditionalDependent(currentOwner_, definition);
  }
}

void CHARTKernel::EndReadRecursion(const DDVariablePtr& variable, const DDDefinitionPtr& definition) {
  variable->SetInReadRecursion(false);
  RequireDatabase()->SetVariableInReadRecursion(definition, false);
}

// Sends a read's command unless a failed read of the open operation skips it; ownOutcome, when
// given, takes the command's outcome.
void CHARTKernel::SendReadCommand(const DDCommandRefPtr& reference, TransactionOutcome* ownOutcome) {
  if (SkipFailedRead(reference, false)) return;
  // A failed command is not passed on; ReadVariable goes on and fetches the variable with whatever
  // the command left.
  TryStep([&] {
    const auto outcome = ExecuteTransaction(reference->Command(), static_cast<std::int16_t>(reference->Transaction()));
    if (ownOutcome && outcome) *ownOutcome = *outcome;
  });
}

// Puts a variable into its "cannot be read" state: error -1 with the text, available, stored, shown.
void CHARTKernel::MarkCannotBeRead(const DDVariablePtr& variable) {
  const auto db = RequireDatabase();
  const auto definition = variable->Definition();
  variable->SetErrorCode(-1);
  variable->SetErrorText(kCannotRead);
  // Counting as available keeps NeedsDeviceRead false, so the search for a command is not repeated
  // with each access.
  db->SetVariableAvailable(definition, true);
  variable->SetAvailable(true);
  const auto entry = variable->MakeObject();
  db->WriteObject(entry);
  if (auto gui = Gui()) gui->ShowObject(entry);
}

// Brings the text of the variable's unit up to date when the unit comes from another variable,
// reading that one first if it has no value yet.
void CHARTKernel::PrepareUnitVariable(const DDVariablePtr& variable) {
  const auto unitDefinition = variable->UnitVariable();
  if (!unitDefinition) return;
  const auto db = RequireDatabase();
  DDVariablePtr unitVariable;
  TryStep([&] { unitVariable = GetVariable(unitDefinition); });
  if (!unitVariable) {
    // If the evaluation fails, the stored entry serves instead; with neither, the unit text stays
    // unchanged.
    auto entry = db->ReadObject(unitDefinition);
    unitVariable = entry ? entry->MakeVariable() : nullptr;
    if (!unitVariable) return;
  }
  if (!unitVariable->Available()) {
    // Cut off before the read, so that it does not go on to the unit of the unit, which could lead
    // back here.
    unitVariable->SetUnitVariable(nullptr);
    db->WriteObject(unitVariable->MakeObject());
    ReadVariable(unitDefinition);
    auto entry = db->ReadObject(unitDefinition);
    if (entry && entry->MakeVariable()) unitVariable = entry->MakeVariable();
  }
  variable->SetUnitText(GetVariableDisplayString(unitVariable));
}

// Picks a value for a variable that is not read: its default if that passes the check, else one
// chosen by type.
Variant CHARTKernel::SubstituteValue(const DDVariablePtr& variable) {
  const Variant& defaultValue = variable->DefaultValue();
  if (variable->CheckValue(defaultValue, true)) return defaultValue;
  const auto& type = *variable->TypeInfo();
  switch (type.TypeCode()) {
    case DDTypeCode::Float:
    case DDTypeCode::Double:
    case DDTypeCode::Integer:
    case DDTypeCode::Unsigned: {
      // The current value when it lies in a range, else the lowest bound of the ranges (a lower
      // bound, or the upper one of a range open below): always a value inside a range.
      Variant result;
      // Ranges 10 to 20 and 5 to 8 with value 3: neither holds it, the result becomes 10, then 5,
      // and 5 is returned. Value 15 is returned unchanged at the first range.
      for (std::int32_t index = 0; index <= type.LastRangeIndex(); ++index) {
        const Variant lower = type.MinValue(index);
        const Variant upper = type.MaxValue(index);
        // A range open on both sides offers no bound to choose and is passed over.
        if (IsEmptyBound(lower) && IsEmptyBound(upper)) continue;
        if (Within(variable->Value(), lower, upper)) return variable->Value();
        const Variant& bound = IsEmptyBound(lower) ? upper : lower;
        if (IsEmptyBound(result) || Greater(result, bound)) result = bound;
      }
      // No range with a bound was found, which includes a type without ranges.
      return IsEmptyBound(result) ? Variant(std::int16_t{1}) : result;
    }
    case DDTypeCode::Enumerated: {
      const auto& values = type.EnumValues();
      // Items are counted from 1, so this is the first one in the list.
      if (values && values->Count() > 0) return Variant(values->Item(1)->Value());
      return Variant(std::int16_t{0});
    }
    case DDTypeCode::Index: {
      const auto& array = type.IndexArray();
      if (array && array->Elements()->Count() > 0) {
        return Variant(static_cast<std::int16_t>(array->Elements()->Item(1)->Index()));
      }
      return Variant(std::int16_t{0});
    }
    case DDTypeCode::Ascii:
    case DDTypeCode::PackedAscii:
    case DDTypeCode::Password:
    case DDTypeCode::BitString:
      return Variant(std::string());
    default:
      return Variant(std::int16_t{0});
  }
}

void CHARTKernel::AsyncReadVariable(const DDDefinitionPtr& Definition) { AsyncReadStart(Definition, false); }

DDCommandRefPtr CHARTKernel::AsyncReadVariableEx(const DDDefinitionPtr& Definition) {
  return AsyncReadStart(Definition, true);
}

// Starts a read and returns its command without waiting for the value. Null means that no read is
// under way: the value was at hand, a substitute was stored, or the command was skipped or not
// started. The extended form reports an invalid variable after the substitute is stored, the other
// form at the beginning.
DDCommandRefPtr CHARTKernel::AsyncReadStart(const DDDefinitionPtr& definition, bool extended) {
  const ReadOperationGuard operation(*this);
  const char* const name = extended ? "IDDKernel3_AsyncReadVariableEx" : "IDDKernel_AsyncReadVariable";
  const auto frame = OpenTraceFrame(name);
  WriteDefinitionLine(frame, definition);

  auto variable = GetVariable(definition);
  const auto db = RequireDatabase();
  const auto gui = Gui();
  if (!extended && !variable->Validity() && gui) gui->ObjectError(variable->MakeObject(), ObjectErrorKind::NotValid);

  DDCommandRefPtr started;
  if (variable->Validity() || forceReadInvalidVariables_) {
    if (NeedsDeviceRead(*variable) && valuesAtHandDepth_ > 0) {
      // Nothing is sent: no read starts.
      ++readsNotSent_;
    } else if (NeedsDeviceRead(*variable)) {
      PrepareUnitVariable(variable);
      DDCommandRefPtr last;
      DDCommandRefPtr command1;
      DDCommandRefPtr command0;
      // Passing the last reference back asks for the next candidate, until none is left or one is
      // good enough.
      while (auto reference = FindReadCommand(definition, last)) {
        last = reference;
        const std::int32_t number = reference->Command() ? reference->Command()->Number() : -1;
        // Command numbers from 2 up win at once; otherwise 1 is preferred to 0. Candidates 0, 1, 3
        // give 3, and 0, 1 give 1. A reference without command counts as -1 and is never chosen.
        if (number >= 2) {
          started = reference;
          break;
        }
        auto copy = std::make_shared<DDCommandRef>(reference->Command(), reference->Transaction());
        if (number == 1) {
          command1 = copy;
        } else if (number == 0) {
          command0 = copy;
        }
      }
      if (!started) started = command1 ? command1 : command0;
      if (!started) {
        MarkCannotBeRead(variable);
        if (gui) gui->ObjectError(variable->MakeObject(), ObjectErrorKind::NotReadable);
        CloseTraceExit(frame, 1);
        // Unlike ReadVariable, a missing command is an error for the caller here. The variable is
        // stored and shown in its error state first, and the trace frame is closed by hand before
        // the throw.
        throw ComError(E_UNEXPECTED, "", kCannotRead);
      }
      // The skip test comes first, so a command that already failed in this operation is not
      // started again.
      if (SkipFailedRead(started, true) || !StartTransaction(started)) started = nullptr;
    } else if (gui) {
      gui->ShowObject(variable->MakeObject());
    }
  } else {
    variable->SetValue(SubstituteValue(variable));
    variable->SetAvailable(true);
    db->WriteObject(variable->MakeObject());
    if (extended && gui) gui->ObjectError(variable->MakeObject(), ObjectErrorKind::NotValid);
  }
  CloseTraceExit(frame, 2);
  return started;
}

}  // namespace qv
