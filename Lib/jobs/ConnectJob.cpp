/*
 * Brings up the online model's communication wrapper and decides whether the device behind it is
 * accepted. Start asks for the connection, Trigger returns true while that request is pending, and
 * End runs the validation and keeps the outcome in lastConnected_. A job that is Failed or Aborted
 * neither waits nor validates. The reconnect variant drops the connection first, reuses the same
 * steps, and reads lastConnected_ after the base End has set it.
 */
#include "Lib/jobs/ConnectJob.h"

#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/jobs/IJobOwner.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dtm/DtmState.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dtm/IFDTCommWrapper.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

std::shared_ptr<IFDTCommWrapper> FdtWrapper(const IDDComponentsPtr& model) {
  return model ? std::dynamic_pointer_cast<IFDTCommWrapper>(model->HARTComm()) : nullptr;
}

bool IsOnline(const IDDComponentsPtr& model) {
  auto wrapper = model ? model->HARTComm() : nullptr;
  return wrapper && !wrapper->Emulate();
}

// An entry counts only if its definition has the requested kind, so a name used for another kind
// of item is treated as absent. The model must not be null.
bool Has(const IDDComponentsPtr& model, const char* name, std::int32_t kind) {
  auto entry = model->DDWorkerDB()->ReadObject(DDDefinition::Create(name, kind));
  return entry && entry->ObjectDefinition() && entry->ObjectDefinition()->Kind() == kind;
}

// Invoke ids containing INTERNAL get no report. The parent container is preferred; the handler's
// own event sink serves only when the container offers no IDtmEvents.
void SendInvokedFunctionFinished(CAsnycDataHandler& handler, const std::string& invokeId, bool success) {
  if (invokeId.find("INTERNAL") != std::string::npos) return;
  const auto& provider = handler.ModelProvider();
  auto events = provider ? std::dynamic_pointer_cast<IDtmEvents>(provider->ParentContainer()) : nullptr;
  if (!events) events = handler.Events();
  if (events) TryStep([&] { events->OnInvokedFunctionFinished(invokeId, success); });
}
}  // namespace

// With no model or an emulating wrapper there is no device to reject, so the answer is true. The
// method runs before the result variable is read, so the verdict is the one left after its run. A
// description without that variable accepts the device; with it, an empty value or 0 rejects, and
// another number such as 1 accepts.
bool ConnectJob::ValidateDevice(const IDDComponentsPtr& model) {
  if (!IsOnline(model)) return true;
  const auto facade = model->DDKernelExtension();
  if (Has(model, LibraryItem::ValidateDeviceMethod, DDItemKind::Method)) {
    const auto definition = DDDefinition::Create(LibraryItem::ValidateDeviceMethod, DDItemKind::Method);
    auto method = facade->GetMethod(definition);
    if (method && method->Validity()) {
      DDObjectPtr context = method->MakeObject();
      bool inAbort = false;
      facade->ExecuteMethod(definition, context, inAbort);
    }
  }
  if (!Has(model, LibraryItem::ValidateDeviceResult, DDItemKind::Variable)) return true;
  auto result = facade->GetVariable(DDDefinition::Create(LibraryItem::ValidateDeviceResult, DDItemKind::Variable));
  const bool accepted = result && !result->Value().IsEmpty() && result->Value().ToLong() != 0;
  if (!accepted) {
    if (auto wrapper = FdtWrapper(model)) wrapper->DisConnect();
  }
  return accepted;
}

void ConnectJob::Start(CJobStatusClass& job) {
  const auto wrapper = FdtWrapper(handler_.OnlineModel());
  job.JobStatus = JobStatus::Started;
  const auto owner = handler_.BusinessObject();
  // Kept so that a failed connect can put the owner back into the state it had before GoingOnline.
  const std::int32_t previous = owner ? owner->DtmState() : 0;
  if (owner) owner->SetDtmState(DtmState::GoingOnline);
  if (!wrapper || !wrapper->Connect()) {
    job.JobStatus = JobStatus::Failed;
    if (owner) owner->SetDtmState(previous);
    job.JobErrors = true;
  }
  handler_.TraceJobStep(handler_.OnlineModel(), "Connect Job: Started");
}

bool ConnectJob::Trigger(CJobStatusClass& job) {
  bool running = false;
  if (job.JobStatus != JobStatus::Failed && job.JobStatus != JobStatus::Aborted) {
    job.JobStatus = JobStatus::Running;
    const auto wrapper = FdtWrapper(handler_.OnlineModel());
    running = wrapper && wrapper->IsConnecting();
  }
  handler_.TraceJobStep(handler_.OnlineModel(), "Connect Job: Check Connection Status");
  return running;
}

void ConnectJob::End(CJobStatusClass& job) {
  const auto model = handler_.OnlineModel();
  // Cleared first, so that a failed, aborted or rejected connect does not keep the true of an
  // earlier run.
  lastConnected_ = false;
  if (job.JobStatus != JobStatus::Failed && job.JobStatus != JobStatus::Aborted) {
    if (ValidateDevice(model)) {
      lastConnected_ = IsOnline(model);
      if (auto view = model ? std::dynamic_pointer_cast<IDDDTMGUIUpdateControl>(model->DDGUI()) : nullptr) {
        TryStep([&] { view->RefreshView(); });
      }
    }
  }
  handler_.TraceJobStep(model, "Connect Job: Finished");
  // Finished also replaces Failed here; after a failed Start it is JobErrors that still tells of
  // it.
  job.JobStatus = JobStatus::Finished;
}

void ReconnectJob::Start(CJobStatusClass& job) {
  job.JobStatus = JobStatus::Started;
  handler_.TraceJobStep(handler_.OnlineModel(), "ReConnect Job: Disconnecting");
  // An absent or emulating wrapper has no device to disconnect.
  if (IsOnline(handler_.OnlineModel())) {
    if (auto wrapper = FdtWrapper(handler_.OnlineModel())) wrapper->DisConnect();
  }
  ConnectJob::Start(job);
}

void ReconnectJob::End(CJobStatusClass& job) {
  ConnectJob::End(job);
  // Only a device connected and accepted again counts as a successful reconnect.
  SendInvokedFunctionFinished(handler_, job.InvokeID, lastConnected_);
}

}  // namespace qv
