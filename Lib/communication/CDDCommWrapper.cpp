/*
 * Drives the online state kept in the DTMOnlineState variable and runs the side effects of each
 * move. A caller asks ProcessOnlineState for a target state, the matching MoveTo method checks the
 * old state, writes the new one through WriteOnlineState and then starts the requests or clean-up
 * that belong to it. A second, smaller state machine, m_ConnCheckState, follows the device check
 * alongside. The component model must be set before any move, and the communication removed before
 * the model is, because ProcessOnlineState does nothing without a model.
 */
#include "Lib/communication/CDDCommWrapper.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "Lib/common/CStdCodeParams.h"
#include "Lib/communication/CCommunicationObject.h"
#include "Lib/communication/CHartDataExchange.h"
#include "Lib/communication/CommunicationText.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/ICommBusinessObject.h"
#include "interfaces/dtm/DtmState.h"
#include "interfaces/dtm/IDtmStateHolder.h"
#include "Lib/communication/clsFDTComm.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/automation/Conversions.h"
#include "platform/com/ClassRegistry.h"
#include "platform/eventloop/UiAsyncPump.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/sdk/ISDKCommLink.h"
#include "platform/com/errors/IgnoreErrors.h"

QV_REGISTER_CLASS(qv::CDDCommWrapper::kProgId, qv::CDDCommWrapper::kClsid, qv::CDDCommWrapper)

