// The download job's start and its steps: the data set taken into the online model, the download
// list, the optional command list and the choice of the next variable to write or read.

#include "Lib/jobs/DownloadJob.h"

#include "Lib/audittrail/CAuditTrailManager.h"
#include "Lib/common/CStdCodeParams.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/communication/CDDCommWrapper.h"
#include "Lib/documents/clsXmlConverter.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/jobs/IJobOwner.h"
#include "Lib/jobs/UploadJob.h"
#include "Lib/kernel/CHARTKernel.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dtm/IFDTCommWrapper.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/automation/OleDate.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDDefinitionList.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/hart/HartCodes.h"

namespace qv {

namespace {
constexpr std::int32_t kAuditOff = 0;

const CStdCodeParams& Settings() { return CAsnycDataHandler::JobSettings(); }

// Ticks are unsigned, so the difference of two stays right when the counter wraps: a start at
// 4294967290 and a present tick of 5 give 11.
std::uint32_t Tick() { return EventLoop::Current().TickCount(); }

bool IsVariableItem(const std::shared_ptr<DDMenuItem>& item) {
  return item && item->Definition() && item->Definition()->Kind() == DDItemKind::Variable;
}

// Busy is not a failure here: HandleCompletion repeats a busy transaction for a while, and a
// variable still busy after that is caught through its remaining write mark.
bool HasFailed(const DDVariable& variable) {
  return variable.ErrorCode() != 0 && variable.ErrorCode() != HartResponseCode::Busy;
}

// The device took the variable's write: its mark cleared without an error. A warning the reply
// brought (new sensor limits set) leaves its text with error code 0; the write stands.
bool TookWrite(const DDVariable& variable) { return !variable.ToBeWritten() && variable.ErrorCode() == 0; }

DDDefinitionPtr Variable(const char* name) { return DDDefinition::Create(name, DDItemKind::Variable); }

bool IsWrite(const DDCommandRefPtr& reference) {
  return reference && reference->Command() && reference->Command()->Operation() == DDOperation::Write;
}
}  // namespace

std::string DownloadJob::Text(std::int32_t id) const { return handler_.JobText(id); }

// Returns false in every case. The first reason wins: a text the job already has is not replaced,
// and an empty reason changes only the status.
bool DownloadJob::StartFailed(CJobStatusClass& job, const std::string& reason) {
  job.JobStatus = JobStatus::Failed;
  if (!reason.empty() && job.JobErrorText.empty()) job.JobErrorText = reason;
  return false;
}

// The menu "download_variables" is taken if the settings allow it and the offline database holds
// it as a menu. Otherwise the name comes from standard menu entry 1. That name can be empty, which
// TakeDataSet and BuildDownloadList both treat as having no menu.
DDDefinitionPtr DownloadJob::DownloadMenuDefinition() {
  const auto offline = handler_.OfflineModel();
  if (Settings().PrmAllowDownloadMenu() && offline) {
    const auto definition = DDDefinition::Create("download_variables", DDItemKind::Menu);
    auto entry = TryValue([&] { return offline->DDWorkerDB()->ReadObject(definition); }).value_or(nullptr);
    if (entry && entry->ObjectDefinition() && entry->ObjectDefinition()->Kind() == DDItemKind::Menu) return definition;
  }
  const auto provider = handler_.ModelProvider();
  const auto information = provider ? provider->InformationObject() : nullptr;
  const std::string name =
      information ? StripMenuName(TryValue([&] { return information->StdMenuEntry(1); }).value_or("")) : "";
  return DDDefinition::Create(name, DDItemKind::Menu);
}

// Copies the menu's variables from the offline model into the online database, with errors cleared
// and write marks set by writeList_. It has to run before BuildDownloadList, which asks writeList_
// which variables the data set holds. Without an offline model or a usable menu nothing is copied
// and the download goes on.
void DownloadJob::TakeDataSet(const DDDefinitionPtr& menuDefinition) {
  const auto offline = handler_.OfflineModel();
  const auto online = handler_.OnlineModel();
  if (!offline || menuDefinition->Name().empty()) return;
  auto entry = offline->DDWorkerDB()->ReadObject(menuDefinition);
  if (!entry) return;
  const auto facade = offline->DDKernelExtension();
  const auto menu = facade->GetMenu(menuDefinition);
  if (!menu) return;
  const auto database = online->DDWorkerDB();
  const auto& items = menu->Items()->Items();
  const auto count = static_cast<std::int32_t>(items.size());
  for (std::int32_t index = 0; index < count; ++index) {
    // The progress bar is shared out in bands: 0 to 8 for the data set, 8 to 15 for building the
    // list, and 15 to 85 for the transactions that Trigger starts.
    handler_.sendProgressBar(Text(22004), UploadJob::ScaleProgress(index, count, 0, 8), true);
    const auto& item = items[static_cast<std::size_t>(index)];
    if (!IsVariableItem(item)) continue;
    auto variable = facade->ReadVariable(item->Definition());
    if (!variable) continue;
    variable->SetErrorCode(0);
    variable->SetErrorText("");
    // An empty variable is still copied but not noted as held, so BuildDownloadList later clears
    // its write mark instead of sending a value that does not exist.
    if (!variable->Value().IsEmpty()) writeList_.NoteHeld(item->Definition());
    writeList_.MarkDownloadVariable(*variable, *item);
    database->WriteObject(variable->MakeObject());
  }
}

// Builds the list that Trigger works through, from the variables in the online model's menu that
// pass the download method. The result is null if there is no menu or the job was aborted; Trigger
// then has no variables to choose from.
DDMenuPtr DownloadJob::BuildDownloadList(CJobStatusClass& job, const DDDefinitionPtr& menuDefinition) {
  const auto online = handler_.OnlineModel();
  const auto facade = online->DDKernelExtension();
  const auto menu = menuDefinition->Name().empty()
                        ? nullptr
                        : TryValue([&] { return facade->GetMenu(menuDefinition); }).value_or(nullptr);
  if (!menu || job.JobStatus == JobStatus::Aborted) return nullptr;
  const auto database = online->DDWorkerDB();
  auto list = std::make_shared<DDMenu>();
  list->SetDefinition(menuDefinition);
  list->SetLabel(menu->Label());
  const auto& items = menu->Items()->Items();
  const auto count = static_cast<std::int32_t>(items.size());
  for (std::int32_t index = 0; index < count; ++index) {
    handler_.sendProgressBar(Text(22004), UploadJob::ScaleProgress(index, count, 8, 15), true);
    const auto& item = items[static_cast<std::size_t>(index)];
    if (!IsVariableItem(item)) continue;
    auto variable = facade->GetVariable(item->Definition());
    if (!variable || !writeList_.PassesDownloadMethod(*item, *variable)) continue;
    // A variable the data set holds is marked for writing again. The others lose the mark, and an
    // empty one also loses its availability, which makes ListOrderPass read it from the device.
    if (writeList_.Holds(item->Definition())) {
      writeList_.MarkDownloadVariable(*variable, *item);
    } else {
      variable->SetToBeWritten(false);
      if (variable->Value().IsEmpty()) variable->SetAvailable(false);
    }
    auto entry = variable->MakeObject();
    database->WriteObject(entry);
    item->SetObject(entry);
    list->Items()->Add(item);
  }
  return list;
}

// Does nothing without a manager or with auditing off. If OnStartTransaction fails or refuses,
// enabled is false: audit events are switched off and no start event is sent, but the download
// itself continues.
void DownloadJob::AuditDownloadStarted(CJobStatusClass& job) {
  const auto manager = handler_.AuditTrail();
  if (!manager || handler_.AuditMode() == kAuditOff) return;
  const auto own = std::dynamic_pointer_cast<CAuditTrailManager>(manager);
  if (own) own->SetDownloadRunning(true);
  const bool enabled = TryValue([&] { return manager->OnStartTransaction(job.InvokeID); }).value_or(false);
  if (own) own->SetAUTEventsEnabled(enabled);
  if (enabled)
    TryStep([&] { manager->OnAuditTrailEvent(handler_.XmlConverter()->xmlAUTFunctionEvents("Download started")); });
}

// Prepares the download and may be called more than once: while other transactions run it returns
// with the status unchanged, so a later call can try again. The preparation order matters: old
// marks are cleared, InitDownload runs, the data set is taken over, PreDownload runs, and only
// then is the list built, so that it reflects what PreDownload left in the online model.
void DownloadJob::Start(CJobStatusClass& job) {
  if (job.JobStatus == JobStatus::Cancelled) return;
  if (!handler_.IsGuiLocked()) handler_.LockGui(&job);
  const auto online = handler_.OnlineModel();
  if (auto wrapper = online ? std::dynamic_pointer_cast<CDDCommWrapper>(online->HARTComm()) : nullptr;
      wrapper && wrapper->CommandsInProgressCount() > 0) {
    handler_.sendProgressBar(Text(22004), 0, true);
    // Transactions of others still run: the start waits for them, but not for ever.
    if (handler_.WaitedTooLong(job)) StartFailed(job, "Other transactions with the device did not end in time.");
    return;
  }
  // The wait is over; a later wait of this job must be measured from its own beginning.
  job.WaitingSince.reset();
  writeList_.ForgetWritten();
  const auto owner = handler_.BusinessObject();
  // Taken before the marks and values of the online model are touched. A refusal ends the start
  // with those still unchanged.
  if (!owner || !owner->BeginOnlineAction(job.InvokeID, JobKind::Download)) {
    StartFailed(job, "The data set could not be locked.");
    return;
  }
  if (!handler_.ModelProvider() || !online) {
    StartFailed(job);
    return;
  }
  handler_.sendProgressBar(Text(22004), 0, true);
  if (auto kernel = std::dynamic_pointer_cast<CHARTKernel>(online->DDKernel())) {
    kernel->SetDisableRefreshRelations(Settings().PrmDisableDownloadRefreshRelations());
    kernel->SetDisableUnitRelations(Settings().PrmDisableDownloadUnitRelations());
  }
  auto wrapper = std::dynamic_pointer_cast<IFDTCommWrapper>(online->HARTComm());
  if (!wrapper || !wrapper->CheckConnection()) {
    handler_.sendProgressBar("", 0, false);
    StartFailed(job, "The device is not connected.");
    return;
  }
  handler_.TryUnansweredFor(job, true);
  handler_.TraceJobStep(online, "Download Job: Prepare Start");
  auto database = online->DDWorkerDB();
  database->WriteValue(Variable(LibraryItem::DynAvailTime), Variant(-1.0));
  database->WriteValue(Variable(LibraryItem::StaticAvailTime), Variant(-1.0));
  for (const auto& model : {online, handler_.OfflineModel()}) {
    // Editing in both windows is stopped before the write marks are reset and the data set is
    // read.
    if (auto gui = model ? model->DDGUI() : nullptr) TryStep([&] { gui->StopCurrentEditing(); });
  }
  // Null in place of a definition addresses the variables as a whole. Marks left from earlier work
  // must go before TakeDataSet sets new ones, or the download would also send variables that do
  // not belong to it.
  database->SetVariableToBeWritten(nullptr, false);
  database->SetVariableAvailable(nullptr, false);
  if (!handler_.RunJobMethod(LibraryItem::InitDownload)) {
    StartFailed(job);
    return;
  }
  const auto menuDefinition = DownloadMenuDefinition();
  TakeDataSet(menuDefinition);
  if (!handler_.RunJobMethod(LibraryItem::PreDownload)) {
    StartFailed(job);
    return;
  }
  // Menu order only writes and has no read step, so variables are declared available up front.
  // BuildDownloadList runs afterwards and can still withdraw this for empty ones.
  if (Settings().PrmUseMenuDownloadOrder()) database->SetVariableAvailable(nullptr, true);
  const auto list = BuildDownloadList(job, menuDefinition);
  handler_.CollectArrayCommands(job, LibraryItem::DownloadCommands);
  job.WorkerObject = list;
  // Only a Queued job moves on, so an Aborted or Cancelled status set during the preparation
  // survives and Trigger sees it.
  if (job.JobStatus == JobStatus::Queued) job.JobStatus = JobStatus::Started;
  AuditDownloadStarted(job);
  handler_.TraceJobStep(online, "Download Job: Started");
  handler_.SignalPump();
}

// One write command can carry several variables, so each variable in its request is checked in the
// database and noted if the device took it. Constants, info items and index items are passed over,
// as they are not values of the data set being stored.
void DownloadJob::NoteWrittenVariables(const DDCommandRefPtr& reference) {
  if (!IsWrite(reference)) return;
  const auto transaction = reference->Command()->Transactions()->Find(reference->Transaction());
  if (!transaction || !transaction->Request()) return;
  const auto database = handler_.OnlineModel()->DDWorkerDB();
  for (const auto& item : transaction->Request()->Items()) {
    if (!item || !item->IsVariable() || item->IsInfo() || item->IsIndex() || !item->Definition()) continue;
    auto entry = TryValue([&] { return database->ReadObject(item->Definition()); }).value_or(nullptr);
    auto variable = entry ? entry->Variable() : nullptr;
    if (variable && TookWrite(*variable)) writeList_.NoteWritten(item->Definition());
  }
}

// Also covers the variable for which the write was chosen, which the request may list only as an
// info or index item and NoteWrittenVariables would then pass over.
void DownloadJob::NoteCompletedWrite(const CJobStatusClass& job) {
  NoteWrittenVariables(job.CurrentTransaction);
  if (!job.CurrentObject || !IsWrite(job.CurrentTransaction)) return;
  const auto entry = TryValue([&] {
                       return handler_.OnlineModel()->DDWorkerDB()->ReadObject(job.CurrentObject->ObjectDefinition());
                     }).value_or(nullptr);
  const auto variable = entry ? entry->Variable() : nullptr;
  if (variable && TookWrite(*variable)) writeList_.NoteWritten(variable->Definition());
}

// Judges the transaction that has just ended. Retry means it was started again, Stop means the
// device is lost and the job Failed, and Next lets Trigger choose further work, even after an
// error.
DownloadJob::Completion DownloadJob::HandleCompletion(CJobStatusClass& job) {
  const auto online = handler_.OnlineModel();
  const auto wrapper = online->HARTComm();
  const bool busyOrNoDevice = handler_.BusyOrNoDevice(job);
  // The window counts from the first start, which a repeat does not renew, so a device that stays
  // busy cannot hold the job for longer than kRetryMs plus the last attempt.
  if (Tick() - job.TransactionStartTick < kRetryMs && busyOrNoDevice) {
    handler_.StartJobTransaction(job);
    return Completion::Retry;
  }
  // Comes after the retry decision, so a write is judged by its final outcome and not by an
  // attempt that is being repeated.
  NoteCompletedWrite(job);
  // A write of the download's own commands (the variables' assignment) busy through its whole
  // spell ends the writes as a variable's write does: its values are not sent again for another.
  if (!job.CurrentObject && IsWrite(job.CurrentTransaction) && busyOrNoDevice) job.JobErrors = true;
  DDObjectPtr entry;
  if (job.CurrentObject) {
    // CurrentObject was made before the transaction ran; the outcome has to be read from the
    // database.
    entry = TryValue([&] {
              return online->DDWorkerDB()->ReadObject(job.CurrentObject->ObjectDefinition());
            }).value_or(nullptr);
    const auto variable = entry ? entry->Variable() : nullptr;
    if (variable && !Settings().PrmContinueDownloadAfterError() && HasFailed(*variable)) {
      handler_.ShowFailingVariable(variable);
    }
    // A write that went nowhere leaves its variable marked: it is not chosen again and again. The
    // failure names it and why (a device busy to the end sets no text of its own).
    if (variable && IsWrite(job.CurrentTransaction) && variable->ToBeWritten()) {
      // Once JobErrors is set, ListOrderPass only attaches the remaining variables to their list
      // items and chooses no further transaction.
      job.JobErrors = true;
      if (job.JobErrorText.empty() && variable->ErrorCode() != 0)
        job.JobErrorText = handler_.FailedValueText(*variable);
    }
  }
  // Lost, or without an answer, for the whole time of the repeats.
  if (wrapper && CommDeviceLost(wrapper->LastResult())) {
    // The job ends here without another pass over the list, so the last variable's entry is
    // attached now to keep its error and value visible in the list.
    if (const auto list = std::dynamic_pointer_cast<DDMenu>(job.WorkerObject); list && entry) {
      for (const auto& item : list->Items()->Items()) {
        if (item && item->Definition() && item->Definition()->Compare(entry->ObjectDefinition()))
          item->SetObject(entry);
      }
    }
    if (auto fdt = std::dynamic_pointer_cast<IFDTCommWrapper>(wrapper)) TryStep([&] { fdt->DisConnect(); });
    // A device lost mid-download ends the download as a failure.
    job.JobStatus = JobStatus::Failed;
    if (job.JobErrorText.empty()) job.JobErrorText = "The device no longer answers.";
    return Completion::Stop;
  }
  return Completion::Next;
}

// True while a variable this one depends on is still marked for writing without an error. A source
// that failed, or that cannot be read from the database, does not hold the variable back.
bool DownloadJob::PendingDependency(const DDVariable& variable) {
  const auto& sources = variable.RelationSources();
  if (!sources) return false;
  const auto database = handler_.OnlineModel()->DDWorkerDB();
  for (const auto& definition : *sources) {
    auto entry = TryValue([&] { return database->ReadObject(definition); }).value_or(nullptr);
    auto source = entry ? entry->Variable() : nullptr;
    if (source && source->ErrorCode() == 0 && source->ToBeWritten()) return true;
  }
  return false;
}

// For a variable that has no write command of its own. The kernel gets the value directly, and the
// database is read again afterwards because the variable passed in may not show the outcome.
void DownloadJob::WriteNow(const DDVariablePtr& variable) {
  const auto online = handler_.OnlineModel();
  const auto& definition = variable->Definition();
  online->DDKernelExtension()->WriteVariable(definition, variable->Value());
  auto entry = online->DDWorkerDB()->ReadObject(definition);
  auto written = entry ? entry->Variable() : nullptr;
  if (written && TookWrite(*written)) writeList_.NoteWritten(definition);
}

// Walks the list from the top on each call and stops at the first variable that needs a
// transaction, with CurrentTransaction, CurrentObject and percent set. Nothing remembers the
// position: a written variable has lost its mark and a read one is available, so both fall through
// on the next call. False means this pass found no transaction to start.
bool DownloadJob::ListOrderPass(CJobStatusClass& job, bool checkDependencies, bool& postponed, std::int16_t& percent) {
  const auto list = std::dynamic_pointer_cast<DDMenu>(job.WorkerObject);
  const auto online = handler_.OnlineModel();
  const auto facade = online->DDKernelExtension();
  const auto database = online->DDWorkerDB();
  const bool continueAfterError = Settings().PrmContinueDownloadAfterError();
  const auto& items = list->Items()->Items();
  const auto count = static_cast<std::int32_t>(items.size());
  for (std::int32_t index = 0; index < count; ++index) {
    const auto& item = items[static_cast<std::size_t>(index)];
    if (!IsVariableItem(item)) continue;
    const auto& definition = item->Definition();
    auto variable = facade->GetVariable(definition);
    if (!variable) continue;
    const auto attach = [&] { item->SetObject(variable->MakeObject()); };
    if (job.JobErrors || (HasFailed(*variable) && variable->Available())) {
      // Unless the settings continue after errors, the first failure raises JobErrors, and the
      // rest of this pass then only attaches entries. The mark is cleared both in the variable,
      // which goes to the list, and in the database, which later passes read.
      if (!continueAfterError && variable->ErrorCode() != 0) {
        job.JobErrors = true;
        variable->SetToBeWritten(false);
        database->SetVariableToBeWritten(definition, false);
      }
      attach();
      continue;
    }
    if (variable->ToBeWritten() && (!variable->Handling(DDHandling::Write) || !variable->Validity())) {
      // The variable can not be written now, so it goes on to the checks below and may be read
      // from the device instead.
      variable->SetToBeWritten(false);
    }
    if (variable->ToBeWritten()) {
      // Later items are still looked at, so a source further down goes first. With A depending on
      // B and the list A, B, the first call skips A and chooses B; once B's mark is cleared, the
      // next call chooses A.
      postponed = checkDependencies && PendingDependency(*variable);
      if (postponed) {
        attach();
        continue;
      }
      job.CurrentTransaction = facade->FindWriteCommand(definition);
      if (job.CurrentTransaction) {
        job.CurrentObject = variable->MakeObject();
        item->SetObject(job.CurrentObject);
        percent = UploadJob::ScaleProgress(index, count + 1, 15, 85);
        return true;
      }
      // No transaction is needed for this one, so the pass continues with the next item.
      WriteNow(variable);
      item->SetObject(database->ReadObject(definition));
      continue;
    }
    if (variable->Available()) {
      attach();
      continue;
    }
    if (variable->IsLocal() || !variable->Handling(DDHandling::Read)) {
      // There is nothing to fetch for such a variable. Being flagged available, it ends at the
      // check above in later passes.
      database->SetVariableAvailable(definition, true);
      variable->SetAvailable(true);
      attach();
      continue;
    }
    // Neither read nor flagged available, so a later pass checks its validity again.
    if (!variable->Validity()) {
      attach();
      continue;
    }
    job.CurrentTransaction = TryValue([&] { return facade->FindReadCommand(definition, nullptr); }).value_or(nullptr);
    if (job.CurrentTransaction) {
      job.CurrentObject = variable->MakeObject();
      item->SetObject(job.CurrentObject);
      percent = UploadJob::ScaleProgress(index, count + 1, 15, 85);
      return true;
    }
    // Without a read command the kernel reads the variable directly. A failure here is ignored and
    // the pass goes on.
    TryStep([&] { facade->ReadVariable(definition); });
    item->SetObject(TryValue([&] { return database->ReadObject(definition); }).value_or(nullptr));
  }
  return false;
}

// The second pass resolves circular dependencies. If A and B depend on each other and both are
// marked, the first pass skips both and the second chooses A; after A is written, the next call
// finds B free to go.
bool DownloadJob::ChooseInListOrder(CJobStatusClass& job, std::int16_t& percent) {
  bool postponed = false;
  if (ListOrderPass(job, true, postponed, percent)) return true;
  if (!postponed) return false;
  // The last marked variable waited for one that is not to come: write the first marked one.
  return ListOrderPass(job, false, postponed, percent);
}

// Goes through the list once, in menu order, and only writes. JobSubStatus is the 1-based position
// of the item last handled and must be 0 when this phase begins. Each round first settles that
// item, checking its error and attaching its entry, and then moves to the next one.
bool DownloadJob::ChooseInMenuOrder(CJobStatusClass& job, std::int16_t& percent) {
  const auto list = std::dynamic_pointer_cast<DDMenu>(job.WorkerObject);
  const auto online = handler_.OnlineModel();
  const auto database = online->DDWorkerDB();
  const bool continueAfterError = Settings().PrmContinueDownloadAfterError();
  const auto& items = list->Items()->Items();
  const auto count = static_cast<std::int32_t>(items.size());
  // Turns the 1-based position into an index: position 3 is items[2].
  const auto at = [&](std::int32_t position) { return items[static_cast<std::size_t>(position - 1)]; };
  for (;;) {
    if (job.JobSubStatus >= 1) {
      const auto item = at(job.JobSubStatus);
      auto entry = database->ReadObject(item->Definition());
      auto variable = entry ? entry->Variable() : nullptr;
      bool stop = false;
      if (variable && HasFailed(*variable)) {
        job.JobErrors = true;
        if (!continueAfterError) {
          variable->SetToBeWritten(false);
          database->SetVariableToBeWritten(item->Definition(), false);
          stop = true;
        }
      }
      item->SetObject(entry);
      if (stop) return false;
    }
    // Tested after the previous item is settled, so the last item's error is not missed: with 3
    // items, the call at position 3 first checks item 3 and then ends.
    if (job.JobSubStatus >= count) return false;
    ++job.JobSubStatus;
    const auto item = at(job.JobSubStatus);
    auto entry = database->ReadObject(item->Definition());
    auto variable = entry ? entry->Variable() : nullptr;
    if (!variable) continue;
    if (!variable->ToBeWritten() || !variable->Validity() || !variable->Handling(DDHandling::Write) ||
        variable->IsLocal()) {
      variable->SetToBeWritten(false);
      item->SetObject(entry);
      continue;
    }
    // A source still to be written is only reported to the trace. The menu's order stands and the
    // write goes ahead.
    if (const auto& sources = variable->RelationSources()) {
      for (const auto& source : *sources) {
        auto sourceEntry = TryValue([&] { return database->ReadObject(source); }).value_or(nullptr);
        auto sourceVariable = sourceEntry ? sourceEntry->Variable() : nullptr;
        if (!sourceVariable || sourceVariable->ErrorCode() != 0 || !sourceVariable->ToBeWritten()) continue;
        const auto gui = online->DDGUI();
        const auto tracer = gui ? gui->TraceObject() : nullptr;
        if (!tracer) continue;
        TryStep([&] {
          tracer->TraceText(-1, "Potential wrong download sort order detected: " + item->Definition()->Name() +
                                    " depends on " + source->Name() + " that was not yet written.");
        });
      }
    }
    job.CurrentTransaction = online->DDKernelExtension()->FindWriteCommand(item->Definition());
    if (job.CurrentTransaction) {
      job.CurrentObject = entry;
      percent = UploadJob::ScaleProgress(job.JobSubStatus - 1, count + 1, 15, 85);
      return true;
    }
    // The loop returns to its top, where an error from this direct write is checked like that of a
    // transaction.
    WriteNow(variable);
  }
}

// One step of the running job. True means a transaction is in flight or was just started; false
// means the job has no more to do, with WorkDone set only if the choice ran out of work and not on
// a cancel, abort or lost device.
bool DownloadJob::Trigger(CJobStatusClass& job) {
  const auto online = handler_.OnlineModel();
  if (!handler_.ModelProvider() || !online) {
    job.JobStatus = JobStatus::Failed;
    return false;
  }
  // Checked before the status, so a cancelled job first lets its running transaction come to an
  // end.
  if (handler_.TransactionInFlight(job)) return true;
  if (job.JobStatus == JobStatus::Cancelled || job.JobStatus == JobStatus::Aborted) return false;
  if (job.JobStatus == JobStatus::Started) job.JobStatus = JobStatus::Running;
  const auto wrapper = online->HARTComm();
  if (!wrapper || wrapper->Emulate()) job.JobStatus = JobStatus::Failed;
  if (job.JobStatus == JobStatus::Failed) return false;
  handler_.TraceJobStep(online, "Download Job: Prepare Trigger");

  // Still set from the previous call and no longer in flight, so this transaction has ended and
  // its result is due.
  if (job.CurrentTransaction) {
    switch (HandleCompletion(job)) {
      case Completion::Retry:
        return true;
      case Completion::Stop:
        return false;
      case Completion::Next:
        break;
    }
  }
  job.CurrentObject.reset();
  job.CurrentTransaction.reset();

  std::int16_t percent = 15;
  const auto list = std::dynamic_pointer_cast<DDMenu>(job.WorkerObject);
  // The command list runs before the variables, one command per call. With 2 commands,
  // JobSubStatus 1 and 2 pick elements 0 and 1; at 3 the list is dropped and the same call goes on
  // to choose a variable.
  if (job.WorkerData) {
    const auto size = static_cast<std::int32_t>(job.WorkerData->size());
    percent = UploadJob::ScaleProgress(job.JobSubStatus + 1, size + 1, 15, 85);
    ++job.JobSubStatus;
    if (job.JobSubStatus > size) {
      if (list) {
        for (const auto& item : list->Items()->Items()) {
          // The commands may have changed these variables in the database, so the list takes their
          // present entries.
          if (IsVariableItem(item)) item->SetObject(online->DDWorkerDB()->ReadObject(item->Definition()));
        }
      }
      job.WorkerData.reset();
      // ChooseInMenuOrder counts its own position in this field and has to start from 0.
      job.JobSubStatus = 0;
    } else {
      job.CurrentTransaction = (*job.WorkerData)[static_cast<std::size_t>(job.JobSubStatus - 1)];
    }
  }
  bool variablePhase = false;
  if (!job.CurrentTransaction) {
    const bool chosen = list && (Settings().PrmUseMenuDownloadOrder() ? ChooseInMenuOrder(job, percent)
                                                                      : ChooseInListOrder(job, percent));
    if (!chosen) {
      job.WorkDone = true;
      return false;
    }
    variablePhase = true;
  }
  job.LastJobAction = Now();
  job.JobActionStart = job.LastJobAction;
  // Begins the retry window that HandleCompletion measures. It is set only for a newly chosen
  // transaction, not for a repeat.
  job.TransactionStartTick = Tick();
  handler_.StartJobTransaction(job);
  handler_.TraceJobStep(online, "Download Job: Trigger " + std::to_string(percent) + "%");
  std::string text = Text(22001);
  if (variablePhase && Settings().PrmShowOnlineActionVariables() && job.CurrentObject) {
    text += " : " + job.CurrentObject->ObjectDefinition()->Name();
  }
  handler_.sendProgressBar(text, percent, true);
  return true;
}

// Falls back to "en" when there is no online model or window, or when asking for the language
// fails.
std::string DownloadJob::Language() const {
  const auto online = handler_.OnlineModel();
  auto gui = online ? online->DDGUI() : nullptr;
  return gui ? TryValue([&] { return gui->LanguageID(); }).value_or("en") : "en";
}

}  // namespace qv
