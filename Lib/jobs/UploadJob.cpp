/*
 * Reads the device's values into the online model and, once all are read, copies them into the
 * offline data set. Start takes the online action, clears old marks and picks the upload menu;
 * each Trigger then checks the transaction that has ended and starts the next, first the collected
 * commands, then the menu variables still missing. The job object carries the state between steps:
 * WorkerData, WorkerObject, CurrentTransaction and WorkDone. End copies only after complete
 * reading, and on each path that finishes the job it closes the online action. Progress runs from
 * 0 to 15 for preparation, to 85 for reading and to 100 for copying.
 */
#include "Lib/jobs/UploadJob.h"

#include <cmath>

#include "Lib/common/API32Helpers.h"
#include "Lib/common/CStdCodeParams.h"
#include "Lib/common/DDConstants.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/common/modEventDispatcher.h"
#include "Lib/communication/CDDCommWrapper.h"
#include "Lib/documents/clsXmlConverter.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/jobs/IJobOwner.h"
#include "Lib/kernel/CHARTKernel.h"
#include "Lib/kernel/IAuditTrailManager.h"
#include "Lib/kernel/KernelServices.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dtm/IFDTCommWrapper.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {
constexpr std::int32_t kAuditInstance = 2;

// The defaults stand in while no shared parameters exist; they are static, so the returned
// reference stays valid.
const CStdCodeParams& Settings() {
  static const CStdCodeParams defaults;
  const auto& shared = StdCodeParams();
  return shared ? *shared : defaults;
}

// Without a manager, or if asking it fails, the mode is 0, which differs from kAuditInstance and
// so switches the audit steps off.
std::int32_t AuditMode(const IAuditTrailManagerPtr& manager) {
  return manager ? TryValue([&] { return manager->AuditTrailMode(); }).value_or(0) : 0;
}

DDDefinitionPtr Variable(const char* name) { return DDDefinition::Create(name, DDItemKind::Variable); }

std::uint32_t Now() { return EventLoop::Current().TickCount(); }

bool IsVariableItem(const std::shared_ptr<DDMenuItem>& item) {
  return item && item->Definition() && item->Definition()->Kind() == DDItemKind::Variable;
}
}  // namespace

// Maps a position in a list onto a part of the progress bar: index 3 of 10 between 15 and 85 gives
// 15 + 70 * 3 / 10 = 36. The product is formed in double, so nothing is cut off before rounding.
// An empty list gives Low and avoids a division by zero.
std::int16_t UploadJob::ScaleProgress(std::int32_t Index, std::int32_t Count, std::int16_t Low, std::int16_t High) {
  if (Count <= 0) return Low;
  const double value = Low + static_cast<double>(High - Low) * Index / Count;
  return static_cast<std::int16_t>(std::nearbyint(value));
}

std::string UploadJob::Text(std::int32_t id) const { return handler_.JobText(id); }

// With Failed set, Trigger does not read anything, and End, finding no menu in the job, closes the
// online action and reports the failure.
bool UploadJob::StartFailed(CJobStatusClass& job) {
  job.JobStatus = JobStatus::Failed;
  return false;
}