namespace qv {

namespace {
// One path for the whole process, so every wrapper reads and writes the same string. As a
// function-local static it is built at first use and does not depend on the initialization order
// of other source files.
std::string& LibrarySchemaPath() {
  static std::string path;
  return path;
}

bool IsOneOf(std::int32_t state, std::initializer_list<std::int32_t> states) {
  return std::find(states.begin(), states.end(), state) != states.end();
}
}  // namespace

// The emulator's completion callback: hands the record to the wrapper at once.
class CDDCommWrapper::EmulCallBack : public CommCallback {
public:
  // Holds a bare pointer, so it does not keep the wrapper alive. The callback itself is shared and
  // may outlive the wrapper, which is why the destructor has to call Detach; a late completion
  // then finds nullptr and is dropped.
  explicit EmulCallBack(CDDCommWrapper* owner) : owner_(owner) {}
  void Finisched(const CommunicationDataPtr& CommObject) override {
    if (owner_) owner_->OnEmulatorFinished(CommObject);
  }
  void Detach() { owner_ = nullptr; }

private:
  CDDCommWrapper* owner_;
};

// The callback and the pump handlers get the bare this pointer, since shared_from_this has no
// owner to share with while the object is still being constructed.
CDDCommWrapper::CDDCommWrapper()
    : m_LastCommStatusDef(DDDefinition::Create(LibraryItem::LastCommunicationStatus, DDItemKind::Variable)),
      m_LastData(), m_CallBackInterface(std::make_shared<EmulCallBack>(this)),
      m_connectRecoverEvents(std::make_shared<UiAsyncPump>()), m_Asynchronizer(std::make_shared<UiAsyncPump>()) {
  // A failure while reading the parameters leaves the member defaults in place, emulator mode 0
  // and a time-out of 20000, or whatever was read before the failure.
  TryStep([&] {
    const auto& params = StdCodeParams();
    if (params) {
      m_EmulatorMode = params->PrmEmulatorMode();
      m_SyncTimeout = CLng(params->PrmSyncTimeout());
    }
  });
  // A configured 0 or a negative number would leave waits without a usable bound, so both become
  // 20000; a setting of 1 is kept as it is.
  if (m_SyncTimeout <= 0) m_SyncTimeout = 20000;
  // The pumps die with the wrapper, and with them every pending event.
  m_connectRecoverEvents->SetTimerHandler([this] { RecoverTimerTick(); });
  // The recover timer stays idle until StartRecoverTimer finds a reconnection wanted.
  m_connectRecoverEvents->StopTimer();
  m_Asynchronizer->SetTimerHandler([this] { TimeoutSweep(); });
  m_Asynchronizer->SetSignalHandler([this](const Variant& value) { OnSignal(value); });
}

// Timers stop first so that no handler starts new work during teardown, then the emulator callback
// is cut off, and the proxy is terminated last. The steps that call out are wrapped because an
// exception leaving a destructor would end the process.
CDDCommWrapper::~CDDCommWrapper() {
  TryStep([&] {
    if (m_Asynchronizer) m_Asynchronizer->StopTimer();
    if (m_connectRecoverEvents) m_connectRecoverEvents->StopTimer();
  });
  if (auto callback = std::dynamic_pointer_cast<EmulCallBack>(m_CallBackInterface)) callback->Detach();
  if (m_Proxy) {
    TryStep([&] {
      m_Proxy->Terminate();
    });
  }
}

std::string CDDCommWrapper::SchemaPath() { return LibrarySchemaPath(); }
void CDDCommWrapper::SetSchemaPath(const std::string& path) { LibrarySchemaPath() = path; }

// ---------------------------------------------------------------------------------------------
// Helpers

IDDKernelPtr CDDCommWrapper::Kernel() const {
  // Asked of the model at each call and not cached, so a replaced or removed model takes effect at
  // once. A missing model and a failing call both give nullptr, which callers must test for.
  return TryValue([&] { return m_ComponentModel ? m_ComponentModel->DDKernel() : nullptr; }).value_or(nullptr);
}

IDDWorkerDBInternalPtr CDDCommWrapper::DatabaseInternal() const { return m_DatabaseServices.Of(WorkerDB()); }

IDDWorkerDBPtr CDDCommWrapper::WorkerDB() const {
  return TryValue([&] { return m_ComponentModel ? m_ComponentModel->DDWorkerDB() : nullptr; }).value_or(nullptr);
}

IDDDTMGUIPtr CDDCommWrapper::Gui() const {
  return TryValue([&] { return m_ComponentModel ? m_ComponentModel->DDGUI() : nullptr; }).value_or(nullptr);
}

// Builds the variable from the database entry, whereas KernelVariable asks the kernel for it.
// Neither catches exceptions from those calls, so callers that must not fail wrap them, as
// ReadOnlineState and SetEmulate do.
DDVariablePtr CDDCommWrapper::DbVariable(const std::string& name) const {
  auto db = WorkerDB();
  if (!db) return nullptr;
  auto entry = db->ReadObject(DDDefinition::Create(name, DDItemKind::Variable));
  return entry ? entry->MakeVariable() : nullptr;
}

DDVariablePtr CDDCommWrapper::KernelVariable(const std::string& name) const {
  auto kernel = Kernel();
  return kernel ? kernel->GetVariable(DDDefinition::Create(name, DDItemKind::Variable)) : nullptr;
}

IDDComponentsPtr CDDCommWrapper::OnlineModel() const {
  return TryValue([&] { return m_FDTModelProvider ? m_FDTModelProvider->OnlineComponentsObject() : nullptr; })
      .value_or(nullptr);
}

IDDComponentsPtr CDDCommWrapper::OfflineModel() const {
  return TryValue([&] { return m_FDTModelProvider ? m_FDTModelProvider->OfflineComponentsObject() : nullptr; })
      .value_or(nullptr);
}

std::string CDDCommWrapper::Text(std::int32_t id) { return CommunicationText(id, m_ComponentModel); }

std::string CDDCommWrapper::Language(const std::string& text) {
  return SelectCommunicationLanguage(text, m_ComponentModel);
}

void CDDCommWrapper::ShowUserMessage(const std::string& title, const std::string& prompt, const std::string& help) {
  auto gui = Gui();
  if (!gui) return;
  TryStep([&] {
    // Starts at 0 so that HideUserMessage runs only when the GUI has handed back a positive id.
    std::int32_t displayId = 0;
    gui->ShowUserMessage(displayId, MessageKind::Error, title, prompt, help, -1, nullptr);
    if (displayId > 0) gui->HideUserMessage(displayId);
  });
}

// Tracing is best effort: without a model, GUI or tracer the text is dropped, and a failing tracer
// does not disturb the caller.
void CDDCommWrapper::WriteTrace(const std::string& text) {
  if (!m_ComponentModel) return;
  TryStep([&] {
    if (auto gui = Gui()) {
      if (auto tracer = gui->TraceObject()) tracer->TraceText(0, text);
    }
  });
}

void CDDCommWrapper::LifeSignal(LifeSignalKind::Kind code, Variant object) {
  TryStep([&] {
    if (auto gui = Gui()) gui->LifeSignal(code, object);
  });
}

// ---------------------------------------------------------------------------------------------
// Properties

void CDDCommWrapper::SetComponentModel(const IDDComponentsPtr& ComponentModel) {
  if (ComponentModel) {
    m_ComponentModel = ComponentModel;
    // Read again with each model that is set; if the parameters are unavailable, the previous
    // value of m_AutoRecover stays.
    TryStep([&] {
      if (const auto& params = StdCodeParams()) m_AutoRecover = params->PrmEnableAutoRecoverConnection();
    });
    return;
  }
  // Removing the model also drops the provider, the untaken asynchronous outcomes and the SDK
  // link, but leaves the proxy and the online state alone. SetFDTCommunication(nullptr) therefore
  // has to come first: afterwards ProcessOnlineState returns false at once and the clean-up in
  // MoveToNoConnection would not run.
  m_ComponentModel = nullptr;
  m_FDTModelProvider = nullptr;
  m_AsyncOutcomes.clear();
  if (m_SdkCommLink) {
    TryStep([&] {
      m_SdkCommLink->SetCommunicationChannel(nullptr);
    });
    m_SdkCommLink = nullptr;
  }
}

void CDDCommWrapper::SetFDTModelProvider(const IFdtModelProviderPtr& Provider) { m_FDTModelProvider = Provider; }

void CDDCommWrapper::SetFDTContainer(const IFdtContainerPtr& Container) {
  m_FDTContainer = Container;
  // The first container that supplies a path decides it for the library; later containers do not
  // replace a path that is already set.
  if (Container && LibrarySchemaPath().empty()) {
    TryStep([&] {
      LibrarySchemaPath() = Container->GetXmlSchemaPath();
    });
  }
}

void CDDCommWrapper::SetSdkManager(const ObjectPtr& manager) {
  // Only stores the link, and an object of another type clears it. The link receives its channel
  // in SetFDTCommunication, so it should be set before that call.
  m_SdkCommLink = std::dynamic_pointer_cast<ISDKCommLink>(manager);
}

// Has an effect only when the provider is already set and implements ICommBusinessObject;
// otherwise the sink is silently ignored.
void CDDCommWrapper::SetCommEventSink(const std::shared_ptr<IFdtCommunicationEvents>& Sink) {
  if (auto business = std::dynamic_pointer_cast<ICommBusinessObject>(m_FDTModelProvider)) {
    business->SetCommEventSink(Sink);
  }
}

std::shared_ptr<IFdtCommunicationEvents> CDDCommWrapper::ProviderCommEvents() {
  return std::dynamic_pointer_cast<IFdtCommunicationEvents>(m_FDTModelProvider);
}

IFdtCommunicationPtr CDDCommWrapper::FDTCommunication() { return m_Proxy; }

void CDDCommWrapper::SetFDTCommunication(const IFdtCommunicationPtr& Communication) {
  if (!Communication) {
    // The SDK loses its channel before the proxy is emptied, so it does not keep using a proxy
    // that has no communication behind it.
    if (m_SdkCommLink) {
      TryStep([&] {
        m_SdkCommLink->SetCommunicationChannel(nullptr);
      });
    }
    // Without a proxy there was no channel to lose, so the online state is left as it is.
    if (!m_Proxy) return;
    m_Proxy->SetCommunicationDTM(nullptr);
    m_Proxy = nullptr;
    ProcessOnlineState(DTMOnlineStateNoConnection);
    return;
  }
  // An existing proxy is kept and only its target is exchanged, so whoever already holds the proxy
  // follows to the new communication.
  if (!m_Proxy) m_Proxy = clsFDTComm::Create();
  m_Proxy->SetCommunicationDTM(Communication);
  ProcessOnlineState(DTMOnlineStateNotConnected);
  // This leaves ccsInitial, from which ccsConnecting would be refused; a first connect depends on
  // this step.
  CheckConnectionState(ccsNotActive);
  if (m_SdkCommLink) {
    TryStep([&] {
      // The SDK is given the proxy and not the raw communication, so its traffic takes the same
      // path as the wrapper's own.
      m_SdkCommLink->SetCommunicationChannel(m_Proxy);
    });
  }
}

void CDDCommWrapper::SetEmulate(bool Value) {
  m_Emulate = Value;
  if (!m_ComponentModel) return;
  // Must be read before the write below, or the comparison would always find the new value.
  // OnlineMode 0 means emulating; a missing or unreadable variable counts as not emulating.
  const bool prior = TryValue([&] {
                       const auto variable = KernelVariable(LibraryItem::OnlineMode);
                       return variable && CLng(variable->Value()) == 0;
                     }).value_or(false);
  TryStep([&] {
    if (auto db = WorkerDB()) {
      db->WriteValue(DDDefinition::Create(LibraryItem::OnlineMode, DDItemKind::Variable),
                     Variant(static_cast<std::int16_t>(Value ? 0 : 1)));
    }
  });
  // The container is told only about a real change. With OnlineMode at 1, SetEmulate(true) finds
  // prior false, writes 0 and reports online as False; a second SetEmulate(true) finds prior true
  // and stops here.
  if (Value == prior || !m_FDTModelProvider) return;
  TryStep([&] {
    if (auto events = std::dynamic_pointer_cast<IDtmEvents>(m_FDTModelProvider->ParentContainer())) {
      events->OnOnlineStateChanged(m_FDTModelProvider->systemTag(), !m_Emulate);
      WriteTrace(std::string("OnOnlineStateChanged called at container with value ") + (!m_Emulate ? "True" : "False"));
    }
  });
}

void CDDCommWrapper::SetLastResult(std::int32_t Value) { StoreLastResult(Value); }

void CDDCommWrapper::StoreLastResult(std::int32_t value) {
  // Every change is published; an abort answer (-2) stays an abort.
  if (value == m_LastResult) return;
  // Kept even when there is no kernel or the write fails, so LastResult answers from the member
  // and not from the kernel variable.
  m_LastResult = value;
  if (auto kernel = Kernel()) {
    TryStep([&] {
      kernel->WriteVariable(m_LastCommStatusDef, Variant(m_LastResult));
    });
  }
}

std::vector<std::uint8_t> CDDCommWrapper::LastData() { return ReplyDataBytes(m_LastData); }

std::vector<std::uint8_t> CDDCommWrapper::ReplyDataBytes(const std::vector<std::uint8_t>& reply) {
  // A reply of 5 bytes gives its last 3 and one of 3 bytes gives 1, while a reply of 2 bytes,
  // which has no data, gives three zeros. The result is therefore never empty.
  if (reply.size() < 3) return std::vector<std::uint8_t>(3, 0);
  return std::vector<std::uint8_t>(reply.begin() + 2, reply.end());
}

// ---------------------------------------------------------------------------------------------
// Online state

std::int32_t CDDCommWrapper::OnlineStateCategory(std::int32_t State) {
  if (State == DTMOnlineStateNoConnection) return 0;
  if (State < DTMOnlineStatePrepareDisonnect) return 1;
  if (State >= DTMOnlineStateConnected) return 3;
  return 2;
}

std::int32_t CDDCommWrapper::ReadOnlineState(std::int32_t missing) {
  // Three cases differ here: no model or a failing read gives NoConnection, but a variable that
  // does not exist gives the caller's choice. The moves pass NotConnected for it, so a connect can
  // still start, while CurrentOnlineState reports NoConnection.
  if (!m_ComponentModel) return DTMOnlineStateNoConnection;
  return TryValue([&] {
           const auto variable = KernelVariable(LibraryItem::DTMOnlineState);
           return variable ? CLng(variable->Value()) : missing;
         })
      .value_or(DTMOnlineStateNoConnection);
}

std::int32_t CDDCommWrapper::CurrentOnlineState() { return ReadOnlineState(DTMOnlineStateNoConnection); }

// Accepts a step only from the listed old states and otherwise leaves the state unchanged and
// returns false. A normal check runs NotActive, Connecting, CheckRequest, CheckInProgress,
// Checked; from Checked a new CheckRequest may follow without reconnecting. ccsInitial is never
// entered again, as it falls to the default.
bool CDDCommWrapper::CheckConnectionState(ConnectionCheckState NewState) {
  const auto old = m_ConnCheckState;
  bool accepted = false;
  switch (NewState) {
    case ccsNotActive:
      accepted = old == ccsInitial || old == ccsChecked || old == ccsConnecting || old == ccsNoDevice ||
                 old == ccsWrongDevice;
      break;
    case ccsConnecting:
      accepted = old == ccsNotActive || old == ccsNoDevice || old == ccsWrongDevice;
      break;
    case ccsCheckRequest:
      accepted = old == ccsConnecting || old == ccsChecked;
      break;
    case ccsCheckInProgress:
      accepted = old == ccsCheckRequest;
      break;
    case ccsChecked:
    case ccsWrongDevice:
      accepted = old == ccsCheckInProgress;
      break;
    case ccsNoDevice:
      accepted = old == ccsConnecting || old == ccsChecked || old == ccsCheckRequest;
      break;
    default:
      accepted = false;
      break;
  }
  if (accepted) m_ConnCheckState = NewState;
  return accepted;
}

// The provider must not be null here: TryStep handles exceptions, not a null pointer.
// WriteOnlineState, which calls this, returns earlier when there is no provider.
void CDDCommWrapper::TellFrameFunctionChanged() {
  TryStep([&] {
    if (auto events = std::dynamic_pointer_cast<IDtmEvents>(m_FDTModelProvider->ParentContainer())) {
      events->OnFunctionChanged(m_FDTModelProvider->systemTag());
      WriteTrace("OnFunctionChanged called at container");
    }
  });
}

void CDDCommWrapper::WriteOnlineState(std::int32_t NewState, bool NotifySdk) {
  if (!m_ComponentModel) return;
  // Taken before the database write, because the group comparison further down needs the state
  // that is being left.
  const std::int32_t old = ReadOnlineState(DTMOnlineStateNotConnected);
  if (NotifySdk && m_SdkCommLink) {
    TryStep([&] {
      m_SdkCommLink->OnlineStateChanged(NewState);
    });
  }
  const auto definition = DDDefinition::Create(LibraryItem::DTMOnlineState, DDItemKind::Variable);
  TryStep([&] {
    if (auto db = WorkerDB()) {
      db->WriteValue(definition, Variant(NewState));
      if (auto entry = db->ReadObject(definition)) {
        if (CurrentOnlineState() == DTMOnlineStateWrongDevice) {
          if (auto variable = entry->MakeVariable()) variable->SetValue(Variant(std::int32_t{DTMOnlineStateWrongDevice}));
        }
        if (auto gui = Gui()) gui->ShowObject(entry);
      }
    }
  });
  if (!m_FDTModelProvider) return;
  // While reconnecting, the repeated cycles through the states are kept from the frame, which
  // would otherwise be told at every attempt. The exception is the first NoDevice after a real
  // connection; clearing m_WasConnected makes it a single notice until Connected is reached again.
  if (!m_Reconnecting) {
    if (NewState == DTMOnlineStateConnected) m_WasConnected = true;
    if (OnlineStateCategory(old) != OnlineStateCategory(NewState)) TellFrameFunctionChanged();
  } else if (NewState == DTMOnlineStateNoDevice && m_WasConnected) {
    TellFrameFunctionChanged();
    m_WasConnected = false;
  }
}

void CDDCommWrapper::SetBusinessDtmState(std::int32_t state) {
  if (auto business = std::dynamic_pointer_cast<IDtmStateHolder>(m_FDTModelProvider)) {
    TryStep([&] {
      business->SetDtmState(state);
    });
  }
}

// Both callers reach this after every kind of disconnect, so the flags decide whether a retry
// follows: a wanted disconnect or a wrong device leaves the timer off.
void CDDCommWrapper::StartRecoverTimer() {
  if (m_AutoRecover && !m_SuppressReconnect && m_Reconnecting) m_connectRecoverEvents->StartTimer(5000);
}

void CDDCommWrapper::RecomputeReconnecting() {
  // Any count other than 0 keeps the reconnection going, a negative one included. With 3 retries
  // left, no suppression and auto-recovery on, the result is true; at 0 it turns false and the
  // attempts end.
  m_Reconnecting = m_ReconnectRetries != 0 && !m_SuppressReconnect && m_AutoRecover;
}

void CDDCommWrapper::ShowDeviceLostMessage() {
  // During reconnection the user has already seen the message, so further failed attempts stay
  // silent.
  if (m_Reconnecting) return;
  ShowUserMessage(Text(1051), m_NoDeviceReason.empty() ? Text(21102) : Text(21102) + "\r\n" + m_NoDeviceReason);
}

void CDDCommWrapper::GoOfflineForLostDevice() {
  SetEmulate(true);
  if (m_ConnCheckState != ccsNoDevice) CheckConnectionState(ccsNoDevice);
  ShowDeviceLostMessage();
  // Must follow the message: on the first loss m_Reconnecting is still false and the message
  // appears, and only then does the flag turn on and silence the later attempts.
  RecomputeReconnecting();
}

bool CDDCommWrapper::DisConnectSteps() {
  // Disconnecting is accepted only from PrepareDisonnect, so the two moves cannot be swapped or
  // merged. If the first fails, the second is not tried and the result is false.
  bool result = ProcessOnlineState(DTMOnlineStatePrepareDisonnect);
  if (result) result = ProcessOnlineState(DTMOnlineStateDisconnecting);
  return result;
}

void CDDCommWrapper::FinishRequestsInFlight(bool dropLocks) {
  // Takes the front entry anew each time, so the list may change while a request is being
  // finished. The loop ends only because CommandsInProgressRemove takes the entry out of the list.
  // The local pointer keeps the request alive meanwhile, and marking it finished releases a caller
  // waiting for it.
  while (!m_CommandsInProgress.empty()) {
    auto request = m_CommandsInProgress.front().second;
    if (request) {
      if (dropLocks) request->LockObject = nullptr;
      request->SetFinished(true);
    }
    CommandsInProgressRemove(m_CommandsInProgress.front().first);
  }
}

// Takes the move to the new state; one the old state does not allow is refused and writes the old
// state back.
bool CDDCommWrapper::ProcessOnlineState(std::int32_t NewState) {
  if (!m_ComponentModel) return false;
  const std::int32_t old = ReadOnlineState(DTMOnlineStateNotConnected);
  // Empty means the old state does not allow the move; false means the move was made but a step in
  // it, such as sending a request, failed.
  std::optional<bool> moved;
  switch (NewState) {
    case DTMOnlineStateNoConnection:
      return MoveToNoConnection(old);
    case DTMOnlineStateNotConnected:
      moved = MoveToNotConnected(old);
      break;
    case DTMOnlineStateNoDevice:
      moved = MoveToNoDevice(old);
      break;
    case DTMOnlineStateWrongDevice:
      moved = MoveToWrongDevice(old);
      break;
    case DTMOnlineStatePrepareDisonnect:
      moved = MoveToPrepareDisconnect(old);
      break;
    case DTMOnlineStateDisconnecting:
      moved = MoveToDisconnecting(old);
      break;
    case DTMOnlineStateConnecting:
      moved = MoveToConnecting(old);
      break;
    case DTMOnlineStateCheckConnection:
      moved = MoveToCheckConnection(old);
      break;
    case DTMOnlineStateConnected:
      moved = MoveToConnected(old);
      break;
    default:
      break;
  }
  // A failed but permitted move returns here without restoring the old state, since the move has
  // already written its own. Only refusals and unknown states reach the write below.
  if (moved) return *moved;
  WriteOnlineState(old, true);
  return false;
}

bool CDDCommWrapper::MoveToNoConnection(std::int32_t old) {
  // The channel is gone: whatever the state was, the wrapper ends without a connection.
  WriteOnlineState(DTMOnlineStateNoConnection, true);
  // With no connection before, there are no requests, addresses or timers to clear, so the rest is
  // skipped.
  if (IsOneOf(old, {DTMOnlineStateNotConnected, DTMOnlineStateNoConnection})) return true;
  m_connectRecoverEvents->StopTimer();
  m_Reconnecting = false;
  FinishRequestsInFlight(true);
  m_CommRef.clear();
  m_LongAddr.clear();
  // CheckConnectionState refuses this step from ccsCheckRequest and ccsCheckInProgress. A lost
  // channel ends a running check too, so the state is then set directly.
  if (!CheckConnectionState(ccsNotActive)) m_ConnCheckState = ccsNotActive;
  SetEmulate(true);
  return true;
}

std::optional<bool> CDDCommWrapper::MoveToNotConnected(std::int32_t old) {
  if (!IsOneOf(old, {DTMOnlineStateDisconnecting, DTMOnlineStateNoConnection, DTMOnlineStateConnecting,
                     DTMOnlineStateConnected, DTMOnlineStateCheckConnection})) {
    return std::nullopt;
  }
  WriteOnlineState(DTMOnlineStateNotConnected, true);
  if (old == DTMOnlineStateDisconnecting) {
    SetBusinessDtmState(DtmState::CommunicationSet);
    StartRecoverTimer();
  } else if (old == DTMOnlineStateNoConnection) {
    // A new channel starts with a fresh retry count.
    InitializeReconnectCounter();
  } else if (old == DTMOnlineStateConnecting) {
    // A connect attempt that falls straight back to NotConnected is given up: reconnection is
    // switched off and suppressed, so no timer starts.
    m_Reconnecting = false;
    m_SuppressReconnect = true;
  } else {
    StartRecoverTimer();
  }
  return true;
}

// Handles the loss in three phases. While connecting, jobs are cancelled and no message appears;
// during the check or when connected, the wrapper also goes into emulation and tells the user.
// Each path ends in an orderly disconnect, after which MoveToNotConnected may start the recover
// timer.
std::optional<bool> CDDCommWrapper::MoveToNoDevice(std::int32_t old) {
  if (old == DTMOnlineStateConnecting) {
    if (auto business = std::dynamic_pointer_cast<ICommBusinessObject>(m_FDTModelProvider)) {
      TryStep([&] { business->CancelOnlineJobs(); });
    }
    // Updated before the write, because WriteOnlineState uses m_Reconnecting to decide whether the
    // frame is told of this NoDevice.
    RecomputeReconnecting();
    WriteOnlineState(DTMOnlineStateNoDevice, true);
    StoreLastResult(kCommNoDevice);
  } else if (old == DTMOnlineStateCheckConnection) {
    WriteOnlineState(DTMOnlineStateNoDevice, true);
    GoOfflineForLostDevice();
    StoreLastResult(kCommNoDevice);
  } else if (old == DTMOnlineStateConnected) {
    WriteOnlineState(DTMOnlineStateNoDevice, true);
    StoreLastResult(kCommNoDevice);
    GoOfflineForLostDevice();
  } else {
    return std::nullopt;
  }
  // NoDevice is already written at this point, so the disconnect starts from that state and not
  // from Connecting. That matters because leaving Connecting would set the last result back to
  // kCommSuccess and lose kCommNoDevice.
  return DisConnectSteps();
}

std::optional<bool> CDDCommWrapper::MoveToWrongDevice(std::int32_t old) {
  if (old != DTMOnlineStateCheckConnection) return std::nullopt;
  WriteOnlineState(DTMOnlineStateWrongDevice, true);
  m_Reconnecting = false;
  // Has to be set before the disconnect below, or reaching NotConnected could start a retry
  // against the same wrong device.
  m_SuppressReconnect = true;
  return DisConnectSteps();
}

std::optional<bool> CDDCommWrapper::MoveToPrepareDisconnect(std::int32_t old) {
  if (!IsOneOf(old, {DTMOnlineStateConnected, DTMOnlineStateCheckConnection, DTMOnlineStateWrongDevice,
                     DTMOnlineStateNoDevice, DTMOnlineStateConnecting})) {
    return std::nullopt;
  }
  WriteOnlineState(DTMOnlineStatePrepareDisonnect, true);
  if (IsOneOf(old, {DTMOnlineStateWrongDevice, DTMOnlineStateNoDevice})) {
    // No answers are expected from a lost or wrong device, so open requests are ended now instead
    // of waiting for their time-outs.
    FinishRequestsInFlight(true);
  } else if (old == DTMOnlineStateConnecting) {
    // Breaking off a connect attempt is not an error for the caller, so no failure is left as the
    // last result.
    StoreLastResult(kCommSuccess);
    CheckConnectionState(ccsNotActive);
  }
  return PrepareDisconnectRequest();
}

std::optional<bool> CDDCommWrapper::MoveToDisconnecting(std::int32_t old) {
  if (old != DTMOnlineStatePrepareDisonnect) return std::nullopt;
  WriteOnlineState(DTMOnlineStateDisconnecting, true);
  return SendDisconnectRequest();
}

std::optional<bool> CDDCommWrapper::MoveToConnecting(std::int32_t old) {
  if (old != DTMOnlineStateNotConnected) return std::nullopt;
  WriteOnlineState(DTMOnlineStateConnecting, true);
  StoreLastResult(kCommSuccess);
  SetBusinessDtmState(DtmState::GoingOnline);
  // Comes before the request is sent, so that a quick answer already finds the check state at
  // ccsConnecting, from which ccsCheckRequest is accepted.
  CheckConnectionState(ccsConnecting);
  return SendConnectRequest();
}

std::optional<bool> CDDCommWrapper::MoveToCheckConnection(std::int32_t old) {
  if (old != DTMOnlineStateConnecting) return std::nullopt;
  WriteOnlineState(DTMOnlineStateCheckConnection, true);
  CheckConnectionState(ccsCheckRequest);
  // During a reconnection the check is started right here; otherwise the state stays at
  // CheckConnection until someone calls CheckDeviceConnection.
  if (m_Reconnecting) CheckDeviceConnection();
  return true;
}

std::optional<bool> CDDCommWrapper::MoveToConnected(std::int32_t old) {
  if (!IsOneOf(old, {DTMOnlineStateCheckConnection, DTMOnlineStateDisconnecting})) return std::nullopt;
  // A passed identity check is not told to the SDK; a failed disconnect is.
  const bool checked = old == DTMOnlineStateCheckConnection;
  // Cleared before the write: while it is set, WriteOnlineState would neither record
  // m_WasConnected nor tell the frame that the device is back.
  m_Reconnecting = false;
  WriteOnlineState(DTMOnlineStateConnected, !checked);
  SetBusinessDtmState(DtmState::Online);
  // Only a passed check renews the retry count; returning from a failed disconnect keeps the
  // current one.
  if (checked) InitializeReconnectCounter();
  return true;
}

}  // namespace qv
