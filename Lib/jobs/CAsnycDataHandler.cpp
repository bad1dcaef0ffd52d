/*
 * Keeps a queue of jobs and works through it from the front, one step at a time on the event loop.
 * StartJob appends a job and signals the pump; the pump's timer and signal both lead to PumpStep,
 * which reaches ProcessJobQueue only while the offline model exists. There the front job's kind
 * picks a routine from routines_, whose Start, Trigger and End do the work and report through the
 * job's JobStatus. Cancelling and aborting only write that status and leave the routine to act on
 * it. Initialize must come before StartJob, because it creates the queue.
 */
#include "Lib/jobs/CAsnycDataHandler.h"

#include "Lib/common/CStdCodeParams.h"
#include "Lib/jobs/ConnectJob.h"
#include "Lib/jobs/DownloadJob.h"
#include "Lib/jobs/IJobOwner.h"
#include "Lib/jobs/IJobRoutines.h"
#include "Lib/jobs/PrepareToReleaseCommunicationJob.h"
#include "Lib/jobs/PrintJob.h"
#include "Lib/jobs/RefreshJob.h"
#include "Lib/jobs/ReleaseJob.h"
#include "Lib/jobs/UploadJob.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/IGuiManagerControl.h"
#include "Lib/documents/clsXmlConverter.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/UiAsyncPump.h"
#include "platform/fdt/IDtmEvents.h"