void UploadJob::Start(CJobStatusClass& job) {
  if (GetMessageLoopLevel() >= 1) return;  // not inside a waiting transaction: the next step tries again
  const auto owner = handler_.BusinessObject();
  if (!owner || !owner->BeginOnlineAction(job.InvokeID, JobKind::Upload)) {
    StartFailed(job);
    return;
  }
  const auto online = handler_.OnlineModel();
  if (!handler_.ModelProvider() || !online) {
    StartFailed(job);
    return;
  }
  handler_.TraceJobStep(online, "Upload Job: Prepare Start");
  handler_.sendProgressBar(Text(22003), 0, true);
  auto wrapper = std::dynamic_pointer_cast<IFDTCommWrapper>(online->HARTComm());
  if (!wrapper || !wrapper->CheckConnection()) {
    handler_.sendProgressBar("", 0, false);
    StartFailed(job);
    return;
  }
  handler_.TryUnansweredFor(job, true);
  const auto offline = handler_.OfflineModel();
  // Either model may lack a GUI, and the offline model itself may be missing; neither stops the
  // upload.
  for (const auto& model : {online, offline}) {
    if (auto gui = model ? model->DDGUI() : nullptr) TryStep([&] { gui->StopCurrentEditing(); });
  }
  auto database = online->DDWorkerDB();
  database->WriteValue(Variable(LibraryItem::DynAvailTime), Variant(-1.0));
  database->WriteValue(Variable(LibraryItem::StaticAvailTime), Variant(-1.0));
  database->SetVariableToBeWritten(nullptr, false);
  // NextVariable passes over available variables, so a mark left from earlier reading would keep
  // the old value from being read again.
  database->SetVariableAvailable(nullptr, false);
  if (!handler_.RunJobMethod(LibraryItem::InitUpload)) {
    StartFailed(job);
    return;
  }

  DDMenuPtr menu;
  const auto information = handler_.ModelProvider()->InformationObject();
  // A failing lookup gives an empty name, and with it no menu.
  const std::string menuName =
      information ? StripMenuName(TryValue([&] { return information->StdMenuEntry(1); }).value_or("")) : "";
  const auto menuDefinition = DDDefinition::Create(menuName, DDItemKind::Menu);
  // The entry is read first to make sure that the name belongs to a menu before the kernel is
  // asked for it.
  auto menuEntry = menuName.empty() ? nullptr : database->ReadObject(menuDefinition);
  if (menuEntry && menuEntry->ObjectDefinition() && menuEntry->ObjectDefinition()->Kind() == DDItemKind::Menu) {
    menu = online->DDKernelExtension()->GetMenu(menuDefinition);
  }
  if (menu) {
    const auto& items = menu->Items()->Items();
    const auto count = static_cast<std::int32_t>(items.size());
    for (std::int32_t index = 0; index < count; ++index) {
      handler_.sendProgressBar(Text(22003), ScaleProgress(index, count, 0, 15), true);
      const auto& item = items[static_cast<std::size_t>(index)];
      if (!IsVariableItem(item)) continue;
      auto entry = database->ReadObject(item->Definition());
      auto variable = entry ? entry->Variable() : nullptr;
      // An error from an earlier run has to go: NextVariable does not read a variable that carries
      // one, and CopyIntoDataSet would report it as an error of this upload.
      if (variable && variable->ErrorCode() != 0) {
        variable->SetErrorCode(0);
        variable->SetErrorText("");
        database->WriteObject(entry);
      }
      item->SetObject(entry);
    }
  }
  if (!handler_.RunJobMethod(LibraryItem::PreUpload)) {
    StartFailed(job);
    return;
  }
  handler_.CollectArrayCommands(job, LibraryItem::UploadCommands);
  job.WorkerObject = menu;
  // Only a job still queued moves on; a status it received during the steps above, such as
  // Cancelled, is kept.
  if (job.JobStatus == JobStatus::Queued) job.JobStatus = JobStatus::Started;
  handler_.LockGui(&job);
  // The settings decide whether refresh and unit relations rest during the upload. End switches
  // both on again, whatever was chosen here.
  if (auto kernel = std::dynamic_pointer_cast<CHARTKernel>(online->DDKernel())) {
    kernel->SetDisableRefreshRelations(Settings().PrmDisableUploadRefreshRelations());
    kernel->SetDisableUnitRelations(Settings().PrmDisableUploadUnitRelations());
  }
  if (AuditMode(handler_.AuditTrail()) == kAuditInstance) {
    const auto manager = handler_.AuditTrail();
    TryStep([&] {
      // The event is written only if the manager opened a transaction for it.
      if (manager->OnStartTransaction(job.InvokeID)) {
        manager->OnAuditTrailEvent(handler_.XmlConverter()->xmlAUTFunctionEvents("Upload started"));
      }
    });
  }
  handler_.TraceJobStep(online, "Upload Job: Start");
  handler_.SignalPump();
}

void UploadJob::StartTransaction(CJobStatusClass& job) { handler_.StartJobTransaction(job); }

