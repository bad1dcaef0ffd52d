// The job handler as listener of the online GUI manager (the end of a job's transaction) and the
// steps the job routines share: optional DD methods, user-interface locks, command lists.

#include <algorithm>
#include <iterator>
#include <vector>

#include "Lib/common/CStdCodeParams.h"
#include "Lib/common/DDConstants.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/common/modDDPrintF.h"
#include "Lib/documents/clsXmlConverter.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/gui/CLockObject.h"
#include "Lib/jobs/IJobOwner.h"
#include "Lib/kernel/IAuditTrailManager.h"
#include "Lib/kernel/KernelServices.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/hart/DelayedResponse.h"

namespace qv {

namespace {
constexpr std::int32_t kAuditWrites = 1;
constexpr std::int32_t kWriteOperation = 1;

// A failing read counts as no entry. The kind of the entry found is compared as well, so an object
// of that name but another kind gives false. The lookup goes through the worker database and does
// not fetch the method, array or command itself.
bool HasEntry(const IDDComponentsPtr& model, const std::string& name, std::int32_t kind) {
  auto entry = TryValue([&] { return model->DDWorkerDB()->ReadObject(DDDefinition::Create(name, kind)); }).value_or(nullptr);
  return entry && entry->ObjectDefinition() && entry->ObjectDefinition()->Kind() == kind;
}

// The values a transaction's refusal concerns: of the reply's values that carry the same error, the
// ones being written (the value the device refused), else all of them, as "Label (name)" joined.
std::string RefusedValuesCaption(const std::vector<DDDataItemPtr>& items, const DDVariable& failed,
                                 const std::string& language) {
  std::vector<DDVariablePtr> same;
  // The values start at the third item; the first is the response code, which ReplyIsBusy reads.
  for (std::size_t i = 2; i < items.size(); ++i) {
    const auto& item = items[i];
    if (!item || !item->IsVariable() || item->IsIndex() || item->IsInfo() || !item->Variable()) continue;
    const auto& variable = item->Variable();
    // Both code and text must match, so a value that failed for another reason is not blamed for
    // this refusal.
    if (variable->ErrorCode() == failed.ErrorCode() && variable->ErrorText() == failed.ErrorText())
      same.push_back(variable);
  }
  std::vector<DDVariablePtr> written;
  std::copy_if(same.begin(), same.end(), std::back_inserter(written), [](const auto& v) { return v->ToBeWritten(); });
  // When none of the matching values is marked for writing, all of them are named, so the caption
  // still says what failed.
  const auto& named = written.empty() ? same : written;
  std::string caption;
  for (std::size_t i = 0; i < named.size(); ++i) {
    // The last name is joined with "and", the ones before with commas: three values give "A (a), B
    // (b) and C (c)", two give "A (a) and B (b)".
    if (i > 0) caption += i + 1 == named.size() ? " and " : ", ";
    caption += LangText(named[i]->Label(), Variant(language)) + " (" + named[i]->Definition()->Name() + ")";
  }
  return caption;
}

// The reply's response code (its first item) says busy, or a conflict with another delayed response.
bool ReplyIsBusy(const DDTransactionPtr& transaction) {
  // A missing reply, an empty one or a response code without a value counts as not busy, and so
  // does a code that cannot be read as a number.
  if (!transaction || !transaction->Reply() || transaction->Reply()->Items().empty()) return false;
  const auto& first = transaction->Reply()->Items().front();
  const auto responseCode = first ? first->Variable() : nullptr;
  if (!responseCode || responseCode->Value().IsEmpty()) return false;
  return TryValue([&] { return IsBusyResponse(static_cast<std::uint32_t>(responseCode->Value().ToLong())); })
      .value_or(false);
}

const CStdCodeParams& Settings() {
  static const CStdCodeParams defaults;
  // The shared settings are looked up on each call, so settings that appear later replace the
  // defaults without a restart of the handler.
  const auto& shared = StdCodeParams();
  return shared ? *shared : defaults;
}
}  // namespace

std::shared_ptr<IAuditTrailManager> CAsnycDataHandler::AuditTrail() const {
  // The online model is preferred; the offline one serves as long as no online model has been
  // taken.
  return AuditTrailManager(onlineModel_ ? onlineModel_ : OfflineModel());
}

Variant CAsnycDataHandler::GetObjectValue(const DDObjectPtr&) { return Variant(); }

// Takes the end of a transaction in three stages: the reply's values are checked and may fail the
// job, accepted writes are recorded in the audit trail, and the transaction is marked done so that
// the job's next step can go on. The signal counts only if it belongs to the current transaction
// of the head job.
void CAsnycDataHandler::LifeSignal(LifeSignalKind::Kind LifeSignalCode, Variant& SignalObject) {
  if (LifeSignalCode != LifeSignalKind::TransactionEnded) return;
  const auto job = HeadJob();
  if (!job) return;
  const auto signalled = std::dynamic_pointer_cast<DDCommandRef>(SignalObject.AsObject());
  const auto& current = job->CurrentTransaction;
  if (!signalled || !current || !signalled->Command() || !current->Command()) return;
  // A command can have several transactions, so the number must match as well as the command.
  // Compare yields true for a difference here.
  if (!signalled->Command()->Definition()->Compare(current->Command()->Definition()) ||
      signalled->Transaction() != current->Transaction()) {
    return;
  }
  // The end of a transaction counts once: a repeated signal records nothing twice.
  if (job->TransactionDone) return;
  const auto transaction = signalled->Command()->Transactions()->Find(signalled->Transaction());
  // Without a reply there is nothing to check or record, but the transaction is still marked done
  // below.
  const auto reply = transaction ? transaction->Reply() : nullptr;
  if (reply) {
    const auto& items = reply->Items();
    for (std::size_t i = 2; i < items.size(); ++i) {
      const auto& item = items[i];
      if (!item || !item->IsVariable() || item->IsIndex() || item->IsInfo()) continue;
      const auto& variable = item->Variable();
      // A value with an error code but no error text is passed over and does not mark the job.
      if (!variable || variable->ErrorCode() == 0 || variable->ErrorText().empty()) continue;
      // Only a running upload or download can be stopped by a bad value, and only if its setting
      // does not allow going on. With PrmContinueUploadAfterError set, for example, each bad value
      // of an upload sets JobErrors, the loop moves on and the job stays Running.
      const bool stops = job->JobStatus == JobStatus::Running &&
                         ((job->Kind == JobKind::Upload && !Settings().PrmContinueUploadAfterError()) ||
                          (job->Kind == JobKind::Download && !Settings().PrmContinueDownloadAfterError()));
      if (!stops) {
        job->JobErrors = true;
        continue;
      }
      // the trigger repeats a busy transaction
      if (IsBusyResponse(static_cast<std::uint32_t>(variable->ErrorCode()))) break;
      // A device that did not answer is tried again by the trigger too, and given up there.
      if (const auto wrapper = onlineModel_ ? onlineModel_->HARTComm() : nullptr;
          wrapper && CommDeviceLost(wrapper->LastResult())) {
        // Neither JobErrors nor JobStatus is touched on this way out, so a later try that succeeds
        // leaves the job without an error.
        break;
      }
      // An upload names the first value that failed; a download the values its command carried.
      job->JobErrorText = job->Kind == JobKind::Upload ? FailedValueText(*variable)
                                                       : RefusedValuesCaption(items, *variable, languageId_) + ": " +
                                                             LangText(variable->ErrorText(), Variant(languageId_));
      job->JobStatus = JobStatus::Failed;
      job->JobErrors = true;
      TraceJobStep(onlineModel_, "DOWNLOAD FAILED: " + job->JobErrorText);
      break;
    }
    // Mode 1 records the writes of a download, and only those the device accepted.
    const auto manager = AuditTrail();
    // The status is asked after the check above, so a download that has just failed records
    // nothing. One that may continue after errors is still Running here, and its refused values
    // are left out one by one below.
    if (manager && xmlConverter_ && job->Kind == JobKind::Download && job->JobStatus == JobStatus::Running &&
        signalled->Command()->Operation() == kWriteOperation &&
        TryValue([&] { return manager->AuditTrailMode(); }).value_or(0) == kAuditWrites) {
      const std::string language = onlineModel_ && onlineModel_->DDGUI() ? onlineModel_->DDGUI()->LanguageID() : "en";
      for (const auto& item : items) {
        if (!item || !item->IsVariable() || item->IsInfo() || !item->Variable() || !item->Definition()) continue;
        const auto& name = item->Definition()->Name();
        const auto& variable = item->Variable();
        if (IsReplyStatusItemName(name) || variable->IsLocal() || variable->ErrorCode() != 0) {
          continue;
        }
        // Each record has its own step: one that fails does not keep the following values out of
        // the audit trail.
        TryStep([&] {
          const std::string label = LangText(variable->Label(), Variant(language));
          manager->OnAuditTrailEvent(xmlConverter_->xmlAUTDeviceVariableEvents(variable, label, variable->Value()));
        });
      }
    }
  }
  // Set before the signal below, because TransactionInFlight reports the transaction as running
  // until then.
  job->TransactionDone = true;
  // A busy device is asked again at the pump's next tick, not at once, and so is a try that never
  // reached the device (the channel's link ended): the repeats wait on the event loop instead of
  // spinning.
  const auto wrapper = onlineModel_ ? onlineModel_->HARTComm() : nullptr;
  if (!ReplyIsBusy(transaction) && !(wrapper && wrapper->LinkEnded())) SignalPump();
}

// False comes back only when the abort variable holds a nonzero value after the run. No online
// model, no such method, a method that is not valid and an error raised while it runs all give
// true, so a job carries on where the device description offers nothing to run.
bool CAsnycDataHandler::RunJobMethod(const std::string& methodName) {
  const auto model = onlineModel_;
  if (!model) return true;
  const bool hasAbort = HasEntry(model, LibraryItem::AbortProcess, DDItemKind::Variable);
  const auto abortVariable = DDDefinition::Create(LibraryItem::AbortProcess, DDItemKind::Variable);
  // Cleared before the run, since a nonzero value left by an earlier method would otherwise read
  // as an abort of this one.
  if (hasAbort) TryStep([&] { model->DDKernel()->WriteVariable(abortVariable, Variant(std::int32_t{0})); });
  if (!HasEntry(model, methodName, DDItemKind::Method)) return true;
  const auto facade = model->DDKernelExtension();
  const auto definition = DDDefinition::Create(methodName, DDItemKind::Method);
  auto method = TryValue([&] { return facade->GetMethod(definition); }).value_or(nullptr);
  if (!method || !method->Validity()) return true;
  TryStep([&] {
    DDObjectPtr context = method->MakeObject();
    bool inAbort = false;
    // The inAbort result is not looked at; the abort variable read afterwards decides.
    facade->ExecuteMethod(definition, context, inAbort);
  });
  if (!hasAbort) return true;
  auto abort = TryValue([&] { return facade->ReadVariable(abortVariable); }).value_or(nullptr);
  // An abort variable that cannot be read or has no value counts as no abort.
  if (!abort || abort->Value().IsEmpty() || abort->Value().ToLong() == 0) return true;
  ReportError(LangText(GetVariableDisplayString(abort), Variant(languageId_)));
  return false;
}

// Locks the views of both models against updates and, when a job is given, also hangs a lock
// object for each model on it. Either model may be absent and is then skipped. UnlockGui is the
// counterpart and should get the same job, since the lock objects are kept there.
void CAsnycDataHandler::LockGui(CJobStatusClass* job) {
  if (modelProvider_.expired()) return;
  const auto offline = OfflineModel();
  for (const auto& model : {offline, onlineModel_}) {
    if (auto view = model ? std::dynamic_pointer_cast<IDDDTMGUIUpdateControl>(model->DDGUI()) : nullptr) {
      TryStep([&] { view->SetLockUpdate(true); });
    }
  }
  if (job) {
    if (offline) {
      job->OfflineLockObject = std::make_shared<CLockObject>();
      job->OfflineLockObject->SetLock(offline->DDGUI());
    }
    if (onlineModel_) {
      job->OnlineLockObject = std::make_shared<CLockObject>();
      job->OnlineLockObject->SetLock(onlineModel_->DDGUI());
    }
  }
  guiLocked_ = true;
}

void CAsnycDataHandler::UnlockGui(CJobStatusClass* job) {
  if (modelProvider_.expired()) return;
  // Without a job only the views are released. With one, its lock objects go first, before the
  // views are unlocked and refreshed.
  if (job) {
    job->OfflineLockObject.reset();
    job->OnlineLockObject.reset();
  }
  for (const auto& model : {OfflineModel(), onlineModel_}) {
    if (auto view = model ? std::dynamic_pointer_cast<IDDDTMGUIUpdateControl>(model->DDGUI()) : nullptr) {
      // Unlocking and refreshing share one step, so a view that fails to unlock is not refreshed,
      // while the other model's view still gets its turn.
      TryStep([&] {
        view->SetLockUpdate(false);
        view->RefreshView();
      });
    }
  }
  guiLocked_ = false;
}

// Flattens the array into one list with an entry per transaction, in array order: a command with
// transactions 0 and 1 followed by a command with transaction 0 gives three entries. Elements that
// are not commands and commands that cannot be found are left out.
void CAsnycDataHandler::CollectArrayCommands(CJobStatusClass& job, const std::string& arrayName) {
  auto list = std::make_shared<std::vector<DDCommandRefPtr>>();
  if (onlineModel_ && HasEntry(onlineModel_, arrayName, DDItemKind::Array)) {
    // Kernel errors are not caught here. A ComError raised while a routine's Start or Trigger
    // collects the commands fails the job in ProcessJobQueue.
    const auto kernel = onlineModel_->DDKernel();
    auto array = kernel->GetArray(DDDefinition::Create(arrayName, DDItemKind::Array));
    if (array && array->Elements()) {
      for (const auto& element : array->Elements()->Items()) {
        if (!element || !element->Definition() || element->Definition()->Kind() != DDItemKind::Command) continue;
        auto command = kernel->GetCommand(element->Definition());
        if (!command || !command->Transactions()) continue;
        for (const auto& transaction : command->Transactions()->Items()) {
          if (transaction) list->push_back(std::make_shared<DDCommandRef>(command, transaction->Number()));
        }
      }
    }
  }
  if (list->empty()) {
    // No work is shown by a null WorkerData, not by an empty list. JobSubStatus keeps its value in
    // this case and goes back to 0 only with a new list.
    job.WorkerData.reset();
    return;
  }
  job.WorkerData = list;
  job.JobSubStatus = 0;
}

std::string CAsnycDataHandler::InJobLanguage(const std::string& text) const {
  const auto owner = BusinessObject();
  // The language comes from the business object and not from languageId_, which FailedValueText
  // uses, so the two can differ. Once the owner is gone the text is in English.
  return LangText(text, Variant(owner ? owner->LanguageCodeForJobs() : "en"));
}

std::string CAsnycDataHandler::JobText(std::int32_t id) const { return InJobLanguage(AccessStandardString(id).ToString()); }

std::string CAsnycDataHandler::FailingVariableText(const DDVariable& variable) const {
  const std::string label = InJobLanguage(variable.Label());
  const std::string error = InJobLanguage(variable.ErrorText());
  // With label "Pressure", name "pv" and error "Too high" this gives "Pressure (pv): Too high"
  // when DD information is shown, otherwise "Pressure: Too high".
  return ShowDDInformation() ? label + " (" + variable.Definition()->Name() + "): " + error : label + ": " + error;
}

std::string CAsnycDataHandler::FailedValueText(const DDVariable& variable) const {
  const std::string& name = variable.Definition()->Name();
  std::string label = LangText(variable.Label(), Variant(languageId_));
  // Cuts trailing spaces. For a label of spaces only, find_last_not_of gives npos, adding 1 wraps
  // to 0 and the whole label goes, so the name alone is used below.
  label.erase(label.find_last_not_of(' ') + 1);
  std::string error = LangText(variable.ErrorText(), Variant(languageId_));
  if (error.empty() && IsBusyResponse(static_cast<std::uint32_t>(variable.ErrorCode()))) error = "busy";
  // A value "pv" without a label that was answered busy without a text gives "pv: busy".
  return (label.empty() ? name : label + " (" + name + ")") + ": " + error;
}

void CAsnycDataHandler::ShowFailingVariable(const DDVariablePtr& variable) {
  auto gui = onlineModel_ ? onlineModel_->DDGUI() : nullptr;
  // The message goes only through the online model's GUI manager; without one nothing is shown,
  // and ReportError is not used instead.
  if (!gui || !variable) return;
  const std::string text = FailingVariableText(*variable);
  // The message is not hidden again: it stays until the user dismisses it.
  std::int32_t displayId = 0;
  TryStep([&] { gui->ShowUserMessage(displayId, MessageKind::Error, JobText(1400), text, "", -1, nullptr); });
}

// The command does not go through StartJobTransaction, so the job's CurrentTransaction and
// TransactionDone stay as they are. An error is ignored and does not change the outcome of the
// job.
void CAsnycDataHandler::ResetConfigurationChangeFlag() {
  if (!onlineModel_ || !Settings().PrmResetConfigurationFlag()) return;
  const auto kernel = onlineModel_->DDKernel();
  TryStep([&] {
    auto command = kernel->GetSafeCommand(DDDefinition::Create("reset_configuration_change_flag", DDItemKind::Command));
    if (command && command->Transactions() && !command->Transactions()->Items().empty()) {
      // The number is taken from the first transaction listed, as it need not be 0.
      kernel->ExecuteCommand(command, static_cast<std::int16_t>(command->Transactions()->Items().front()->Number()));
    }
  });
}

// Judges by the stored reply and the channel's last result, so the answer belongs to the job's
// transaction only after that has ended and before another one is started.
bool CAsnycDataHandler::BusyOrNoDevice(const CJobStatusClass& job) {
  if (!job.CurrentTransaction || !onlineModel_) return false;
  const auto& command = job.CurrentTransaction->Command();
  const auto transaction = command && command->Transactions()
                               ? command->Transactions()->Find(job.CurrentTransaction->Transaction())
                               : nullptr;
  const auto wrapper = onlineModel_->HARTComm();
  // A channel whose link ended takes no request any more: nothing is tried again.
  if (wrapper && wrapper->LinkEnded()) return false;
  return ReplyIsBusy(transaction) || (wrapper && CommDeviceLost(wrapper->LastResult()));
}

void CAsnycDataHandler::StartJobTransaction(CJobStatusClass& job) {
  // Cleared before the start: if the end were signalled during the call, clearing afterwards would
  // wipe it out and TransactionInFlight would wait for its full limit. The caller must have set
  // CurrentTransaction and made sure of an online model, as neither is checked here.
  job.TransactionDone = false;
  onlineModel_->DDKernelExtension()->AsyncExecuteCommandStart(job.CurrentTransaction);
}

void CAsnycDataHandler::RestoreAvailabilityTimes() {
  const auto offline = OfflineModel();
  if (!offline || !onlineModel_) return;
  for (const char* name : {LibraryItem::DynAvailTime, LibraryItem::StaticAvailTime}) {
    const auto definition = DDDefinition::Create(name, DDItemKind::Variable);
    // Each time is copied in its own step, so a failure with one does not hold back the other. A
    // time the offline database does not have leaves the online value unchanged.
    TryStep([&] {
      auto entry = offline->DDWorkerDB()->ReadObject(definition);
      if (entry && entry->Variable()) onlineModel_->DDWorkerDB()->WriteValue(definition, entry->Variable()->Value());
    });
  }
}

void CAsnycDataHandler::AuditJobFinished(const CJobStatusClass& job, const std::string& action) {
  const auto manager = AuditTrail();
  if (!manager || !xmlConverter_) return;
  // JobErrors is asked first: a job stopped by a refused value has both JobErrors and Failed set
  // and is recorded as "error", as is one that went on after errors. An upload cancelled without
  // errors gives "canceled".
  const std::string outcome = job.JobErrors ? "error"
                              : (job.JobStatus == JobStatus::Failed || job.JobStatus == JobStatus::Cancelled)
                                  ? "canceled"
                                  : "success";
  TryStep([&] { manager->OnAuditTrailEvent(xmlConverter_->xmlAUTFunctionEvents(action + " finished (" + outcome + ")")); });
  // A step of its own, so the audit-trail transaction is ended even if the closing record could
  // not be written.
  TryStep([&] { manager->OnEndTransaction(job.InvokeID); });
}

const CStdCodeParams& CAsnycDataHandler::JobSettings() { return Settings(); }

std::int32_t CAsnycDataHandler::AuditMode() const {
  const auto manager = AuditTrail();
  // An error while reading the mode gives 0, the same as having no manager.
  return manager ? TryValue([&] { return manager->AuditTrailMode(); }).value_or(0) : 0;
}

// False can mean that no transaction was set, that it is done or that it ran out of time, so the
// caller has to look at JobStatus before using the reply.
bool CAsnycDataHandler::TransactionInFlight(CJobStatusClass& job) {
  if (!job.CurrentTransaction || job.TransactionDone) return false;
  // Started at tick 10000, the transaction still counts as running at 69999; at 70000 the
  // difference reaches the limit and the job fails.
  if (EventLoop::Current().TickCount() - job.TransactionStartTick < kWaitLimitMs) return true;
  job.JobStatus = JobStatus::Failed;
  job.JobErrorText = "The device did not answer in time.";
  return false;
}

}  // namespace qv
