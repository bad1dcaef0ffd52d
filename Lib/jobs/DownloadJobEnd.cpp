// The download job's end: the user interface and the data-set lock given back, the data set's
// marks brought in line with what the device took, the closing audit-trail record and the
// frame told how the download went.

#include "Lib/audittrail/CAuditTrailManager.h"
#include "Lib/common/CStdCodeParams.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/communication/CDDCommWrapper.h"
#include "Lib/database/IDDWorkerDBInternal.h"
#include "Lib/documents/clsXmlConverter.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/jobs/DownloadJob.h"
#include "Lib/jobs/IJobOwner.h"
#include "Lib/jobs/UploadJob.h"
#include "Lib/kernel/CHARTKernel.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/hart/HartCodes.h"

namespace qv {

namespace {
constexpr const char* kFailed = "Download Failed!|de|Download fehlgeschlagen";
constexpr std::int32_t kAuditOff = 0;
constexpr std::int32_t kAuditInstance = 2;

const CStdCodeParams& Settings() { return CAsnycDataHandler::JobSettings(); }

// A value the data set holds as one to be read again (neither marked nor available), or holds no
// value for: a write that carried it (for the other values of its command) sent the device's,
// which the data set takes up.
bool ToBeReadAgain(IDDWorkerDB& database, const DDDefinitionPtr& definition) {
  const auto entry = database.ReadObject(definition);
  const auto variable = entry ? entry->Variable() : nullptr;
  return variable && !variable->ToBeWritten() && (!variable->Available() || variable->Value().IsEmpty());
}

}  // namespace

void DownloadJob::RestoreRelations() {
  const auto online = handler_.OnlineModel();
  if (auto kernel = online ? std::dynamic_pointer_cast<CHARTKernel>(online->DDKernel()) : nullptr) {
    kernel->SetDisableRefreshRelations(false);
    kernel->SetDisableUnitRelations(false);
  }
}

void DownloadJob::End(CJobStatusClass& job) {
  if (job.JobStatus == JobStatus::Finished) return;
  // The write the device finished while the job was cancelled or failed counts as any other: what
  // the device took loses its mark below.
  if (job.CurrentTransaction && job.TransactionDone && handler_.OnlineModel()) NoteCompletedWrite(job);
  // Only a job whose start ran holds locks and marks; one that never started touches neither the
  // user interface nor the online model, which another job may be using.
  const bool tookPart = job.OfflineLockObject || job.OnlineLockObject || job.WorkerObject;
  if (tookPart) {
    RestoreRelations();
    handler_.UnlockGui(&job);
  }
  if (job.JobStatus == JobStatus::Cancelled) {
    EndCancelled(job, tookPart);
    return;
  }
  // A download ended before its work was done (removed from outside, released) failed.
  if (!job.WorkDone && job.JobStatus != JobStatus::Failed && job.JobStatus != JobStatus::Aborted) {
    job.JobStatus = JobStatus::Failed;
    if (job.JobErrorText.empty()) job.JobErrorText = "The download was ended before all values were written.";
  }
  const auto list = std::dynamic_pointer_cast<DDMenu>(job.WorkerObject);
  const auto offline = handler_.OfflineModel();
  const auto online = handler_.OnlineModel();
  if (!list || !offline || !online || job.JobStatus == JobStatus::Aborted) {
    EndShort(job, tookPart);
    return;
  }
  handler_.TraceJobStep(online, "Download Job: Prepare Finish");
  if (!handler_.RunJobMethod(LibraryItem::PostDownload)) job.JobStatus = JobStatus::Failed;
  const bool continueAfterError = Settings().PrmContinueDownloadAfterError();
  if (continueAfterError && job.JobErrors) {
    job.JobErrorText = writeList_.BuildNotWrittenReport(job, DownloadWriteList::kReasonFailed);
  }
  const auto wrapper = std::dynamic_pointer_cast<CDDCommWrapper>(online->HARTComm());
  const bool aborted = wrapper && wrapper->CommunicationAborted();
  if (!aborted && job.JobStatus != JobStatus::Failed) {
    UpdateDataSet(job, list);
    FailOnUnwrittenMarks(job, list);
  }
  if (job.JobErrors || job.JobStatus == JobStatus::Failed || aborted) {
    writeList_.ClearWrittenMarksInDataSet(list);
    const auto database = online->DDWorkerDB();
    database->SetVariableToBeWritten(nullptr, false);
    database->SetVariableAvailable(nullptr, false);
  }
  handler_.RestoreAvailabilityTimes();
  if (job.JobStatus == JobStatus::Failed || aborted) job.JobErrors = true;
  handler_.RefreshAddressInformation();
  if (!job.JobErrors && job.JobStatus != JobStatus::Failed) handler_.ResetConfigurationChangeFlag();
  handler_.sendProgressBar("", 0, false);
  AuditDownloadFinished(job);
  const bool success = job.JobStatus != JobStatus::Failed && !job.JobErrors;
  if (const auto owner = handler_.BusinessObject()) owner->EndOnlineAction(job.InvokeID, JobKind::Download, success);
  DownloadFinished(job, success);
  job.JobStatus = JobStatus::Finished;
  handler_.TraceJobStep(online, "Download Job: Finished");
  if (Settings().PrmRefreshAfterDownload()) MarkVariablesUnavailable();
}

void DownloadJob::EndCancelled(CJobStatusClass& job, bool tookPart) {
  const bool continueAfterError = Settings().PrmContinueDownloadAfterError();
  if (continueAfterError) job.JobErrorText = writeList_.BuildNotWrittenReport(job, DownloadWriteList::kReasonCancelled);
  writeList_.ClearWrittenMarksInDataSet(std::dynamic_pointer_cast<DDMenu>(job.WorkerObject));
  handler_.sendProgressBar("", 0, false);
  if (const auto owner = handler_.BusinessObject()) owner->EndOnlineAction(job.InvokeID, JobKind::Download, false);
  if (tookPart) {
    if (const auto online = handler_.OnlineModel()) online->DDWorkerDB()->SetVariableToBeWritten(nullptr, false);
    if (Settings().PrmRefreshAfterDownload()) MarkVariablesUnavailable();
    AuditDownloadFinished(job);
  }
  if (continueAfterError && !job.JobErrorText.empty()) handler_.ReportError(job.JobErrorText);
  // A cancel the DTM accepted ends without a finished event: the frame knows it cancelled.
  job.JobStatus = JobStatus::Finished;
}

void DownloadJob::EndShort(CJobStatusClass& job, bool tookPart) {
  handler_.sendProgressBar("", 0, false);
  if (tookPart) writeList_.SetVariablesToBeWritten(false);
  if (const auto owner = handler_.BusinessObject()) owner->EndOnlineAction(job.InvokeID, JobKind::Download, false);
  DownloadFinished(job, false);
  if (tookPart) {
    if (Settings().PrmRefreshAfterDownload()) MarkVariablesUnavailable();
    AuditDownloadFinished(job);
  }
  job.JobStatus = JobStatus::Finished;
}

void DownloadJob::UpdateDataSet(CJobStatusClass& job, const DDMenuPtr& list) {
  const auto offline = handler_.OfflineModel();
  const auto database = offline->DDWorkerDB();
  const auto gui = offline->DDGUI();
  const bool continueAfterError = Settings().PrmContinueDownloadAfterError();
  const bool copy = Settings().PrmDontCopyDataAfterDownload();
  const bool audit = handler_.AuditMode() == kAuditInstance;
  const auto& items = list->Items()->Items();
  const auto count = static_cast<std::int32_t>(items.size());
  for (std::int32_t index = 0; index < count; ++index) {
    const auto& item = items[static_cast<std::size_t>(index)];
    const auto entry = item ? item->Object() : nullptr;
    const auto variable = entry ? entry->Variable() : nullptr;
    if (!variable || !item->Definition() || item->Definition()->Kind() != DDItemKind::Variable) continue;
    const auto& definition = item->Definition();
    if (job.JobErrors) {
      handler_.sendProgressBar(Text(22001), 0, false);
    } else {
      handler_.sendProgressBar(Text(22001), UploadJob::ScaleProgress(index, count, 85, 100), true);
    }
    if (variable->Handling(DDHandling::Write) && !variable->IsLocal() && !item->IsReadOnly() && variable->Validity() &&
        variable->ErrorCode() != 0 && variable->ErrorCode() != HartResponseCode::Busy) {
      if (!continueAfterError) handler_.ShowFailingVariable(variable);
      job.JobErrors = true;
    }
    const bool written = writeList_.WasWritten(definition);
    if (copy) {
      const auto old = database->ReadObject(definition);
      const auto oldVariable = old ? old->Variable() : nullptr;
      const bool stillMarked = oldVariable && oldVariable->ToBeWritten() && !written;
      if (audit && variable->Validity() && variable->ErrorCode() == 0 &&
          !(oldVariable &&
            TryValue([&] { return ValueEquals(variable->Value(), oldVariable->Value()); }).value_or(false))) {
        const auto manager = handler_.AuditTrail();
        TryStep([&] {
          manager->OnAuditTrailEvent(handler_.XmlConverter()->xmlAUTDeviceVariableEvents(
              variable, LangText(variable->Label(), Variant(Language())), variable->Value()));
        });
      }
      database->WriteObject(entry);
      // What the device did not take stays to be written in the data set.
      if (stillMarked) database->SetVariableToBeWritten(definition, true);
      if (gui) TryStep([&] { gui->ShowObject(database->ReadObject(definition)); });
      continue;
    }
    if (written && !ToBeReadAgain(*database, definition)) {
      if (variable->ErrorCode() == 0) database->SetVariableAvailable(definition, true);
      // Only what the device took loses its mark.
      database->SetVariableToBeWritten(definition, false);
    } else {
      TakeUpDeviceValue(definition);
    }
    if (gui) TryStep([&] { gui->ShowObject(database->ReadObject(definition)); });
  }
}

void DownloadJob::FailOnUnwrittenMarks(CJobStatusClass& job, const DDMenuPtr& list) {
  const auto database = handler_.OfflineModel()->DDWorkerDB();
  std::string unwritten;
  for (const auto& item : list->Items()->Items()) {
    if (!item || !item->Definition() || item->Definition()->Kind() != DDItemKind::Variable) continue;
    const auto entry = database->ReadObject(item->Definition());
    const auto variable = entry ? entry->Variable() : nullptr;
    if (!variable || !variable->ToBeWritten() || writeList_.WasWritten(item->Definition())) continue;
    unwritten += (unwritten.empty() ? "" : ", ") + writeList_.GetVariableCaption(variable) + " (" +
                 item->Definition()->Name() + ")";
  }
  if (unwritten.empty()) return;
  // The data set still holds changes the device was not given: the download did not do its work.
  job.JobErrors = true;
  if (job.JobErrorText.empty())
    job.JobErrorText = "The values marked to be written were not written: " + unwritten + ".";
}

void DownloadJob::TakeUpDeviceValue(const DDDefinitionPtr& definition) {
  const auto database = handler_.OfflineModel()->DDWorkerDB();
  const auto own = database->ReadObject(definition);
  const auto ownVariable = own ? own->Variable() : nullptr;
  // An edit the device did not take stays the data set's.
  if (!ownVariable || ownVariable->ToBeWritten()) return;
  const auto read = handler_.OnlineModel()->DDWorkerDB()->ReadObject(definition);
  const auto readVariable = read ? read->Variable() : nullptr;
  if (!readVariable || !readVariable->Available() || readVariable->ToBeWritten() || readVariable->ErrorCode() != 0 ||
      readVariable->Value().IsEmpty()) {
    if (ownVariable->ErrorCode() == 0 && !ownVariable->Value().IsEmpty())
      database->SetVariableAvailable(definition, true);
    return;
  }
  // What the device holds without this download having written it (it derived or converted it,
  // or the data set held no value): the data set takes it up.
  database->WriteObject(read);
}

void DownloadJob::DownloadFinished(CJobStatusClass& job, bool success) {
  if (job.JobStatus == JobStatus::Finished) return;
  if (Settings().PrmContinueDownloadAfterError() && job.JobErrors) {
    if (!job.JobErrorText.empty()) handler_.ReportError(job.JobErrorText);
    handler_.ReportError(LangText(kFailed, Variant(Language())));
  } else if (!success) {
    // A failure always says so, with its reason where there is one.
    std::string text = handler_.InJobLanguage(kFailed);
    if (!job.JobErrorText.empty()) text += "\r\n" + job.JobErrorText;
    handler_.ReportError(text);
  }
  if (const auto& events = handler_.Events()) TryStep([&] { events->OnDownloadFinished(job.InvokeID, success); });
}

void DownloadJob::AuditDownloadFinished(CJobStatusClass& job) {
  const auto manager = handler_.AuditTrail();
  if (handler_.AuditMode() == kAuditOff) return;
  handler_.AuditJobFinished(job, "Download");
  if (auto own = std::dynamic_pointer_cast<CAuditTrailManager>(manager)) own->SetDownloadRunning(false);
}

void DownloadJob::MarkVariablesUnavailable() {
  const auto online = handler_.OnlineModel();
  if (!online) return;
  const auto database = TryValue([&] { return online->DDWorkerDB(); }).value_or(nullptr);
  if (!database) return;
  const auto own = InternalServicesOf(database);
  if (!own) {
    database->SetVariableAvailable(nullptr, false);
    return;
  }
  const auto gui = online->DDGUI();
  const auto variables = own->GetDefinitionsByKind(DDItemKind::Variable);
  for (const auto& item : *variables) {
    auto definition = std::dynamic_pointer_cast<DDDefinition>(item.AsObject());
    auto entry = definition ? database->ReadObject(definition) : nullptr;
    auto variable = entry ? entry->Variable() : nullptr;
    if (!variable || variable->IsLocal()) continue;
    database->SetVariableAvailable(definition, false);
    if (gui) TryStep([&] { gui->ShowObject(database->ReadObject(definition)); });
  }
}

}  // namespace qv