// Finds the next variable that needs a transaction and leaves it in the job; false means that
// nothing is left to read. The search starts at the first item each time, because validity is
// asked anew and an item passed over as invalid may have become valid through values read since.
// Items already dealt with drop out by their available mark or error code.
bool UploadJob::NextVariable(CJobStatusClass& job, std::int16_t& percent) {
  const auto menu = std::dynamic_pointer_cast<DDMenu>(job.WorkerObject);
  if (!menu) return false;
  const auto online = handler_.OnlineModel();
  const auto kernel = online->DDKernel();
  const auto facade = online->DDKernelExtension();
  const auto& items = menu->Items()->Items();
  const auto count = static_cast<std::int32_t>(items.size());
  for (std::int32_t index = 0; index < count; ++index) {
    const auto& item = items[static_cast<std::size_t>(index)];
    if (!IsVariableItem(item)) continue;
    const auto& definition = item->Definition();
    if (!TryValue([&] { return kernel->GetVariableValidity(definition); }).value_or(false)) continue;
    if (item->Object() && item->Object()->Variable() && item->Object()->Variable()->Available()) continue;
    auto variable = facade->GetVariable(definition);
    if (!variable) continue;
    // The item now holds the variable as the kernel has it at this moment; CopyIntoDataSet later
    // takes the value from there.
    item->SetObject(variable->MakeObject());
    // A variable whose reading failed is not tried again, otherwise the search would return to it
    // at every step.
    if (variable->ErrorCode() != 0 || variable->Available() || !variable->Validity()) continue;
    // Nothing can be fetched from the device for these, so they are marked available in the
    // database and in the object, and later searches skip them early.
    if (variable->IsLocal() || !variable->Handling(DDHandling::Read)) {
      online->DDWorkerDB()->SetVariableAvailable(definition, true);
      variable->SetAvailable(true);
      continue;
    }
    job.CurrentTransaction = TryValue([&] { return facade->FindReadCommand(definition, nullptr); }).value_or(nullptr);
    if (job.CurrentTransaction) {
      job.CurrentObject = item->Object();
      percent = ScaleProgress(index, count, 15, 85);
      return true;
    }
    // Without a read command the variable is read directly; no transaction is left to wait for, so
    // the search goes on with the next item.
    TryStep([&] { facade->ReadVariable(definition); });
  }
  return false;
}

bool UploadJob::Trigger(CJobStatusClass& job) {
  const auto online = handler_.OnlineModel();
  if (!handler_.ModelProvider() || !online) {
    job.JobStatus = JobStatus::Failed;
    return false;
  }
  if (job.JobStatus == JobStatus::Started) job.JobStatus = JobStatus::Running;
  // A completion that never comes ends the upload as failed instead of waiting for ever.
  if (handler_.TransactionInFlight(job)) return true;
  // Checked only after the transaction in flight has ended, so a cancelled job does not leave one
  // running behind it.
  if (job.JobStatus == JobStatus::Cancelled || job.JobStatus == JobStatus::Aborted) return false;
  const auto wrapper = online->HARTComm();
  if (!wrapper || wrapper->Emulate()) job.JobStatus = JobStatus::Failed;
  if (job.JobStatus == JobStatus::Failed) return false;
  handler_.TraceJobStep(online, "Upload Job: Prepare Trigger");

  if (job.CurrentTransaction) {
    // A busy or missing device gets the same transaction again as long as kRetryMs has not passed.
    // This branch does not renew TransactionStartTick, which is set further down when a new
    // transaction begins.
    if (Now() - job.TransactionStartTick < kRetryMs && handler_.BusyOrNoDevice(job)) {
      StartTransaction(job);
      return true;
    }
    // CurrentObject is set only for transactions found by NextVariable; for a collected command
    // there is no single variable to check.
    if (job.CurrentObject) {
      auto entry = TryValue([&] { return online->DDWorkerDB()->ReadObject(job.CurrentObject->ObjectDefinition()); })
                       .value_or(nullptr);
      auto variable = entry ? entry->Variable() : nullptr;
      if (variable && variable->ErrorCode() != 0 && !Settings().PrmContinueUploadAfterError()) ShowVariableError(variable);
    }
    if (CommDeviceLost(wrapper->LastResult())) {
      // The device is lost: the upload ends as a failure, nothing read so far is copied.
      if (auto fdt = std::dynamic_pointer_cast<IFDTCommWrapper>(wrapper)) fdt->DisConnect();
      job.JobStatus = JobStatus::Failed;
      if (job.JobErrorText.empty()) job.JobErrorText = "The device no longer answers.";
      return false;
    }
  }
  // The finished transaction must be forgotten here, because an empty CurrentTransaction is what
  // sends the code below on to NextVariable.
  job.CurrentObject.reset();
  job.CurrentTransaction.reset();

  std::int16_t percent = 15;
  bool readingVariable = false;
  if (job.WorkerData) {
    const auto size = static_cast<std::int32_t>(job.WorkerData->size());
    // JobSubStatus counts the commands started. With three commands it is 0, 1 and 2 on entry,
    // which gives 15, 38 and 62 percent and the entries 0, 1 and 2; on the fourth step it becomes
    // 4, exceeds the size and ends this phase. An empty list ends it at once.
    percent = ScaleProgress(job.JobSubStatus, size, 15, 85);
    ++job.JobSubStatus;
    if (job.JobSubStatus > size) {
      job.WorkerData.reset();
      job.JobSubStatus = 0;
      const auto menu = std::dynamic_pointer_cast<DDMenu>(job.WorkerObject);
      if (!menu) {
        job.WorkDone = true;
        return false;
      }
      // The commands may have brought in values for menu variables, so the items are loaded again;
      // NextVariable then skips those that are available.
      for (const auto& item : menu->Items()->Items()) {
        if (IsVariableItem(item)) item->SetObject(online->DDWorkerDB()->ReadObject(item->Definition()));
      }
    } else {
      job.CurrentTransaction = (*job.WorkerData)[static_cast<std::size_t>(job.JobSubStatus - 1)];
    }
  }
  // Also reached in the step that ends the command phase, so the first variable follows without an
  // idle step.
  if (!job.CurrentTransaction) {
    if (!NextVariable(job, percent)) {
      job.WorkDone = true;
      return false;
    }
    readingVariable = true;
  }
  job.TransactionStartTick = Now();
  StartTransaction(job);
  handler_.TraceJobStep(online, "Upload Job: Trigger " + std::to_string(percent) + "%");
  std::string text = Text(22000);
  if (readingVariable && Settings().PrmShowOnlineActionVariables() && job.CurrentObject) {
    text += " : " + job.CurrentObject->ObjectDefinition()->Name();
  }
  handler_.sendProgressBar(text, percent, true);
  return true;
}

