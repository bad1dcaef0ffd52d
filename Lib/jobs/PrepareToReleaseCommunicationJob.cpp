/*
 * Takes the online connection down in steps, so that the frame can then release the communication.
 * Start moves the DTM state on, and each Trigger looks afresh at what still stands in the way,
 * asks for the disconnection once nothing does, and returns true to be called again. The goal is
 * the DTM state CommunicationSet, which is awaited here and not set. End tells the frame after a
 * wait that was given up just as after a completed one.
 */
#include "Lib/jobs/PrepareToReleaseCommunicationJob.h"

#include <optional>

#include "Lib/common/modEventDispatcher.h"
#include "Lib/documents/FDT12Utils.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/jobs/IJobOwner.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "interfaces/dtm/DtmState.h"
#include "interfaces/dtm/IFDTCommWrapper.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {
constexpr const char* kTitle = "PrepareToReleaseCommunication";

// A missing model, kernel or variable and a failing read all give an empty result. TryValue wraps
// the lambda's own optional in a second one, and value_or takes the outer layer off again.
std::optional<std::int32_t> OnlineState(const IDDComponentsPtr& model) {
  if (!model) return std::nullopt;
  return TryValue([&]() -> std::optional<std::int32_t> {
           auto kernel = model->DDKernel();
           if (!kernel) return std::nullopt;
           auto variable = kernel->GetVariable(DDDefinition::Create(LibraryItem::DTMOnlineState, DDItemKind::Variable));
           if (!variable) return std::nullopt;
           return variable->Value().ToLong();
         })
      .value_or(std::nullopt);
}
}  // namespace

// An unknown state counts as settled, so a model whose online state cannot be read does not hold
// the job up.
bool PrepareToReleaseCommunicationJob::IsOnlineStateSettled(const IDDComponentsPtr& onlineModel) {
  const auto state = OnlineState(onlineModel);
  return !state || (*state != DTMOnlineStatePrepareDisonnect && *state != DTMOnlineStateDisconnecting &&
                    *state != DTMOnlineStateConnecting);
}

void PrepareToReleaseCommunicationJob::Start(CJobStatusClass& job) {
  job.JobStatus = JobStatus::Started;
  job.JobSubStatus = 0;
  // CommunicationSet is left alone because Trigger takes it as the sign that the work is done;
  // such a job ends at its first trigger.
  if (const auto owner = handler_.BusinessObject(); owner && owner->DtmState() != DtmState::CommunicationSet) {
    owner->SetDtmState(DtmState::GoingOffline);
  }
  handler_.TraceJobStep(handler_.OfflineModel(), "PrepareToReleaseCommunication Job: Started");
  handler_.ProgressPercent() = 0;
}

bool PrepareToReleaseCommunicationJob::Trigger(CJobStatusClass& job) {
  const auto owner = handler_.BusinessObject();
  if (!handler_.ModelProvider() || !owner) return false;
  handler_.SendActivity(kTitle);
  job.JobStatus = JobStatus::Running;

  const auto online = owner->ExistingOnlineModel();
  if (owner->DtmState() == DtmState::CommunicationSet || !online) return false;

  const auto offline = handler_.OfflineModel();
  std::string waitingFor;
  // DisConnect is reached only with no synchronous transaction running, no controls locked and the
  // online state settled. The first obstacle found decides which wait is traced.
  if (GetMessageLoopLevel() >= 1) {
    handler_.TraceJobStep(offline, "PrepareToReleaseCommunication Job: Trigger Waiting for synchronous communications");
    waitingFor = "the running transaction to end";
  } else if (handler_.LockControls()) {
    handler_.TraceJobStep(offline, "Release Job: Trigger Waiting for Pending Transactions");
    waitingFor = "the pending transactions to end";
  } else if (!IsOnlineStateSettled(online)) {
    handler_.TraceJobStep(offline, "PrepareToReleaseCommunication Job: Trigger Waiting for Changing Status");
    waitingFor = "the online state to settle";
  } else {
    const auto wrapper = online->HARTComm();
    if (!wrapper || wrapper->Emulate()) return false;
    if (auto fdtWrapper = std::dynamic_pointer_cast<IFDTCommWrapper>(wrapper)) {
      // The online jobs are cancelled first, so that none of them goes on over the connection
      // being closed.
      handler_.CancelOnlineJobs();
      fdtWrapper->DisConnect();
    }
    handler_.TraceJobStep(offline, "Release Job: Trigger Waiting for Disconnect Finished");
    waitingFor = "the disconnection to complete";
  }
  // One check bounds all four waits; waitingFor names the one in force when the time ran out.
  if (handler_.WaitedTooLong(job)) {
    handler_.ReportError(std::string("PrepareToReleaseCommunication: gave up waiting for ") + waitingFor + ".");
    return false;
  }
  return true;
}

void PrepareToReleaseCommunicationJob::End(CJobStatusClass& job) {
  handler_.TraceJobStep(handler_.OfflineModel(), "PrepareToReleaseCommunication Job: Finished");
  job.JobStatus = JobStatus::Finished;
  // A frame that fails in this call does not keep the online state below from being traced.
  if (const auto& events = handler_.Events()) {
    TryStep([&] { events->OnPreparedToReleaseCommunication(handler_.SystemTag()); });
  }
  if (const auto owner = handler_.BusinessObject()) {
    if (const auto online = owner->ExistingOnlineModel()) {
      if (const auto state = OnlineState(online)) {
        handler_.TraceJobStep(handler_.OfflineModel(), "OnlineState: " + FDT12Utils::OnlineStateName(*state));
      }
    }
  }
}

}  // namespace qv