namespace qv {

namespace {
// Invoke identifiers are compared in their folded form, so two spellings that fold alike name the
// same job.
bool SameKey(const std::string& a, const std::string& b) { return Collection::FoldKey(a) == Collection::FoldKey(b); }
}  // namespace

CAsnycDataHandler::CAsnycDataHandler() : pump_(std::make_shared<UiAsyncPump>()) {
  routines_[JobKind::Upload] = std::make_unique<UploadJob>(*this);
  routines_[JobKind::Download] = std::make_unique<DownloadJob>(*this);
  routines_[JobKind::Release] = std::make_unique<ReleaseJob>(*this);
  routines_[JobKind::Connect] = std::make_unique<ConnectJob>(*this);
  routines_[JobKind::Reconnect] = std::make_unique<ReconnectJob>(*this);
  routines_[JobKind::Refresh] = std::make_unique<RefreshJob>(*this);
  routines_[JobKind::InternalPrint] = std::make_unique<PrintJob>(*this);
  routines_[JobKind::PrepareToReleaseCommunication] = std::make_unique<PrepareToReleaseCommunicationJob>(*this);
  // The pump dies with the handler, so its callbacks never outlive it.
  pump_->SetTimerHandler([this] { PumpStep(); });
  pump_->SetSignalHandler([this](const Variant&) { PumpStep(); });
  pump_->StartTimer(kPumpIntervalMs);
}

CAsnycDataHandler::~CAsnycDataHandler() {
  PrepareTermination();
  events_.reset();
}

void CAsnycDataHandler::Initialize(const std::string& systemTag, const IFdtModelProviderPtr& modelProvider,
                                   const std::shared_ptr<IDtmEvents>& events) {
  // This also holds after PrepareTermination or once the provider is gone: the next call then
  // takes the new provider and starts with an empty queue.
  if (!ModelProvider()) {
    modelProvider_ = modelProvider;
    businessObject_ = std::dynamic_pointer_cast<IJobOwner>(modelProvider);
    jobs_ = std::make_unique<std::vector<CJobStatusClassPtr>>();
  }
  systemTag_ = systemTag;
  events_ = events;
  // The online model is taken once, so repeated calls do not register the handler twice. If the
  // owner has none yet, a later Initialize tries again.
  if (const auto owner = BusinessObject(); owner && !onlineModel_) {
    onlineModel_ = owner->ExistingOnlineModel();
    if (onlineModel_) {
      // shared_from_this needs the handler to be held by a shared_ptr already, so Initialize
      // cannot be called from the constructor.
      if (auto gui = std::dynamic_pointer_cast<IGuiManagerControl>(onlineModel_->DDGUI())) gui->RegisterCtrl(shared_from_this());
    }
  }
  xmlConverter_ = std::make_shared<clsXmlConverter>();
  xmlConverter_->SetComponentModel(onlineModel_);
}

void CAsnycDataHandler::PrepareTermination() noexcept {
  if (pump_) pump_->StopTimer();
  if (!modelProvider_.expired() && onlineModel_) {
    TryStep([&] {
      auto gui = std::dynamic_pointer_cast<IGuiManagerControl>(onlineModel_->DDGUI());
      // When the destructor gets here the weak reference has expired: lock gives null and the
      // unregistering is skipped, where shared_from_this would throw.
      auto self = weak_from_this().lock();
      if (gui && self) gui->UnregisterCtrl(self);
    });
  }
  onlineModel_.reset();
  xmlConverter_.reset();
  modelProvider_.reset();
  // A signal can still arrive after the timer has stopped. Without the business object
  // OfflineModel gives null, so PumpStep then does nothing.
  businessObject_.reset();
}

std::string CAsnycDataHandler::StartJob(const std::string& InvokeID, std::int32_t Kind) {
  // A job already queued under the key keeps its own Kind and status. The key is returned either
  // way, so the result does not tell whether a job was added.
  if (jobs_ && Find(InvokeID) == jobs_->end()) {
    auto job = std::make_shared<CJobStatusClass>();
    job->InvokeID = InvokeID;
    job->Kind = Kind;
    jobs_->push_back(std::move(job));
  }
  SignalPump();
  return InvokeID;
}

// The job stays in the queue until a step reaches it. One cancelled while still Queued never gets
// its Start: the step finds another status and goes straight to Trigger, so a routine's Trigger
// and End must cope with a job that was not started.
void CAsnycDataHandler::CancelJob(const std::string& InvokeID) {
  if (!jobs_ || jobs_->empty()) return;
  if (InvokeID.empty()) {
    jobs_->front()->JobStatus = JobStatus::Cancelled;
    return;
  }
  if (auto it = Find(InvokeID); it != jobs_->end()) (*it)->JobStatus = JobStatus::Cancelled;
}

void CAsnycDataHandler::AbortOnlineJobs() {
  if (!jobs_) return;
  // This overwrites whatever status a job had, for jobs of every kind.
  for (auto& job : *jobs_) job->JobStatus = JobStatus::Aborted;
}

void CAsnycDataHandler::CancelOnlineJobs() {
  if (!jobs_) return;
  // The keys are gathered first because RemoveJob erases from the queue, which would invalidate
  // the loop's iterators.
  std::vector<std::string> keys;
  for (const auto& job : *jobs_) {
    if (job->Kind == JobKind::Upload || job->Kind == JobKind::Download) keys.push_back(job->InvokeID);
  }
  for (const auto& key : keys) {
    // This reference keeps the job alive after it is erased, so that its lock objects can still be
    // released.
    const auto job = Job(key);
    RemoveJob(key);
    UnlockGui(job.get());
  }
}

bool CAsnycDataHandler::JobExists(const std::string& InvokeID) const { return jobs_ && Find(InvokeID) != jobs_->end(); }

bool CAsnycDataHandler::HasConnectJob() const {
  if (!jobs_) return false;
  for (const auto& job : *jobs_) {
    // A Reconnect job does not count, and the job's status is not looked at.
    if (job->Kind == JobKind::Connect) return true;
  }
  return false;
}

// The value sent carries no meaning: the signal handler ignores it and runs a step.
void CAsnycDataHandler::SignalPump() { pump_->Signal(Variant(std::int32_t{1})); }

CJobStatusClassPtr CAsnycDataHandler::HeadJob() const { return jobs_ && !jobs_->empty() ? jobs_->front() : nullptr; }

CJobStatusClassPtr CAsnycDataHandler::Job(const std::string& InvokeID) const {
  if (!jobs_) return nullptr;
  const auto it = Find(InvokeID);
  return it == jobs_->end() ? nullptr : *it;
}

std::vector<CJobStatusClassPtr>::iterator CAsnycDataHandler::Find(const std::string& InvokeID) {
  // Dereferences jobs_, so callers check first that the queue exists.
  return std::find_if(jobs_->begin(), jobs_->end(), [&](const auto& job) { return SameKey(job->InvokeID, InvokeID); });
}

std::vector<CJobStatusClassPtr>::const_iterator CAsnycDataHandler::Find(const std::string& InvokeID) const {
  return std::find_if(jobs_->cbegin(), jobs_->cend(), [&](const auto& job) { return SameKey(job->InvokeID, InvokeID); });
}

IJobRoutines* CAsnycDataHandler::RoutinesOf(std::int32_t kind) const {
  const auto it = routines_.find(kind);
  return it == routines_.end() ? nullptr : it->second.get();
}

void CAsnycDataHandler::RemoveJob(const std::string& InvokeID) {
  if (!jobs_) return;
  auto it = Find(InvokeID);
  if (it == jobs_->end()) return;
  const CJobStatusClassPtr job = *it;
  // A job that failed (its transaction's end failed it) has not ended yet: only a finished one
  // skips its end.
  if (job->JobStatus != JobStatus::Finished) {
    if (auto* routines = RoutinesOf(job->Kind); routines && routines->EndsWhenRemoved()) routines->End(*job);
    TryUnansweredFor(*job, false);
  }
  // End may have changed the queue, so the earlier iterator is not used again. The pointer
  // comparison spares a new job queued meanwhile under the same key.
  if (jobs_) {
    it = Find(InvokeID);
    if (it != jobs_->end() && *it == job) jobs_->erase(it);
  }
}

IDDComponentsPtr CAsnycDataHandler::OfflineModel() const {
  const auto owner = BusinessObject();
  return owner ? owner->ExistingOfflineModel() : nullptr;
}

bool CAsnycDataHandler::IsOfflineModelReady() const { return OfflineModel() != nullptr; }

void CAsnycDataHandler::PumpStep() {
  if (IsOfflineModelReady()) ProcessJobQueue();
}

void CAsnycDataHandler::ProcessJobQueue() {
  if (!jobs_ || jobs_->empty() || !events_) return;
  if (inProcess_) return;
  // The copied pointer keeps the job alive even if its own routine has it removed from the queue.
  const CJobStatusClassPtr job = jobs_->front();
  // The flag is cleared on every way out, early returns and exceptions included; left set, it
  // would stop all later steps.
  struct InProcess {
    bool& flag;
    explicit InProcess(bool& f) : flag(f) { flag = true; }
    ~InProcess() { flag = false; }
  } guard(inProcess_);

  auto* routines = RoutinesOf(job->Kind);
  bool running = false;
  try {
    // The first step only starts the job. If Start leaves the status at Queued, it is called again
    // on a later step.
    if (job->JobStatus == JobStatus::Queued) {
      if (routines) routines->Start(*job);
      // A started job takes its first trigger on the next pass, not on the next tick.
      if (job->JobStatus != JobStatus::Queued) SignalPump();
      return;
    }
    running = routines && routines->Trigger(*job);
  } catch (const ComError& error) {
    // A routine that fails unexpectedly fails its job, which then ends as any failed job does.
    job->JobStatus = JobStatus::Failed;
    job->JobErrors = true;
    job->JobErrorText = error.Description();
    running = false;
  }
  if (running) return;
  // An error in End must not keep the job at the head, or the jobs behind it would never run.
  if (routines) TryStep([&] { routines->End(*job); });
  TryUnansweredFor(*job, false);
  if (jobs_) {
    auto it = Find(job->InvokeID);
    if (it != jobs_->end() && *it == job) jobs_->erase(it);
    // The next job waited for this one's end: it starts on the next pass.
    if (!jobs_->empty()) SignalPump();
  }
}

void CAsnycDataHandler::sendProgressBar(const std::string& title, std::int32_t percent, bool show) {
  if (!events_) return;
  TryStep([&] { events_->OnProgress(systemTag_, title, static_cast<std::int16_t>(percent), show); });
}

void CAsnycDataHandler::SendActivity(const std::string& title) {
  // Any percent other than 100 becomes 100: from 0 the calls send 100, 0, 100, and a 40 left by a
  // routine is followed by 100.
  progressPercent_ = progressPercent_ == 100 ? 0 : 100;
  sendProgressBar(title, progressPercent_, false);
}

void CAsnycDataHandler::TraceJobStep(const IDDComponentsPtr& model, const std::string& text) {
  if (!model) return;
  TryStep([&] {
    if (auto gui = model->DDGUI()) {
      if (auto tracer = gui->TraceObject()) tracer->TraceText(0, "Asynchronous " + text);
    }
  });
}

bool CAsnycDataHandler::ValidateDevice(const IDDComponentsPtr& model) { return ConnectJob::ValidateDevice(model); }

bool CAsnycDataHandler::HasDownloadMethodFlag(std::int32_t mask) const {
  const auto& settings = StdCodeParams();
  const std::int32_t flags = settings ? settings->PrmDownloadMethod() : 0;
  // All bits of the mask must be set: with flags 6, mask 2 gives true and mask 3 gives false, as 6
  // & 3 is 2. A mask of 0 is true even without settings.
  return (flags & mask) == mask;
}

void CAsnycDataHandler::TryUnansweredFor(const CJobStatusClass& job, bool tries) {
  if (job.Kind != JobKind::Upload && job.Kind != JobKind::Download) return;
  const auto online = onlineModel_;
  if (!online) return;
  TryStep([&] {
    if (auto wrapper = online->HARTComm()) wrapper->SetTryUnanswered(tries);
  });
}

void CAsnycDataHandler::RefreshAddressInformation() {
  if (!onlineModel_) return;
  TryStep([&] {
    if (auto wrapper = onlineModel_->HARTComm()) {
      std::int32_t address = 0;
      std::string tag;
      std::string longTag;
      // The values read are not kept here, and an error during the read is ignored.
      wrapper->GetAddressInformation(address, tag, longTag);
    }
  });
}

bool CAsnycDataHandler::WaitedTooLong(CJobStatusClass& job) const {
  const std::uint32_t now = EventLoop::Current().TickCount();
  // Only the first call stamps the start: stamped at tick 5000, the answer turns true at 65000.
  // The stamp is not cleared here, so a later wait of the same job goes on counting from it unless
  // the caller resets it.
  if (!job.WaitingSince) job.WaitingSince = now;
  return now - *job.WaitingSince >= kWaitLimitMs;
}

void CAsnycDataHandler::ReportError(const std::string& text) {
  if (!events_) return;
  TryStep([&] { events_->OnErrorMessage(systemTag_, text); });
}

}  // namespace qv
