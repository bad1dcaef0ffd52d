/*
 * Stands between the communication wrapper, the SDK servers and the communication DTM, and keeps
 * their requests and the responses as jobs in one list. A signal with the invoke identifier
 * announces a job; HandleSignal finds it and passes it to the parallel or the serial treatment.
 * The serial modes hold further requests back while one is pending, the parallel mode keeps a list
 * of requests under way, and in the direct mode the wrapper's requests go straight to the DTM.
 * Responses go to the server of the request's user or, without a user, to the event sink.
 */
#include "Lib/communication/clsFDTComm.h"

#include <algorithm>
#include <strings.h>

#include "Lib/common/API32Helpers.h"
#include "Lib/common/BusCategory.h"
#include "Lib/common/CStdCodeParams.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/DtmState.h"
#include "interfaces/dtm/IDtmStateHolder.h"
#include "Lib/communication/IFdtCommProxyClient.h"
#include "Lib/communication/clsSDKCommServ.h"
#include "Lib/gui/IExternalTraceState.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dtm/IFDTCommWrapper.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/UiAsyncPump.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKeyPath.h"
#include "platform/registry/RegistryValue.h"
#include "platform/sdk/ISDKAsyncStatus.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

namespace qv {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr std::int32_t kWatchIntervalMs = 1000;

// Invoke and user identifiers are compared without regard to case. Two empty keys are equal, so a
// caller for whom empty means "no user" has to test for that first, as FindServer and NoteActivity
// do.
bool SameKey(const std::string& a, const std::string& b) {
  return a.size() == b.size() && ::strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

std::string Describe(const std::exception& error) {
  if (auto com = dynamic_cast<const ComError*>(&error)) return com->Description();
  return error.what();
}

}  // namespace

// The handlers are set here and not in the constructor, because a weak pointer to the proxy exists
// only once a shared pointer owns it. A strong capture would form a cycle from proxy to pump to
// handler and back, and keep the proxy alive until the listeners are cleared.
std::shared_ptr<clsFDTComm> clsFDTComm::Create(EventLoop* loop) {
  std::shared_ptr<clsFDTComm> proxy(new clsFDTComm(loop));
  std::weak_ptr<clsFDTComm> weak = proxy;
  proxy->m_Async->SetSignalHandler([weak](const Variant& value) {
    if (auto self = weak.lock()) {
      std::string id;
      TryStep([&] {
        id = CStr(value);
      });
      self->HandleSignal(id);
    }
  });
  proxy->m_Watch->SetTimerHandler([weak] {
    if (auto self = weak.lock()) self->WatchTick();
  });
  return proxy;
}

// Without a loop the current one is used. m_Loop has to be declared before the two pumps, since
// members are initialised in the order of their declaration and both pumps are built with it.
clsFDTComm::clsFDTComm(EventLoop* loop)
    : m_Loop(loop ? loop : &EventLoop::Current()),
      m_LastDurationDef(DDDefinition::Create(LibraryItem::LastTransactionDuration, 0)),
      m_AverageDurationDef(DDDefinition::Create(LibraryItem::AverageTransactionDuration, 0)),
      m_Async(std::make_shared<UiAsyncPump>(m_Loop)), m_Watch(std::make_shared<UiAsyncPump>(m_Loop)) {
  ReadRequestMode();
  TryStep([&] {
    if (auto& params = StdCodeParams()) {
      const std::int32_t timeout = CLng(params->PrmSyncTimeout());
      if (timeout > 0) m_TimeoutMs = timeout;
    }
  });
}

clsFDTComm::~clsFDTComm() {
  TryStep([&] {
    m_Async->ClearListeners();
    m_Watch->StopTimer();
    m_Watch->ClearListeners();
  });
}

void clsFDTComm::ReadRequestMode() {
  m_RequestMethod = rmAsyncSerial;
  // A setting that is missing or cannot be read keeps the default.
  TryStep([&] {
    auto hive = RegistryHive::Default();
    if (!hive) return;
    std::string key = kDtmRegistryKey;
    if (!hive->KeyExists(key)) key = std::string(kQuorvaneRegistryKey) + "HART\\DTMs\\";
    auto value = hive->FindValue(RegistryKeyPath::Parse(key), "TransactionRequestMode");
    if (!value) return;
    const std::int32_t mode = CLng(value->Data());
    // A number above the highest mode is taken as rmAsyncSerialOpt. The comparisons with < and >
    // in the other methods depend on the order of the modes: direct, parallel, serial, serial with
    // optimisation.
    m_RequestMethod = mode > rmAsyncSerialOpt ? rmAsyncSerialOpt : mode;
  });
}

std::uint32_t clsFDTComm::Now() const { return m_Loop->TickCount(); }

// The pumps are silenced first, so that no signal or tick reaches a half-cleared proxy. Jobs that
// are queued, suspended or pending are dropped without an answer to their callers.
void clsFDTComm::Terminate() {
  TryStep([&] {
    m_Async->StopTimer();
    m_Async->ClearListeners();
    m_Watch->StopTimer();
    m_Watch->ClearListeners();
  });
  m_Jobs.clear();
  m_Suspended.clear();
  m_AsyncPendingJobs.clear();
  m_PendingJob.reset();
  m_CommDTM.reset();
  m_OnlineComponents.reset();
  m_EventSink.reset();
  m_CommWrapper.reset();
  m_BusinessObject.reset();
  m_DirectCallBack.reset();
  m_Tracer.reset();
  m_TraceState.reset();
}

// ---- tracing ------------------------------------------------------------------------------------

IDDComponentsPtr clsFDTComm::OnlineComponents() {
  if (auto model = m_OnlineComponents.lock()) return model;
  const auto found = TryValue([&]() -> IDDComponentsPtr {
    auto wrapper = std::dynamic_pointer_cast<IFDTCommWrapper>(EventSink());
    if (!wrapper) return nullptr;
    auto provider = wrapper->FDTModelProvider();
    if (!provider) return nullptr;
    auto model = provider->OnlineComponentsObject();
    // Kept weakly, so the proxy does not prolong the model's life; once the model is gone, the
    // next call asks the provider again.
    m_OnlineComponents = model;
    return model;
  });
  return found.value_or(nullptr);
}

IDDDebugTracerPtr clsFDTComm::Tracer() {
  return TryValue([&]() -> IDDDebugTracerPtr {
           auto model = OnlineComponents();
           if (!model) return nullptr;
           if (!m_Tracer || m_TracerModel.lock() != model) {
             auto gui = model->DDGUI();
             if (!gui) return nullptr;
             m_Tracer = gui->TraceObject();
             m_TraceState = std::dynamic_pointer_cast<IExternalTraceState>(gui);
             m_TracerModel = model;
           }
           return m_Tracer;
         })
      .value_or(nullptr);
}

void clsFDTComm::WriteTrace(IDDDebugTracer& tracer, const std::string& text, std::int32_t level) {
  TryStep([&] { tracer.TraceText(level, "clsFdtComm::" + text); });
}

bool clsFDTComm::TraceListened() {
  // Without a trace state the tracer counts as listened to; with one, a failing query counts as
  // not connected. Tracer() fills m_TraceState, so it has to run before this test, as it does in
  // Trace.
  return !m_TraceState || TryValue([&] { return m_TraceState->ExternalTracerConnected(); }).value_or(false);
}

void clsFDTComm::Trace(const char* text, std::int32_t level) {
  if (const auto tracer = Tracer(); tracer && TraceListened()) WriteTrace(*tracer, text, level);
}

// ---- channel --------------------------------------------------------------------------------------

void clsFDTComm::SetCommunicationDTM(const IFdtCommunicationPtr& CommDTM) {
  m_CommDTM = CommDTM;
  if (CommDTM) return;
  // Loops over a copy, so a server that calls RemoveCommServer while it is released does not
  // invalidate the iteration.
  const auto servers = m_CommServers;
  for (const auto& entry : servers) {
    TryStep([&] {
      if (entry.server) entry.server->ReleaseCommObject();
    });
  }
  m_BusinessObject.reset();
  m_DirectCallBack.reset();
}

void clsFDTComm::Abort(const std::string& /*communicationReference*/) {}

// Remembers who is to hear the answers, then connects. In the direct mode the channel gets the
// direct callback, so its responses bypass the queue. Otherwise the request is queued and true
// means no more than that: a send that fails later is reported as an empty connect response.
bool clsFDTComm::ConnectRequest(const std::shared_ptr<IFdtCommunicationEvents>& callBack, const std::string& invokeId,
                                const std::string& protocolId, const std::string& fieldbusFrame) {
  m_EventSink = callBack;
  auto wrapper = std::dynamic_pointer_cast<IFdtCommProxyClient>(callBack);
  m_CommWrapper = wrapper;
  m_ProtocolID = protocolId;
  std::shared_ptr<IFdtCommunicationEvents> direct;
  if (wrapper) {
    TryStep([&] {
      wrapper->SetCommEventSink(shared_from_this());
    });
    direct = TryValue([&] { return wrapper->ProviderCommEvents(); }).value_or(nullptr);
  }
  m_BusinessObject = std::dynamic_pointer_cast<IDtmStateHolder>(direct);
  m_DirectCallBack = direct ? direct : callBack;

  bool result = false;
  if (m_RequestMethod == rmDirect) {
    auto business = m_BusinessObject.lock();
    // The state changes before the call, so a response that arrives inside ConnectRequest already
    // finds the business object going online. In a state other than CommunicationSet nothing is
    // sent and the result is false.
    if (business && m_CommDTM && business->DtmState() == DtmState::CommunicationSet) {
      business->SetDtmState(DtmState::GoingOnline);
      result = m_CommDTM->ConnectRequest(m_DirectCallBack.lock(), invokeId, protocolId, fieldbusFrame);
    }
  } else if (m_RequestMethod > rmDirect) {
    auto job = std::make_shared<clsFdtCommJob>();
    job->Initialize(clsFdtCommJob::jidConnectRequest, invokeId, fieldbusFrame);
    QueueJob(job, invokeId);
    Signal(invokeId);
    result = true;
  }
  Trace([&] { return std::string("IFdtCommunication_ConnectRequest") + kCrLf + "InvokeID: " + invokeId + kCrLf +
        "XML-Doc: " + fieldbusFrame + kCrLf + "Result: " + BoolText(result); });
  return result;
}

bool clsFDTComm::DisconnectRequest(const std::string& invokeId, const std::string& fieldbusFrame) {
  bool result = false;
  if (m_RequestMethod == rmDirect) {
    result = m_CommDTM && m_CommDTM->DisconnectRequest(invokeId, fieldbusFrame);
  } else if (m_RequestMethod > rmDirect) {
    auto job = std::make_shared<clsFdtCommJob>();
    job->Initialize(clsFdtCommJob::jidDisconnectRequest, invokeId, fieldbusFrame);
    QueueJob(job, invokeId);
    Signal(invokeId);
    result = true;
  }
  Trace([&] { return std::string("IFdtCommunication_DisconnectRequest") + kCrLf + "InvokeID: " + invokeId + kCrLf +
        "XML-Doc: " + fieldbusFrame + kCrLf + "Result: " + BoolText(result); });
  return result;
}

std::int32_t clsFDTComm::NextRequestTimeoutMs() {
  const auto timeouts = std::dynamic_pointer_cast<IFdtChannelTimeouts>(m_CommDTM);
  return timeouts ? TryValue([&] { return timeouts->NextRequestTimeoutMs(); }).value_or(0) : 0;
}

std::int32_t clsFDTComm::RequestAfterNoAnswerTimeoutMs() {
  const auto timeouts = std::dynamic_pointer_cast<IFdtChannelTimeouts>(m_CommDTM);
  return timeouts ? TryValue([&] { return timeouts->RequestAfterNoAnswerTimeoutMs(); }).value_or(0) : 0;
}

bool clsFDTComm::TransactionRequest(const std::string& invokeId, const std::string& fieldbusFrame) {
  bool result = false;
  if (m_RequestMethod == rmDirect) {
    // Taken before the call, so the measured duration includes the time spent in the channel.
    // Queued requests get their tick in SendRequest, which keeps their wait in the queue out of
    // the statistics.
    m_LastRequestTick = Now();
    result = m_CommDTM && m_CommDTM->TransactionRequest(invokeId, fieldbusFrame);
  } else if (m_RequestMethod > rmDirect) {
    auto job = std::make_shared<clsFdtCommJob>();
    job->Initialize(clsFdtCommJob::jidTransactionRequest, invokeId, fieldbusFrame);
    QueueJob(job, invokeId);
    Signal(invokeId);
    result = true;
  }
  Trace([&] { return std::string("IFdtCommunication_TransactionRequest") + kCrLf + "InvokeID: " + invokeId + kCrLf +
        "XML-Doc: " + fieldbusFrame + kCrLf + "Result: " + BoolText(result); });
  return result;
}

std::string clsFDTComm::GetSupportedProtocols() { return std::string(); }
bool clsFDTComm::SequenceBegin(const std::string&, const std::string&) { return false; }
bool clsFDTComm::SequenceStart(const std::string&) { return false; }
bool clsFDTComm::SequenceEnd(const std::string&) { return false; }

// ---- responses ----------------------------------------------------------------------------------

void clsFDTComm::OnAbort(const std::string& communicationReference) {
  Trace([&] { return std::string("IFdtCommunicationEvents_OnAbort") + kCrLf + "CommunicationReference: " + communicationReference; });
  // An abort ends the requests under way, not the queued ones: the parallel mode forgets its whole
  // list, the other modes their one pending request, and the serial modes go on with the next job.
  // The sink is told last.
  if (m_RequestMethod == rmAsyncParallel) {
    m_AsyncPendingJobs.clear();
    Trace("ClearAsyncPendingJobs");
  } else {
    m_PendingJob.reset();
    if (m_RequestMethod >= rmAsyncSerial) TriggerNextJob();
  }
  if (auto sink = EventSink()) sink->OnAbort(communicationReference);
}

// Turns a response of the channel into a job. The user is looked up now, from the request still
// under way; a response without a known request is queued all the same, but without a user.
void clsFDTComm::QueueResponse(std::int32_t id, const std::string& invokeId, const std::string& response,
                               const char* name) {
  auto job = std::make_shared<clsFdtCommJob>();
  job->Initialize(id, invokeId, response);
  std::string userId;
  if (GetUserID(invokeId, userId)) {
    job->UserID = userId;
    Trace([&] { return std::string(name) + ": set UserID to " + userId; });
  } else {
    TraceError([&] { return std::string(name) + ": !!!!Pending Job not available"; });
  }
  QueueJob(job, invokeId);
  Signal(invokeId);
  Trace([&] { return std::string("IFdtCommunicationEvents_") + name + kCrLf + "InvokeID: " + invokeId + kCrLf +
        "XML-Doc: " + response + kCrLf; });
}

void clsFDTComm::OnConnectResponse(const std::string& invokeId, const std::string& response) {
  // Only stored here; CommunicationReference() parses it when first asked, so the reference can be
  // read before the queued response has been treated.
  m_UnreadConnectResponse = response;
  QueueResponse(clsFdtCommJob::jidConnectResponse, invokeId, response, "OnConnectResponse");
}

void clsFDTComm::OnDisconnectResponse(const std::string& invokeId, const std::string& response) {
  QueueResponse(clsFdtCommJob::jidDisconnectResponse, invokeId, response, "OnDisconnectResponse");
}

void clsFDTComm::OnTransactionResponse(const std::string& invokeId, const std::string& response) {
  UpdateStatistics();
  QueueResponse(clsFdtCommJob::jidTransactionResponse, invokeId, response, "OnTransactionResponse");
}

// True with an empty userId is a valid answer: the request is known but has no SDK user. False
// means that no request under way has this identifier.
bool clsFDTComm::GetUserID(const std::string& invokeId, std::string& userId) {
  userId.clear();
  bool found = false;
  if (m_RequestMethod <= rmAsyncParallel) {
    if (auto job = Find(m_AsyncPendingJobs, invokeId)) {
      userId = job->UserID;
      found = true;
    }
  } else if (m_PendingJob && SameKey(m_PendingJob->InvokeID, invokeId)) {
    // Only the response to the pending request belongs to its user.
    userId = m_PendingJob->UserID;
    found = true;
  }
  Trace([&] { return "GetUserID: " + userId; });
  return found;
}

// ---- SDK servers ------------------------------------------------------------------------------------

ISDKCommServerPtr clsFDTComm::CreateCommServer() {
  // The new GUID is the server's user identifier: responses and exclusive access are matched by
  // it. The list keeps the server alive until RemoveCommServer takes it out.
  auto server = std::make_shared<clsSDKCommServ>();
  const std::string userId = CreateGuidString(false);
  server->SetCommObject(userId, shared_from_this());
  m_CommServers.push_back({userId, server});
  return server;
}

std::shared_ptr<clsSDKCommServ> clsFDTComm::FindServer(const std::string& userId) const {
  if (userId.empty()) return nullptr;
  for (const auto& entry : m_CommServers) {
    if (SameKey(entry.userId, userId)) return entry.server;
  }
  return nullptr;
}

void clsFDTComm::RemoveCommServer(const std::string& UserID) {
  auto it = std::find_if(m_CommServers.begin(), m_CommServers.end(),
                         [&](const ServerEntry& entry) { return SameKey(entry.userId, UserID); });
  if (it == m_CommServers.end()) return;
  // Copied out first: erasing the entry invalidates the iterator and could destroy the server
  // before it is released. The entry is gone by then, so a lookup during the release no longer
  // finds it.
  auto server = it->server;
  m_CommServers.erase(it);
  if (server) server->ReleaseCommObject();
}

// False means that no server has this user; an error inside the server's Deliver is swallowed and
// still counts as delivered.
bool clsFDTComm::DeliverToServer(const clsFdtCommJobPtr& job) {
  auto server = FindServer(job->UserID);
  if (!server) return false;
  TryStep([&] {
    server->Deliver(job);
  });
  return true;
}

void clsFDTComm::AddJob(const clsFdtCommJobPtr& job) {
  if (!job) return;
  Trace([&] { return "AddJob " + job->InvokeID + " [Synchronous:" + BoolText(job->IsSynchronous) + "]"; });
  NoteActivity(job->UserID);
  QueueJob(job, job->InvokeID);
  Signal(job->InvokeID);
  Trace("AddJob");
}

void clsFDTComm::DeleteJob(const std::string& InvokeID) {
  Trace("DeleteJob called");
  Remove(m_Jobs, InvokeID);
  // The next job is triggered whenever a request was pending, even if it was another one; a serial
  // request triggered too early stays in the queue. Suspended jobs are not searched.
  if (m_PendingJob) {
    if (SameKey(m_PendingJob->InvokeID, InvokeID)) {
      m_PendingJob.reset();
      Trace("DeleteJob - pending job deleted.");
    }
    TriggerNextJob();
  }
  Trace([&] { return "DeleteJob(" + InvokeID + ")"; });
}

// ---- queue ----------------------------------------------------------------------------------------

clsFdtCommJobPtr clsFDTComm::Find(const JobList& list, const std::string& key) {
  for (const auto& job : list) {
    if (job && SameKey(job->InvokeID, key)) return job;
  }
  return nullptr;
}

bool clsFDTComm::Remove(JobList& list, const std::string& key) {
  auto it = std::find_if(list.begin(), list.end(), [&](const clsFdtCommJobPtr& job) { return job && SameKey(job->InvokeID, key); });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Keys are unique in the list, which is why a request has to leave it before its response can be
// queued under the same identifier. On a duplicate the old job is kept and the result is false.
bool clsFDTComm::QueueJob(const clsFdtCommJobPtr& job, const std::string& key) {
  if (Find(m_Jobs, key)) {
    TraceError([&] { return "Could not add external communication Job for InvokeID: " + key + kCrLf +
               "This key is already associated with an element of this collection"; });
    return false;
  }
  bool synchronous = false;
  if (auto wrapper = m_CommWrapper.lock()) {
    synchronous = TryValue([&] { return wrapper->IsSynchronousTransaction(key); }).value_or(false);
  }
  // A synchronous transaction goes ahead of the waiting jobs but behind the front one. With A and
  // B queued, S gives A, S, B; a further T gives A, T, S, B.
  if (synchronous && !m_Jobs.empty()) {
    m_Jobs.insert(m_Jobs.begin() + 1, job);
  } else {
    m_Jobs.push_back(job);
  }
  return true;
}

void clsFDTComm::SuspendJob(const clsFdtCommJobPtr& job) {
  Remove(m_Jobs, job->InvokeID);
  if (Find(m_Suspended, job->InvokeID)) {
    TraceError([&] { return "Could not add external communication Job for InvokeID: " + job->InvokeID + kCrLf +
               "This key is already associated with an element of this collection"; });
    return;
  }
  m_Suspended.push_back(job);
}

void clsFDTComm::ResumeSuspendedJobs() {
  // The jobs still queued are appended behind the suspended ones, and the result becomes the job
  // list: suspended A and B with C queued give A, B, C. On a duplicate key the suspended job is
  // kept.
  for (const auto& job : m_Jobs) {
    if (Find(m_Suspended, job->InvokeID)) {
      TraceError([&] { return "Could not resume suspended jobs for InvokeID: " + job->InvokeID + kCrLf +
                 "This key is already associated with an element of this collection"; });
      continue;
    }
    m_Suspended.push_back(job);
  }
  m_Jobs = std::move(m_Suspended);
  m_Suspended.clear();
}

// Only signals the front job and leaves it in the list; the handler removes it once it may run. A
// job that still has to wait therefore keeps its place.
clsFdtCommJobPtr clsFDTComm::TriggerNextJob() {
  if (m_Jobs.empty()) {
    Trace("TriggerNextJob: No Job");
    return nullptr;
  }
  auto job = m_Jobs.front();
  Trace([&] { return "TriggerNextJob: " + job->InvokeID; });
  Signal(job->InvokeID);
  return job;
}

void clsFDTComm::Signal(const std::string& invokeId) { m_Async->Signal(Variant(invokeId)); }

void clsFDTComm::AddAsyncPendingJob(const clsFdtCommJobPtr& job) {
  // The list exists in the parallel mode; in the direct mode it keeps the SDK requests only, so
  // that their responses find their server.
  if (m_RequestMethod == rmAsyncParallel || (m_RequestMethod <= rmDirect && !job->UserID.empty())) {
    if (!Find(m_AsyncPendingJobs, job->InvokeID)) m_AsyncPendingJobs.push_back(job);
    Trace([&] { return "AddAsyncPendingJob(" + job->InvokeID + ")"; });
  }
}

clsFdtCommJobPtr clsFDTComm::RemoveAsyncPendingJob(const std::string& invokeId) {
  auto job = Find(m_AsyncPendingJobs, invokeId);
  if (job) {
    Remove(m_AsyncPendingJobs, invokeId);
    Trace([&] { return "RemoveAsyncPendingJob(" + invokeId + ")"; });
  }
  return job;
}

// ---- handling -------------------------------------------------------------------------------------

void clsFDTComm::HandleSignal(const std::string& v) {
  Trace([&] { return "Job Treatment for InvokeID: " + v; });
  if (m_Jobs.empty()) return;
  Trace([&] { return "FdtCommJobs:" + std::to_string(m_Jobs.size()); });
  clsFdtCommJobPtr job = m_Jobs.front();
  bool first = true;
  // The signalled job need not be the front one and may be gone by now. With A and B queued, a
  // signal for B treats B with first false, while one for a removed job treats A with first true.
  if (!SameKey(job->InvokeID, v)) {
    if (auto queued = Find(m_Jobs, v)) {
      job = queued;
      first = false;
    }
  }
  Trace([&] { return "Job Treatment for InvokeID: " + job->InvokeID; });
  try {
    // Exclusive access of another user holds every request back.
    if (!m_ExclusiveUserID.empty() && !SameKey(job->UserID, m_ExclusiveUserID) && !job->IsResponse()) {
      Trace([&] { return "Exclusive " + m_ExclusiveUserID + " active! Queuing job [InvokeId:" + job->InvokeID +
            "/UserID:" + job->UserID + "]"; });
      Trace([&] { return "   [Kind: " + std::to_string(job->ID) + "]"; });
      SuspendJob(job);
      if (!m_Jobs.empty()) TriggerNextJob();
      return;
    }
    // A job its SDK caller cancelled is not sent.
    if (!job->UserID.empty()) {
      auto status = std::dynamic_pointer_cast<ISDKAsyncStatus>(job->UserData);
      if (status && status->State() == SDKAsyncState::CancelRequested) {
        if (m_PendingJob && SameKey(m_PendingJob->InvokeID, job->InvokeID)) m_PendingJob.reset();
        if (!DeliverToServer(job)) status->SetState(SDKAsyncState::Failed);
        Remove(m_Jobs, job->InvokeID);
        if (!m_Jobs.empty()) TriggerNextJob();
        return;
      }
    }
    // Without a channel or a sink the job stays in the list, and no new signal is raised here.
    if (!m_CommDTM || !EventSink()) return;
    if (m_RequestMethod <= rmAsyncParallel) {
      HandleParallel(job, first);
    } else {
      HandleSerial(job, first);
    }
  } catch (const std::exception& error) {
    TraceError([&] { return "Error while treating job for InvokeID: " + job->InvokeID + kCrLf + Describe(error); });
    // After an error the queue goes on at once only when nothing is pending. In the serial modes a
    // request whose send threw is still pending and holds back the others until its response, a
    // DeleteJob, an abort or the watch ends it.
    if (!m_PendingJob) TriggerNextJob();
    Trace([&] { return "m_Async_SignalEvent(5) (" + v + ")"; });
    return;
  }
  Trace([&] { return "m_Async_SignalEvent(4) (" + v + ")"; });
}

bool clsFDTComm::SendRequest(const clsFdtCommJobPtr& job) {
  NoteActivity(job->UserID);
  job->SentTick = Now();
  bool result = false;
  switch (job->ID) {
    case clsFdtCommJob::jidConnectRequest:
      result = m_CommDTM->ConnectRequest(shared_from_this(), job->InvokeID, GetProtocolID(), job->CommFrame);
      Trace([&] { return "Done ConnectRequest for InvokeID: " + job->InvokeID + ", Result " + BoolText(result); });
      break;
    case clsFdtCommJob::jidDisconnectRequest:
      result = m_CommDTM->DisconnectRequest(job->InvokeID, job->CommFrame);
      Trace([&] { return "Done DisconnectRequest for InvokeID: " + job->InvokeID + ", Result " + BoolText(result); });
      break;
    default:
      m_LastRequestTick = Now();
      result = m_CommDTM->TransactionRequest(job->InvokeID, job->CommFrame);
      Trace([&] { return "Done TransactionRequest for InvokeID: " + job->InvokeID + ", Result " + BoolText(result); });
      break;
  }
  return result;
}

void clsFDTComm::HandleParallel(const clsFdtCommJobPtr& job, bool first) {
  if (job->ID == clsFdtCommJob::jidRequestExclusive) {
    // Exclusive access is granted only from the front, after the jobs ahead of it have been taken;
    // until then the request stays in the list.
    if (!first) {
      TriggerNextJob();
      return;
    }
    // Removed before Grant, which throws when the server is gone: a job left at the front would be
    // triggered and fail again and again.
    Remove(m_Jobs, job->InvokeID);
    Grant(job);
    TriggerNextJob();
    return;
  }
  if (job->ID == clsFdtCommJob::jidReleaseExclusive) {
    Remove(m_Jobs, job->InvokeID);
    if (SameKey(job->UserID, m_ExclusiveUserID)) Release();
    return;
  }
  Remove(m_Jobs, job->InvokeID);
  if (job->IsRequest()) {
    // Listed before the send, so that a response arriving inside the call finds its request and
    // user; a refused send takes the entry back.
    AddAsyncPendingJob(job);
    if (!SendRequest(job)) {
      RemoveAsyncPendingJob(job->InvokeID);
      SendFailed(job);
    }
    return;
  }
  if (job->IsResponse()) {
    auto request = RemoveAsyncPendingJob(job->InvokeID);
    // The response takes over the request's user, its data and the synchronous mark. It then goes
    // to the server alone; when that is gone, the response is dropped and not passed to the sink.
    if (request && !request->UserID.empty()) {
      job->UserData = request->UserData;
      job->UserID = request->UserID;
      job->IsSynchronous = request->IsSynchronous;
      NoteActivity(job->UserID);
      DeliverToServer(job);
      return;
    }
    PassToSink(job);
  }
}

void clsFDTComm::HandleSerial(const clsFdtCommJobPtr& job, bool first) {
  if (job->IsRequest()) {
    if (m_PendingJob) {
      Trace([&] { return "Job " + job->InvokeID + " queued: waiting for pending job " + m_PendingJob->InvokeID; });
      return;
    }
    // The holder of exclusive access may overtake the queue, since HandleSignal sets the requests
    // of others aside; without a holder the order of the list is kept.
    if (m_ExclusiveUserID.empty() && !first) {
      Trace([&] { return "Job " + job->InvokeID + " queued: This is not the first job in the queue."; });
      return;
    }
    // Pending and out of the list before the send: a response inside the call has to find its
    // request here, and its own job needs the key that the request occupied in the list.
    m_PendingJob = job;
    Trace([&] { return "Set m_PendingJob = job, invokeid" + job->InvokeID; });
    Remove(m_Jobs, job->InvokeID);
    Trace([&] { return "job.id < jidConnectResponse, Number of Async Jobs: " + std::to_string(m_Jobs.size()); });
    StartWatch();
    if (!SendRequest(job)) {
      SendFailed(job);
      // The failure answer can lead to a DeleteJob that has already cleared the pending request,
      // so only this very job is cleared.
      if (m_PendingJob == job) m_PendingJob.reset();
      TriggerNextJob();
    }
    return;
  }
  if (job->ID >= clsFdtCommJob::jidConnectResponse && job->ID <= 99) {
    HandleSerialResponse(job);
    return;
  }
  Remove(m_Jobs, job->InvokeID);
  if (job->ID == clsFdtCommJob::jidRequestExclusive) {
    Grant(job);
    TriggerNextJob();
  } else if (job->ID == clsFdtCommJob::jidReleaseExclusive) {
    if (SameKey(job->UserID, m_ExclusiveUserID)) Release();
  }
}

void clsFDTComm::HandleSerialResponse(const clsFdtCommJobPtr& job) {
  Remove(m_Jobs, job->InvokeID);
  Trace([&] { return "job.id is response job,  Number of Async Jobs: " + std::to_string(m_Jobs.size()); });
  if (!m_PendingJob || !SameKey(m_PendingJob->InvokeID, job->InvokeID)) {
    // A response to no pending request, or to another one: passed on under its own identifier;
    // the pending request keeps waiting for its own response.
    PassToSink(job);
    TriggerNextJob();
    return;
  }
  bool sdk = false;
  if (!m_PendingJob->UserID.empty()) {
    sdk = true;
    job->UserData = m_PendingJob->UserData;
    job->UserID = m_PendingJob->UserID;
    job->IsSynchronous = m_PendingJob->IsSynchronous;
    // Clearing the pending job before the delivery also keeps the optimisation below from running
    // for a delivered SDK response. With the server gone the response itself reaches nobody, but
    // its document can still answer an equal queued request.
    if (FindServer(job->UserID)) {
      m_PendingJob.reset();
      NoteActivity(job->UserID);
      DeliverToServer(job);
    }
  }
  // Answers an equal queued request with the response at hand instead of sending it. With A
  // pending and an equal B queued, A's response is passed on, B leaves the list and becomes
  // pending, and a copy of the response under B's identifier is treated at once, which can in turn
  // find the next equal request.
  if (m_RequestMethod == rmAsyncSerialOpt && m_PendingJob) {
    clsFdtCommJobPtr duplicate;
    for (const auto& queued : m_Jobs) {
      if (queued && queued->CompareData(*m_PendingJob)) {
        duplicate = queued;
        break;
      }
    }
    if (duplicate) {
      Trace("m_RequestMethod = rmAsyncSerialOpt, Optimize");
      if (!sdk) PassToSink(job);
      Remove(m_Jobs, duplicate->InvokeID);
      m_PendingJob = duplicate;
      Trace([&] { return "Set m_PendingJob = nextJob, " + duplicate->InvokeID; });
      auto answer = std::make_shared<clsFdtCommJob>();
      answer->Initialize(job->ID, duplicate->InvokeID, job->CommFrame);
      QueueJob(answer, duplicate->InvokeID);
      Trace([&] { return "FdtCommJobsAdd " + duplicate->InvokeID; });
      Trace([&] { return "m_Async_SignalEvent(3) (" + duplicate->InvokeID + ")"; });
      HandleSignal(duplicate->InvokeID);
      return;
    }
  }
  m_PendingJob.reset();
  if (!sdk) PassToSink(job);
  TriggerNextJob();
}

void clsFDTComm::PassToSink(const clsFdtCommJobPtr& job) {
  auto sink = EventSink();
  if (!sink) return;
  Trace([&] { return " *** Calling Response for Direct Transaction " + job->InvokeID + " [Synchronous:" +
        BoolText(job->IsSynchronous) + "] ***"; });
  switch (job->ID) {
    case clsFdtCommJob::jidConnectResponse:
      sink->OnConnectResponse(job->InvokeID, job->CommFrame);
      Trace([&] { return "Done OnConnectResponse for InvokeID: " + job->InvokeID; });
      break;
    case clsFdtCommJob::jidDisconnectResponse:
      sink->OnDisconnectResponse(job->InvokeID, job->CommFrame);
      Trace([&] { return "Done OnDisconnectResponse for InvokeID: " + job->InvokeID; });
      break;
    case clsFdtCommJob::jidTransactionResponse:
      sink->OnTransactionResponse(job->InvokeID, job->CommFrame);
      Trace([&] { return "Done OnTransactionResponse for InvokeID: " + job->InvokeID; });
      break;
    default:
      break;
  }
  Trace([&] { return " *** Response Called: " + job->InvokeID + " ***"; });
}

void clsFDTComm::SendFailed(const clsFdtCommJobPtr& job) {
  static const char* const kTexts[] = {"Failed to send connect request job: ", "Failed to send disconnect request job: ",
                                       "Failed to send transaction request job: "};
  if (!job->IsRequest()) return;
  Trace([&] { return kTexts[job->ID - 1] + job->InvokeID; });
  auto answer = std::make_shared<clsFdtCommJob>();
  // Relies on the numbering: requests 1 to 3 in the order of kTexts and each response three
  // higher, so a connect request 1 is answered as 4. The empty document marks the failure.
  answer->Initialize(job->ID + 3, job->InvokeID, "");
  answer->UserData = job->UserData;
  answer->UserID = job->UserID;
  answer->IsSynchronous = job->IsSynchronous;
  // An SDK request is answered to its server, which reports the failure to its caller.
  if (!job->UserID.empty() && DeliverToServer(answer)) return;
  answer->UserID.clear();
  PassToSink(answer);
}

void clsFDTComm::Grant(const clsFdtCommJobPtr& job) {
  Trace([&] { return "Handling RequestExclusive [InvokeId:" + job->InvokeID + "] from " + job->UserID; });
  auto server = FindServer(job->UserID);
  if (!server) throw ComError(E_FAIL, "clsFdtComm", "No communication server for UserID " + job->UserID);
  if (auto status = std::dynamic_pointer_cast<ISDKAsyncStatus>(job->UserData)) {
    // Requests of other users are suspended before they get here, so access already given can only
    // be the requester's own; asking a second time yields success false.
    if (m_ExclusiveUserID.empty()) {
      m_ExclusiveUserID = job->UserID;
      m_ExclusiveTick = Now();
      status->SetSuccess(true);
      Trace([&] { return "Exclusive given to " + job->UserID; });
      StartWatch();
    } else {
      status->SetSuccess(false);
    }
  }
  Trace([&] { return "Calling Response for RequestExclusive " + job->InvokeID + " [Synchronous:" + BoolText(job->IsSynchronous) + "]"; });
  server->Deliver(job);
}

void clsFDTComm::Release() {
  Trace("Handling ReleaseExclusive");
  Trace([&] { return "Exclusive released from " + m_ExclusiveUserID; });
  // Cleared before the jobs are triggered, or HandleSignal would suspend them again.
  m_ExclusiveUserID.clear();
  ResumeSuspendedJobs();
  TriggerNextJob();
}

// ---- watch ----------------------------------------------------------------------------------------

void clsFDTComm::NoteActivity(const std::string& userId) {
  if (!m_ExclusiveUserID.empty() && SameKey(userId, m_ExclusiveUserID)) m_ExclusiveTick = Now();
}

void clsFDTComm::StartWatch() {
  TryStep([&] {
    // A time-out of 30000 ms is checked every 1000 ms, one of 200 ms every 200 ms; 0 or less gives
    // 1 ms, so the interval stays positive.
    m_Watch->StartTimer(std::max(1, std::min(kWatchIntervalMs, m_TimeoutMs)));
  });
}

void clsFDTComm::WatchTick() {
  const std::uint32_t now = Now();
  const auto limit = static_cast<std::uint32_t>(std::max(0, m_TimeoutMs));
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFFB to 5 it gives 10.
  // A wait equal to the limit has not yet lapsed.
  if (!m_ExclusiveUserID.empty() && now - m_ExclusiveTick > limit) {
    TraceError([&] { return "Exclusive access of " + m_ExclusiveUserID + " timed out"; });
    if (auto server = FindServer(m_ExclusiveUserID)) server->ExclusiveLapsed();
    Release();
  }
  if (m_PendingJob && now - m_PendingJob->SentTick > limit) {
    auto job = m_PendingJob;
    // A response that comes after this is passed to the sink by HandleSerialResponse as one
    // without a pending request. For a request without a user only the trace line is written here.
    m_PendingJob.reset();
    TraceError([&] { return "No response for InvokeID: " + job->InvokeID; });
    if (!job->UserID.empty()) {
      if (auto status = std::dynamic_pointer_cast<ISDKAsyncStatus>(job->UserData)) {
        TryStep([&] {
          status->SetStatusText("No response received!");
          status->SetSuccess(false);
          status->SetState(SDKAsyncState::Failed);
        });
      }
    }
    TriggerNextJob();
  }
  if (m_ExclusiveUserID.empty() && !m_PendingJob) m_Watch->StopTimer();
}

// ---- statistics and protocol ----------------------------------------------------------------------

void clsFDTComm::UpdateStatistics() {
  const std::uint32_t difference = Now() - m_LastRequestTick;
  // A difference beyond the signed range is recorded as 0.
  const std::int32_t d = difference > 0x7FFFFFFFu ? 0 : static_cast<std::int32_t>(difference);
  auto model = OnlineComponents();
  if (!model) return;
  auto write = [&](const DDDefinitionPtr& definition, const Variant& value) {
    TryStep([&] {
      auto db = model->DDWorkerDB();
      if (!db) return;
      auto entry = db->ReadObject(definition);
      if (!entry) return;
      auto var = entry->MakeVariable();
      if (!var) return;
      var->SetValue(value);
      var->SetAvailable(true);
      db->WriteObject(entry);
      if (auto gui = model->DDGUI()) gui->ShowObject(entry);
    });
  };
  write(m_LastDurationDef, Variant(d));
  if (m_DurationCount < 100) ++m_DurationCount;
  // m_DurationIndex counts from 1 and returns to 1 after 100, so the 101st duration overwrites the
  // first. The count stops at 100; with 120 and 80 as the only entries the average is 100.
  m_Durations[static_cast<std::size_t>(m_DurationIndex - 1)] = d;
  m_DurationIndex = m_DurationIndex >= 100 ? 1 : static_cast<std::int16_t>(m_DurationIndex + 1);
  double sum = 0.0;
  for (std::int16_t i = 0; i < m_DurationCount; ++i) sum += m_Durations[static_cast<std::size_t>(i)];
  write(m_AverageDurationDef, Variant(sum / m_DurationCount));
}

std::string clsFDTComm::GetProtocolID() {
  if (m_ProtocolID.empty()) m_ProtocolID = GetBusCategoryId(OnlineComponents());
  return m_ProtocolID;
}

const std::string& clsFDTComm::CommunicationReference() const {
  if (m_UnreadConnectResponse) ParseConnectResponse();
  return m_CommunicationReference;
}

void clsFDTComm::ParseConnectResponse() const {
  // Taken out before parsing, so a document that cannot be read is tried only once; the reference
  // of an earlier connection is cleared as well and then stays empty.
  const std::string response = std::move(*m_UnreadConnectResponse);
  m_UnreadConnectResponse.reset();
  m_CommunicationReference.clear();
  TryStep([&] {
    auto document = XmlDocument::Create();
    if (!document->LoadXml(response)) return;
    auto element = std::dynamic_pointer_cast<XmlElement>(document->selectSingleNode("FDT/ConnectResponse"));
    if (!element) return;
    if (auto reference = element->getAttribute("communicationReference")) m_CommunicationReference = *reference;
  });
}

}  // namespace qv
