#pragma once
// clsFDTComm: the FDT communication proxy between the communication wrapper and the frame's
// communication DTM. Requests and responses become jobs of one ordered queue, worked one job per
// signal of its pump; how far requests are held back is the request mode ("TransactionRequestMode"):
// 0 direct, 1 queued and parallel, 2 queued and serial (one request outstanding, the default),
// 3 serial with identical queued requests answered from one response.
//
// It also makes the SDK communication servers, whose transactions and exclusive-access requests
// enter the same queue; while one server holds exclusive access, the jobs of every other user wait.
// Exclusive access lapses when its holder has had no job for the time-out ("Timeout", default
// 20000 ms), and a request that gets no response within the time-out stops holding the queue.
// Every transaction response updates the duration statistics of the online model.

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Lib/communication/clsFdtCommJob.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/fdt/IFdtChannelTimeouts.h"
#include "platform/fdt/IFdtCommunication.h"
#include "platform/fdt/IFdtCommunicationEvents.h"
#include "platform/sdk/ICommunicationSDK.h"

namespace qv {

class EventLoop;
class IDDDebugTracer;
class IExternalTraceState;
class IDtmStateHolder;
class IFdtCommProxyClient;
class UiAsyncPump;
class clsSDKCommServ;

class clsFDTComm : public IFdtCommunication,
                   public IFdtChannelTimeouts,
                   public IFdtCommunicationEvents,
                   public ICommunicationSDK,
                   public std::enable_shared_from_this<clsFDTComm> {
public:
  enum : std::int32_t { rmDirect = 0, rmAsyncParallel = 1, rmAsyncSerial = 2, rmAsyncSerialOpt = 3 };

  // A new proxy on the given event loop (the current one when none is given); reads the request
  // mode from the registry and the time-out from the library's settings.
  static std::shared_ptr<clsFDTComm> Create(EventLoop* loop = nullptr);
  ~clsFDTComm() override;
  clsFDTComm(const clsFDTComm&) = delete;
  clsFDTComm& operator=(const clsFDTComm&) = delete;

  // The frame's communication DTM. Setting nullptr releases every SDK server's channel (the
  // servers stay known) and forgets the business object; queued jobs wait for a new channel.
  void SetCommunicationDTM(const IFdtCommunicationPtr& CommDTM);
  IFdtCommunicationPtr CommunicationDTM() const { return m_CommDTM; }

  // IFdtCommunication.
  void Abort(const std::string& communicationReference) override;
  bool ConnectRequest(const std::shared_ptr<IFdtCommunicationEvents>& callBack, const std::string& invokeId,
                      const std::string& protocolId, const std::string& fieldbusFrame) override;
  bool DisconnectRequest(const std::string& invokeId, const std::string& fieldbusFrame) override;
  bool TransactionRequest(const std::string& invokeId, const std::string& fieldbusFrame) override;
  std::string GetSupportedProtocols() override;
  bool SequenceBegin(const std::string& invokeId, const std::string& fieldbusFrame) override;
  bool SequenceStart(const std::string& invokeId) override;
  bool SequenceEnd(const std::string& invokeId) override;

  // IFdtChannelTimeouts: the communication DTM's, 0 where it tells none.
  std::int32_t NextRequestTimeoutMs() override;
  std::int32_t RequestAfterNoAnswerTimeoutMs() override;

  // IFdtCommunicationEvents (the communication DTM's answers; each becomes a queued job).
  void OnAbort(const std::string& communicationReference) override;
  void OnConnectResponse(const std::string& invokeId, const std::string& response) override;
  void OnDisconnectResponse(const std::string& invokeId, const std::string& response) override;
  void OnTransactionResponse(const std::string& invokeId, const std::string& response) override;

  // ICommunicationSDK.
  ISDKCommServerPtr CreateCommServer() override;

  // For the other classes of the library.
  // The reference of the last connect response, read from it when first asked for.
  const std::string& CommunicationReference() const;
  void RemoveCommServer(const std::string& UserID);
  // Queues an SDK server's job (fields filled by the server) and signals it.
  void AddJob(const clsFdtCommJobPtr& job);
  // Forgets the job of that invoke identifier; when it is the pending request, the next job goes.
  void DeleteJob(const std::string& InvokeID);
  // Stops the pump and drops every reference; queued jobs are discarded unanswered.
  void Terminate();

  // State, for diagnostics and tests.
  std::int32_t RequestMethod() const { return m_RequestMethod; }
  std::int32_t TimeoutMs() const { return m_TimeoutMs; }
  void SetTimeoutMs(std::int32_t ms) { m_TimeoutMs = ms; }
  std::size_t QueuedJobCount() const { return m_Jobs.size(); }
  std::size_t SuspendedJobCount() const { return m_Suspended.size(); }
  clsFdtCommJobPtr PendingJob() const { return m_PendingJob; }
  const std::string& ExclusiveUserID() const { return m_ExclusiveUserID; }
  std::size_t CommServerCount() const { return m_CommServers.size(); }

private:
  using JobList = std::vector<clsFdtCommJobPtr>;
  struct ServerEntry {
    std::string userId;
    std::shared_ptr<clsSDKCommServ> server;
  };

  explicit clsFDTComm(EventLoop* loop);
  void ReadRequestMode();

  // Queue.
  static clsFdtCommJobPtr Find(const JobList& list, const std::string& key);
  static bool Remove(JobList& list, const std::string& key);
  bool QueueJob(const clsFdtCommJobPtr& job, const std::string& key);
  void SuspendJob(const clsFdtCommJobPtr& job);
  void ResumeSuspendedJobs();
  clsFdtCommJobPtr TriggerNextJob();
  void Signal(const std::string& invokeId);

  // Handling.
  void HandleSignal(const std::string& v);
  void HandleParallel(const clsFdtCommJobPtr& job, bool first);
  void HandleSerial(const clsFdtCommJobPtr& job, bool first);
  void HandleSerialResponse(const clsFdtCommJobPtr& job);
  bool SendRequest(const clsFdtCommJobPtr& job);
  void PassToSink(const clsFdtCommJobPtr& job);
  void SendFailed(const clsFdtCommJobPtr& job);
  void Grant(const clsFdtCommJobPtr& job);
  void Release();
  void QueueResponse(std::int32_t id, const std::string& invokeId, const std::string& response, const char* name);
  bool GetUserID(const std::string& invokeId, std::string& userId);
  void AddAsyncPendingJob(const clsFdtCommJobPtr& job);
  clsFdtCommJobPtr RemoveAsyncPendingJob(const std::string& invokeId);

  // SDK servers.
  std::shared_ptr<clsSDKCommServ> FindServer(const std::string& userId) const;
  bool DeliverToServer(const clsFdtCommJobPtr& job);

  // Watch of exclusive access and of the pending request.
  void StartWatch();
  void WatchTick();
  void NoteActivity(const std::string& userId);

  // Statistics, protocol and tracing.
  void UpdateStatistics();
  IDDComponentsPtr OnlineComponents();
  std::string GetProtocolID();
  void ParseConnectResponse() const;
  // The tracer listening, or nullptr; trace texts are built only when there is one.
  IDDDebugTracerPtr Tracer();
  // Whether the detail texts of the current tracer reach anyone: false only while the library's GUI
  // manager has no external tracer connected. Call it after Tracer().
  bool TraceListened();
  static void WriteTrace(IDDDebugTracer& tracer, const std::string& text, std::int32_t level);
  void Trace(const char* text, std::int32_t level = 0);
  template <std::invocable MakeText>
  void Trace(MakeText&& makeText, std::int32_t level = 0) {
    if (const auto tracer = Tracer(); tracer && TraceListened()) WriteTrace(*tracer, makeText(), level);
  }
  template <std::invocable MakeText>
  void TraceError(MakeText&& makeText) {
    Trace(std::forward<MakeText>(makeText), -1);
  }
  std::shared_ptr<IFdtCommunicationEvents> EventSink() const { return m_EventSink.lock(); }
  std::uint32_t Now() const;

  EventLoop* m_Loop;
  std::weak_ptr<IFdtCommunicationEvents> m_EventSink;
  std::weak_ptr<IFdtCommProxyClient> m_CommWrapper;
  IFdtCommunicationPtr m_CommDTM;
  std::weak_ptr<IFdtCommunicationEvents> m_DirectCallBack;
  std::weak_ptr<IDtmStateHolder> m_BusinessObject;
  std::weak_ptr<IDDComponents> m_OnlineComponents;
  JobList m_Jobs;
  JobList m_Suspended;
  JobList m_AsyncPendingJobs;
  clsFdtCommJobPtr m_PendingJob;
  std::int32_t m_RequestMethod = rmAsyncSerial;
  std::string m_ExclusiveUserID;
  std::uint32_t m_ExclusiveTick = 0;
  std::vector<ServerEntry> m_CommServers;
  // The connect response whose reference is still to be read (the connect goes on meanwhile).
  mutable std::optional<std::string> m_UnreadConnectResponse;
  mutable std::string m_CommunicationReference;
  std::string m_ProtocolID;
  std::uint32_t m_LastRequestTick = 0;
  std::array<std::int32_t, 100> m_Durations{};
  std::int16_t m_DurationIndex = 1;
  std::int16_t m_DurationCount = 0;
  DDDefinitionPtr m_LastDurationDef;
  DDDefinitionPtr m_AverageDurationDef;
  std::int32_t m_TimeoutMs = 20000;
  std::shared_ptr<UiAsyncPump> m_Async;
  std::shared_ptr<UiAsyncPump> m_Watch;
  std::shared_ptr<IDDDebugTracer> m_Tracer;
  std::shared_ptr<IExternalTraceState> m_TraceState;
  std::weak_ptr<IDDComponents> m_TracerModel;
};

using clsFDTCommPtr = std::shared_ptr<clsFDTComm>;

}  // namespace qv
