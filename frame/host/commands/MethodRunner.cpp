#include "frame/host/commands/MethodRunner.h"

#include "frame/host/common/EchoedInput.h"
#include "frame/host/common/ReadFailure.h"
#include "frame/host/session/FailedValue.h"
#include "frame/host/session/OnlineDtm.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"

namespace qv {

namespace {
IDDWorkerDBPtr Database(OnlineDtm& dtm) {
  const auto database = dtm.Components()->DDWorkerDB();
  if (!database) RaiseVbError(VbErrorCode::ObjectNotSet, "dtmframe");
  return database;
}
}  // namespace

std::vector<MethodEntry> ListMethods(OnlineDtm& dtm) {
  std::vector<MethodEntry> methods;
  const auto database = Database(dtm);
  const auto kernel = dtm.Kernel();
  // The builtin library selects the user's language of a label.
  const auto builtins = dtm.Components()->DDBuiltinLib(nullptr, std::string());
  std::int32_t position = 0;
  while ((position = database->FindNextObject(position + 1, DDItemKind::Method)) != -1) {
    if (position <= 0) continue;
    const auto entry = database->Object(Variant(position));
    const auto definition = entry ? entry->ObjectDefinition() : nullptr;
    // The DTM's own methods (its data-set refresh) are no device methods to run.
    if (!definition || IsLibraryItemName(definition->Name())) continue;
    MethodEntry method{definition->Name(), {}, true};
    if (const auto computed = TryValue([&] { return kernel->GetMethod(definition); }).value_or(nullptr)) {
      method.label = builtins ? builtins->LangText(computed->Label()) : computed->Label();
      method.valid = computed->Validity();
    }
    methods.push_back(method);
  }
  return methods;
}

bool RunMethod(OnlineDtm& dtm, const std::string& name, std::string& error) {
  const auto definition = DDDefinition::Create(name, DDItemKind::Method);
  auto entry = Database(dtm)->ReadObject(definition);
  if (!entry || !entry->Method()) {
    error = "the device has no method " + QuotedInput(name);
    return false;
  }
  if (const auto record = std::dynamic_pointer_cast<IMethodOutcomeRecord>(dtm.Components())) {
    record->ClearMethodOutcome();
  }
  bool inAbort = false;
  dtm.Kernel()->ExecuteMethod(entry->ObjectDefinition(), entry, inAbort);
  return true;
}

MethodOutcome LastMethodOutcome(OnlineDtm& dtm) {
  const auto record = std::dynamic_pointer_cast<IMethodOutcomeRecord>(dtm.Components());
  return record ? record->LastMethodOutcome() : MethodOutcome::NotRun;
}

std::string LastMethodFailedValue(OnlineDtm& dtm) {
  const auto record = std::dynamic_pointer_cast<IMethodOutcomeRecord>(dtm.Components());
  return record ? TryValue([&] { return record->MethodFailedValue(); }).value_or("") : "";
}

RefusedStep LastMethodRefusedStep(OnlineDtm& dtm) {
  const auto record = std::dynamic_pointer_cast<IMethodOutcomeRecord>(dtm.Components());
  return record ? TryValue([&] { return record->MethodRefusedStep(); }).value_or(RefusedStep{}) : RefusedStep{};
}

MethodSendFailure LastMethodSendFailure(OnlineDtm& dtm) {
  const auto record = std::dynamic_pointer_cast<IMethodOutcomeRecord>(dtm.Components());
  const auto send = record ? TryValue([&] { return record->MethodLastSend(); }).value_or(MethodSend{}) : MethodSend{};
  if (send.command < 0) return {};
  if (send.commError == 0 && send.responseCode == 0 && send.result >= 0) return {send.command, {}};
  // A refusal is named by the text the command lists for its code, as the values of a reply are.
  const HeldError error = send.commError != 0      ? HeldError{send.commError, {}}
                          : send.responseCode != 0 ? RefusalError(dtm.Components(), send.command, send.responseCode)
                                                   : HeldError{};
  return {send.command,
          FailedCommandText(send.command, RequestCauseOf(send.result, error.code, error.text), error.code, error.text)};
}

}  // namespace qv
