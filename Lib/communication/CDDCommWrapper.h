#pragma once
// CDDCommWrapper: the HART communication wrapper of one component model. It keeps the online
// state ("__KVX__DTMOnlineState") and moves it along the allowed transitions, connects to the
// device through the FDT communication proxy, checks the connected device's identity, recovers a
// lost connection, and executes the kernel's HART transactions synchronously (with retries) or
// asynchronously. While emulating, transactions are answered locally; in emulator mode 1 the loop
// emulator stands in for the communication DTM, in mode 2 and above it watches every transaction.
//
// Every request ends: besides the time-out sweep (2000 ms), a synchronous wait, the disconnect
// wait and the connect check apply the "Timeout" setting themselves.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Lib/communication/ICommunicationHost.h"
#include "Lib/communication/IFdtCommProxyClient.h"
#include "Lib/database/DatabaseServices.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/dd/ICommRequestsInProgress.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "interfaces/dtm/IFDTCommWrapper.h"
#include "interfaces/gui/LifeSignalKind.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Variant.h"
#include "platform/fdt/IFdtCommunicationEvents.h"
#include "platform/loopsim/CommunicationData.h"

namespace qv {

class CCommunicationObject;
class CHartDataExchange;
class ISDKCommLink;
class UiAsyncPump;
class clsFDTComm;
struct ReplyOutcome;

// The progress of the device identity check.
enum ConnectionCheckState : std::int32_t {
  ccsInitial = -1,
  ccsNotActive = 0,
  ccsConnecting = 1,
  ccsCheckRequest = 2,
  ccsCheckInProgress = 3,
  ccsChecked = 4,
  ccsWrongDevice = 5,
  ccsNoDevice = 6,
};

class CDDCommWrapper : public IDDCommWrapper,
                       public IFDTCommWrapper,
                       public ICommRequestsInProgress,
                       public IFdtCommunicationEvents,
                       public ICommunicationHost,
                       public IFdtCommProxyClient,
                       public std::enable_shared_from_this<CDDCommWrapper> {
public:
  static constexpr const char* kProgId = "DtmCoreLib.CDDCommWrapper";
  static constexpr const char* kClsid = "{3F6B2D74-58C1-4E0B-9A7D-2C81E4F05B19}";

  CDDCommWrapper();
  ~CDDCommWrapper() override;
  CDDCommWrapper(const CDDCommWrapper&) = delete;
  CDDCommWrapper& operator=(const CDDCommWrapper&) = delete;

  // IDDCommWrapper (ComponentModel also serves ICommunicationHost).
  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override;
  IDDComponentsPtr ComponentModel() override { return m_ComponentModel; }
  TransactionOutcome ExecuteCommand(std::int16_t Number, const DDTransactionPtr& Transaction) override;
  bool AsyncExecuteCommand(DDCommandRefPtr& CommandRef) override;
  TransactionOutcome TakeAsyncOutcome(const DDCommandRefPtr& CommandRef) override;
  std::int32_t LastResult() override { return m_LastResult; }
  void SetLastResult(std::int32_t Value) override;
  StatusBytes LastStatus() override { return m_LastStatus; }
  // Exactly the data bytes of the last reply; three 0 bytes while no reply carried data.
  std::vector<std::uint8_t> LastData() override;
  // The data bytes of a reply after its response code and device status; 3 bytes 0 when fewer.
  static std::vector<std::uint8_t> ReplyDataBytes(const std::vector<std::uint8_t>& reply);
  void Initialize() override;
  bool Emulate() override { return m_Emulate; }
  bool LinkEnded() override { return m_LinkEnded; }
  void SetTryUnanswered(bool Value) override { m_TryUnanswered = Value; }
  void SetEmulate(bool Value) override;
  void GetAddressInformation(std::int32_t& PolAddr, std::string& TagName, std::string& LongAddr) override;
  void SetAddressInformation(std::int32_t PolAddr, const std::string& TagName, const std::string& LongAddr) override;

  // IFDTCommWrapper.
  std::string CommunicationMenu() override { return m_CommunicationMenu; }
  void SetCommunicationMenu(const std::string& Value) override { m_CommunicationMenu = Value; }
  IFdtCommunicationPtr FDTCommunication() override;
  void SetFDTCommunication(const IFdtCommunicationPtr& Communication) override;
  IFdtContainerPtr FDTContainer() override { return m_FDTContainer; }
  void SetFDTContainer(const IFdtContainerPtr& Container) override;
  IFdtModelProviderPtr FDTModelProvider() override { return m_FDTModelProvider; }
  void SetFDTModelProvider(const IFdtModelProviderPtr& Provider) override;
  bool Connect() override;
  bool IsConnecting() override;
  bool CheckConnection() override { return CheckDeviceConnection(); }
  bool DisConnect() override;

  // ICommRequestsInProgress.
  bool RequestsInProgress() override { return !m_CommandsInProgress.empty(); }

  // IFdtCommunicationEvents.
  void OnAbort(const std::string& communicationReference) override;
  void OnConnectResponse(const std::string& invokeId, const std::string& response) override;
  void OnDisconnectResponse(const std::string& invokeId, const std::string& response) override;
  void OnTransactionResponse(const std::string& invokeId, const std::string& response) override;

  // ICommunicationHost.
  void ReportDDLError(std::int32_t Code, std::int16_t Level, const CollectionPtr& Parameters) override;
  void SetLastStatus(const StatusBytes& Status) override { m_LastStatus = Status; }
  void SetLastData(const std::vector<std::uint8_t>& Bytes) override { m_LastData = Bytes; }
  std::string CommunicationReference() override { return m_CommRef; }

  // IFdtCommProxyClient.
  bool IsSynchronousTransaction(const std::string& InvokeID) override;
  void SetCommEventSink(const std::shared_ptr<IFdtCommunicationEvents>& Sink) override;
  std::shared_ptr<IFdtCommunicationEvents> ProviderCommEvents() override;

  // For the other classes of the library.
  std::int16_t CommandsInProgressCount() const { return static_cast<std::int16_t>(m_CommandsInProgress.size()); }
  void SetSuppressReconnect(bool value) { m_SuppressReconnect = value; }
  bool CommunicationAborted() const { return m_CommAborted; }
  void SetSdkManager(const ObjectPtr& manager);
  bool CheckDeviceConnection();
  void CommandsInProgressRemove(const std::string& InvokeID);
  std::shared_ptr<CCommunicationObject> FindRequest(const std::string& InvokeID) const;
  DDCommandPtr FindCommand(std::int16_t number, const std::string& name);
  void WriteTrace(const std::string& text);

  // State, for the library and for tests.
  std::int32_t CurrentOnlineState();
  ConnectionCheckState ConnCheckState() const { return m_ConnCheckState; }
  bool CheckConnectionState(ConnectionCheckState NewState);
  static std::int32_t OnlineStateCategory(std::int32_t State);
  bool ProcessOnlineState(std::int32_t NewState);
  bool Reconnecting() const { return m_Reconnecting; }
  std::int16_t ReconnectRetryCounter() const { return m_ReconnectRetries; }
  // The longest a synchronous wait's pass blocks when nothing happens.
  static constexpr int kWaitPassMs = 10;
  std::int32_t SyncTimeout() const { return m_SyncTimeout; }
  void SetSyncTimeout(std::int32_t ms) { m_SyncTimeout = ms; }
  std::int32_t EmulatorMode() const { return m_EmulatorMode; }
  void SetEmulatorMode(std::int32_t mode) { m_EmulatorMode = mode; }
  std::size_t QueuedResponseCount() const { return m_Responses.size(); }
  // The handlers of the wrapper's timers (run by its pumps; callable directly).
  void TimeoutSweep();
  void RecoverTimerTick();
  // The loop emulator's completion of a record.
  void OnEmulatorFinished(const CommunicationDataPtr& CommObject);

  // The folder of the FDT XML schemas, shared by the library.
  static std::string SchemaPath();
  static void SetSchemaPath(const std::string& path);

private:
  class EmulCallBack;
  using RequestPtr = std::shared_ptr<CCommunicationObject>;

  // Online state.
  void WriteOnlineState(std::int32_t NewState, bool NotifySdk);
  std::int32_t ReadOnlineState(std::int32_t missing);
  void TellFrameFunctionChanged();
  void SetBusinessDtmState(std::int32_t state);
  // The moves to one state from the old one: nothing when the old state does not allow it, else
  // the move's result. Every state may lose the channel.
  bool MoveToNoConnection(std::int32_t old);
  std::optional<bool> MoveToNotConnected(std::int32_t old);
  std::optional<bool> MoveToNoDevice(std::int32_t old);
  std::optional<bool> MoveToWrongDevice(std::int32_t old);
  std::optional<bool> MoveToPrepareDisconnect(std::int32_t old);
  std::optional<bool> MoveToDisconnecting(std::int32_t old);
  std::optional<bool> MoveToConnecting(std::int32_t old);
  std::optional<bool> MoveToCheckConnection(std::int32_t old);
  std::optional<bool> MoveToConnected(std::int32_t old);
  void StartRecoverTimer();
  void RecomputeReconnecting();
  void ShowDeviceLostMessage();
  // A device lost while connected or checked: emulation, check state, message, reconnection.
  void GoOfflineForLostDevice();
  bool DisConnectSteps();
  void FinishRequestsInFlight(bool dropLocks);
  void StoreLastResult(std::int32_t value);

  // Connection.
  bool StartConnect();
  bool SendConnectRequest();
  void CompleteConnect();
  void MarkDeviceVariables(bool Available);
  bool PrepareDisconnectRequest();
  bool SendDisconnectRequest();
  void CopyConnectionSettings(bool ToOnline);
  std::string ReadTagFromDevice();
  bool RunIdentityCheck();
  bool ReadPollingAddress();
  bool CheckIdentityAndReadTag();
  std::string AllowedValuesText(const DDVariablePtr& variable);
  std::string CurrentValueText(const DDVariablePtr& variable);
  void InitializeReconnectCounter();
  std::int16_t ReconnectRetryNumber();
  void ShowUserMessage(const std::string& title, const std::string& prompt, const std::string& help = std::string());
  std::string Text(std::int32_t id);
  std::string Language(const std::string& text);
  bool IsIpcBus();

  // Transactions.
  bool SendTransaction(const RequestPtr& request, bool UseEmulator);
  void ProcessResponses(const std::string& InvokeID, const std::string& response);
  std::int16_t RetryNumber();
  bool KernelAvailable();
  void OnSignal(const Variant& value);
  void CompleteAsync(const RequestPtr& request);
  void AnswerLocally(const DDTransactionPtr& transaction, bool statusToZero);
  void LifeSignal(LifeSignalKind::Kind code, Variant object = Variant());
  void AddInProgress(const RequestPtr& request);
  // The data-exchange documents and their evaluation, made at first use.
  CHartDataExchange& DataExchange();
  // A transaction whose delayed response did not end within the bound: its reply variables say so.
  void MarkDelayedResponseUnfinished(const DDTransactionPtr& transaction, std::int32_t code);
  // Sends an answered asynchronous request again, as the synchronous path does, when the device is
  // still working on it or was busy; true when it went out again under a new request.
  bool SendAsyncAgain(const RequestPtr& request);
  // Publishes what the response (or the channel's refusal) left and keeps it as the request's
  // own answer.
  void RecordAnswer(CCommunicationObject& request, const ReplyOutcome& outcome);
  // Puts the request's own answer back as the last result, and its status and data where it has
  // them; without them the wrapper's stay.
  void RestoreAnswer(const CCommunicationObject& request);
  // What the request's transaction left for the kernel: its own answer; without one (timed out,
  // cut off) no reply, or the device lost where the connection lost it.
  TransactionOutcome OutcomeOf(const CCommunicationObject& request) const;
  // Completes an asynchronous transaction in the kernel, with its outcome kept until taken.
  void EndAsyncInKernel(DDCommandRefPtr& reference, const TransactionOutcome& outcome);

  // Emulation.
  void FillEmulatorRecord(const CommunicationDataPtr& record, CCommunicationObject& request);
  void ApplyEmulatorResponse(const CommunicationDataPtr& record, CCommunicationObject& request);
  void SimulateDynamicValue(const DDVariablePtr& variable);

  // Helpers.
  IDDKernelPtr Kernel() const;
  IDDWorkerDBPtr WorkerDB() const;
  // The library-internal services of the model's database, or nullptr.
  IDDWorkerDBInternalPtr DatabaseInternal() const;
  IDDDTMGUIPtr Gui() const;
  DDVariablePtr DbVariable(const std::string& name) const;
  DDVariablePtr KernelVariable(const std::string& name) const;
  IDDComponentsPtr OnlineModel() const;
  IDDComponentsPtr OfflineModel() const;
  // One pass of a synchronous wait after its dispatch: waits for the next event (at most
  // kWaitPassMs), then sends the life signal.
  void WaitPass();
  // Dispatches events until the request is answered or timed out, then puts its answer back.
  void WaitForAnswer(CCommunicationObject& request, const std::string& invokeId);

  std::string m_CommunicationMenu = LibraryItem::ConnectionMenu;
  std::shared_ptr<clsFDTComm> m_Proxy;
  IFdtContainerPtr m_FDTContainer;
  IDDComponentsPtr m_ComponentModel;
  mutable DatabaseServices m_DatabaseServices;
  IFdtModelProviderPtr m_FDTModelProvider;
  std::int32_t m_LastResult = kCommNothingExecuted;
  bool m_Emulate = false;
  DDDefinitionPtr m_TagDef;
  DDDefinitionPtr m_PollAddrDef;
  std::int32_t m_PolAddr = 0;
  std::string m_TagName;
  std::string m_LongAddr;
  std::vector<std::pair<std::string, RequestPtr>> m_CommandsInProgress;
  // Outcomes of ended asynchronous transactions, oldest first, until the kernel takes them.
  std::vector<std::pair<DDCommandRefPtr, TransactionOutcome>> m_AsyncOutcomes;
  std::string m_CommRef;
  bool m_InTimeoutSweep = false;
  std::int32_t m_SyncTimeout = 20000;
  ConnectionCheckState m_ConnCheckState = ccsInitial;
  bool m_IdentityRead = false;
  StatusBytes m_LastStatus{0, 0, 0};
  std::string m_NoDeviceReason;  // why the identity check found no device, for its message
  std::int32_t m_EmulatorMode = 0;
  DDDefinitionPtr m_LastCommStatusDef;
  std::vector<std::pair<std::string, std::string>> m_Responses;  // InvokeID, "InvokeID:response"
  std::shared_ptr<ISDKCommLink> m_SdkCommLink;
  bool m_AutoRecover = true;
  bool m_Reconnecting = false;
  bool m_SuppressReconnect = false;
  std::int16_t m_ReconnectRetries = 0;
  bool m_WasConnected = false;
  bool m_InRecoverTimer = false;
  std::vector<std::uint8_t> m_LastData;
  LoopEmulatorPtr m_Emulator;
  bool m_CommAborted = false;
  bool m_TryUnanswered = false;  // a synchronous transaction the device did not answer is sent again
  bool m_LinkEnded = false;  // the channel's link ended for good (a CommunicationError "connectionLost")
  std::shared_ptr<CommCallback> m_CallBackInterface;
  std::shared_ptr<UiAsyncPump> m_connectRecoverEvents;
  std::shared_ptr<UiAsyncPump> m_Asynchronizer;
  std::shared_ptr<CHartDataExchange> m_DataExchange;
};

using CDDCommWrapperPtr = std::shared_ptr<CDDCommWrapper>;

}  // namespace qv