void UploadJob::ShowVariableError(const DDVariablePtr& variable) { handler_.ShowFailingVariable(variable); }

// Writes each variable item of the menu that holds an object into the offline database. In audit
// mode it also records every value that differs from the old one, under the menu label and the
// variable label.
void UploadJob::CopyIntoDataSet(CJobStatusClass& job, const DDMenuPtr& menu) {
  const auto offline = handler_.OfflineModel();
  const auto database = offline->DDWorkerDB();
  const auto owner = handler_.BusinessObject();
  const Variant language(owner ? owner->LanguageCodeForJobs() : "en");
  const std::string path = LangText(menu->Label(), language);
  const bool audit = AuditMode(handler_.AuditTrail()) == kAuditInstance;
  const auto& items = menu->Items()->Items();
  const auto count = static_cast<std::int32_t>(items.size());
  for (std::int32_t index = 0; index < count; ++index) {
    // After the first error the bar is withdrawn and stays hidden for the remaining items.
    if (job.JobErrors) {
      handler_.sendProgressBar(Text(22000), 0, false);
    } else {
      handler_.sendProgressBar(Text(22000), ScaleProgress(index, count, 85, 100), true);
    }
    const auto& item = items[static_cast<std::size_t>(index)];
    if (!IsVariableItem(item) || !item->Object()) continue;
    const auto entry = item->Object();
    const auto variable = entry->Variable();
    if (!variable) continue;
    // Only variables that should have been read count as errors. The entry is still written below;
    // JobErrors makes End report the upload as failed.
    if (variable->Handling(DDHandling::Read) && !variable->IsLocal() && variable->Validity() && variable->ErrorCode() != 0 &&
        !Settings().PrmContinueUploadAfterError()) {
      ShowVariableError(variable);
      job.JobErrors = true;
      // The failure message names the first value that failed and why, as for a failed reply.
      if (job.JobErrorText.empty()) job.JobErrorText = handler_.FailedValueText(*variable);
    }
    Variant oldValue;
    if (audit) {
      // The old value has to be fetched before WriteObject replaces it.
      if (auto old = database->ReadObject(item->Definition())) oldValue = old->Variable() ? old->Variable()->Value() : Variant();
    }
    database->WriteObject(entry);
    // A comparison that fails counts as a change, so the value is recorded rather than passed
    // over.
    if (audit && !TryValue([&] { return ValueEquals(variable->Value(), oldValue); }).value_or(false)) {
      const auto manager = handler_.AuditTrail();
      TryStep([&] {
        const std::string document = handler_.XmlConverter()->xmlAUTInstanceVariableEvents(
            variable, path + "\\" + LangText(variable->Label(), language), variable->Value(), oldValue);
        // Each changed value gets a transaction with its own identifier, so a failure while
        // recording one does not affect the others.
        const std::string transaction = CreateGuidString(false);
        if (manager->OnStartTransaction(transaction)) {
          manager->OnAuditTrailEvent(document);
          manager->OnEndTransaction(transaction);
        }
      });
    }
    if (auto gui = offline->DDGUI()) TryStep([&] { gui->ShowObject(entry); });
  }
}

void UploadJob::AuditUploadFinished(CJobStatusClass& job) {
  if (AuditMode(handler_.AuditTrail()) == kAuditInstance) handler_.AuditJobFinished(job, "Upload");
}

