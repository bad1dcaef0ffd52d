/*
 * Winds the DTM down before the frame releases it. Trigger has two phases: while functions are
 * running it asks the frame to close them, and after that WaitForSave deals with unsaved changes.
 * JobSubStatus tells WaitForSave whether the save request has already been accepted. End then does
 * the termination itself, whichever way the waits ended.
 */
#include "Lib/jobs/ReleaseJob.h"

#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/jobs/IJobOwner.h"
#include "interfaces/dtm/DtmState.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDataBaseExtension.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtActiveX.h"
#include "platform/fdt/IFdtContainer.h"

namespace qv {

namespace {

// A missing model, or a database without the extension interface, counts as unmodified, so there
// is nothing to wait for.
bool IsDirty(const IDDComponentsPtr& model) {
  if (!model) return false;
  auto extension = std::dynamic_pointer_cast<IDataBaseExtension>(model->DDWorkerDB());
  return extension && extension->IsDirty();
}
}  // namespace

void ReleaseJob::Start(CJobStatusClass& job) {
  job.JobStatus = JobStatus::Started;
  job.JobSubStatus = 0;
  handler_.TraceJobStep(handler_.OfflineModel(), "Release Job: Started");
  handler_.ProgressPercent() = 0;
}

bool ReleaseJob::Trigger(CJobStatusClass& job) {
  handler_.SendActivity("Release");
  job.JobStatus = JobStatus::Running;

  if (const auto owner = handler_.BusinessObject()) {
    const auto running = owner->ActiveFunctionInvokeIds();
    if (!running.empty()) {
      if (handler_.WaitedTooLong(job)) {
        handler_.ReportError("Release: the frame did not close the DTM's functions in time; releasing without them.");
        return WaitForSave(job);
      }
      if (auto activeX = std::dynamic_pointer_cast<IFdtActiveX>(handler_.Events())) {
        // Only the first function is asked to close; the next step reads the list again and goes
        // on with whatever is then first.
        TryStep([&] { activeX->CloseActiveXControlRequest(running.front()); });
      }
      return true;
    }
  }
  return WaitForSave(job);
}

bool ReleaseJob::WaitForSave(CJobStatusClass& job) {
  if (!handler_.Events() || !handler_.ModelProvider()) return false;
  const auto offline = handler_.OfflineModel();
  if (job.JobSubStatus == 0) {
    // The time spent on closing functions must not count against the wait for the save.
    job.WaitingSince.reset();
    if (!IsDirty(offline)) return false;
    auto container = std::dynamic_pointer_cast<IFdtContainer>(handler_.Events());
    // A container that is missing or fails is treated like a refusal.
    const bool accepted = container && TryValue([&] { return container->SaveRequest(handler_.SystemTag()); }).value_or(false);
    if (!accepted) return false;  // the frame's choice: release without saving
    job.JobSubStatus = 1;
    // The frame may have saved during the request itself; then the data set is no longer modified
    // and no further step is needed.
    return IsDirty(offline);
  }
  if (!IsDirty(offline)) return false;
  if (handler_.WaitedTooLong(job)) {
    handler_.ReportError("Release: the frame did not save the modified data set in time; its changes are lost.");
    return false;
  }
  handler_.TraceJobStep(offline, "Release Job: Trigger Waiting for Persistent Status");
  return true;
}

void ReleaseJob::End(CJobStatusClass& job) {
  const auto owner = handler_.BusinessObject();
  // Events and tag are fetched before PrepareTermination takes the object apart, because the last
  // message to the frame still needs them.
  const auto events = handler_.Events();
  const auto tag = handler_.SystemTag();
  if (owner) owner->SetDtmState(DtmState::Zombie);
  handler_.TraceJobStep(handler_.OfflineModel(), "Release Job: Finished");
  if (owner) owner->PrepareTermination();
  if (events) events->OnPreparedToRelease(tag);
  job.JobStatus = JobStatus::Finished;
}

}  // namespace qv