// On failure the message with the reason goes out before the finished event. The parent container
// is the preferred receiver, with the handler's events as the fallback.
void UploadJob::SendUploadFinished(CJobStatusClass& job, bool success) {
  if (!success) {
    const auto owner = handler_.BusinessObject();
    std::string text = LangText("Upload Failed!|de|Upload fehlgeschlagen!", Variant(owner ? owner->LanguageCodeForJobs() : "en"));
    if (!job.JobErrorText.empty()) text += "\r\n" + job.JobErrorText;
    const auto provider = handler_.ModelProvider();
    auto events = provider ? std::dynamic_pointer_cast<IDtmEvents>(provider->ParentContainer()) : nullptr;
    if (!events) events = handler_.Events();
    if (events) TryStep([&] { events->OnErrorMessage(handler_.SystemTag(), text); });
  }
  if (const auto& events = handler_.Events()) TryStep([&] { events->OnUploadFinished(job.InvokeID, success); });
}

// Common ending for uploads that leave the data set as it was. The online action is closed before
// the frame hears of the end, so the frame can react without meeting the data-set lock.
void UploadJob::EndWithoutCopy(CJobStatusClass& job, bool sendFinished) {
  handler_.sendProgressBar("", 0, false);
  if (const auto owner = handler_.BusinessObject()) owner->EndOnlineAction(job.InvokeID, JobKind::Upload, false);
  AuditUploadFinished(job);
  job.JobStatus = JobStatus::Finished;
  if (sendFinished) SendUploadFinished(job, false);
}

void UploadJob::End(CJobStatusClass& job) {
  // A job that has already been ended must not close the online action or notify the frame a
  // second time.
  if (job.JobStatus == JobStatus::Finished) return;
  const auto online = handler_.OnlineModel();
  if (auto kernel = online ? std::dynamic_pointer_cast<CHARTKernel>(online->DDKernel()) : nullptr) {
    kernel->SetDisableRefreshRelations(false);
    kernel->SetDisableUnitRelations(false);
  }
  handler_.UnlockGui(&job);
  const auto menu = std::dynamic_pointer_cast<DDMenu>(job.WorkerObject);
  const auto offline = handler_.OfflineModel();
  if (!menu || !offline) {
    // A cancelled upload ends without a finished event or an error message; a missing menu or
    // offline model is otherwise reported as a failure.
    const bool cancelled = job.JobStatus == JobStatus::Cancelled;
    EndWithoutCopy(job, !cancelled);
    return;
  }
  if (job.JobStatus == JobStatus::Cancelled) {
    EndWithoutCopy(job, false);
    return;
  }
  const auto wrapper = online ? std::dynamic_pointer_cast<CDDCommWrapper>(online->HARTComm()) : nullptr;
  // The wrapper is asked as well, since the communication can have been aborted without the job's
  // status showing it.
  const bool aborted = job.JobStatus == JobStatus::Aborted || (wrapper && wrapper->CommunicationAborted());
  // An upload that did not read everything (ended from outside, device lost, released) is a
  // failure: the values read so far never reach the data set.
  if (!job.WorkDone && job.JobStatus != JobStatus::Failed && !aborted) {
    job.JobStatus = JobStatus::Failed;
    if (job.JobErrorText.empty()) job.JobErrorText = "The upload was ended before all values were read.";
  }
  if (job.JobStatus == JobStatus::Failed || aborted) {
    if (aborted) job.JobErrors = true;
    EndWithoutCopy(job, true);
    return;
  }
  handler_.TraceJobStep(online, "Upload Job: Prepare Finish");
  // A failing PostUpload does not hold back the copy; the Failed status becomes JobErrors
  // afterwards, and the upload is reported as unsuccessful.
  if (!handler_.RunJobMethod(LibraryItem::PostUpload)) job.JobStatus = JobStatus::Failed;
  CopyIntoDataSet(job, menu);
  handler_.RestoreAvailabilityTimes();
  if (job.JobStatus == JobStatus::Failed) job.JobErrors = true;
  handler_.RefreshAddressInformation();
  const bool success = !job.JobErrors && job.JobStatus != JobStatus::Failed;
  // After an upload with errors the data set may not match the device, so the flag is left as it
  // is.
  if (success) handler_.ResetConfigurationChangeFlag();
  handler_.sendProgressBar("", 0, false);
  // The lock is released and the states are updated before SendUploadFinished, so the frame finds
  // them in place when it is told.
  if (const auto owner = handler_.BusinessObject()) owner->EndOnlineAction(job.InvokeID, JobKind::Upload, success);
  AuditUploadFinished(job);
  SendUploadFinished(job, success);
  job.JobStatus = JobStatus::Finished;
  handler_.TraceJobStep(online, "Upload Job: Finished");
}

}  // namespace qv
