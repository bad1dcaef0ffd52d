// CDDCommWrapper: HART transactions, the response queue, the time-out sweep and the DDL error report.

#include <algorithm>
#include <optional>
#include <string>

#include "Lib/common/API32Helpers.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/common/clsEventDispatcher.h"
#include "Lib/communication/CCommunicationObject.h"
#include "Lib/communication/CDDCommWrapper.h"
#include "Lib/communication/CHartDataExchange.h"
#include "Lib/communication/SendAgainDecision.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/hart/DelayedResponse.h"
#include "platform/hart/HartCodes.h"
#include "Lib/communication/clsFDTComm.h"
#include "platform/bytebuffer/ByteBuffer.h"
#include "platform/loopsim/LoopSimulator.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/UiAsyncPump.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

namespace {

constexpr const char* kSendFailedText = "Communication DTM Return FALSE on the call TransactionRequest";

// The user-interface lock of a synchronous transaction; released with the object.
class UiLock : public Object {
public:
  explicit UiLock(IDDDTMGUIPtr gui) : gui_(std::move(gui)) {
    // A GUI that could not lock is not released either.
    const bool locked = TryStep([&] {
      if (gui_) id_ = gui_->SetUILock();
    });
    if (!locked) gui_ = nullptr;
  }
  ~UiLock() override {
    TryStep([&] {
      if (gui_) gui_->ReleaseUILock(id_);
    });
  }

private:
  IDDDTMGUIPtr gui_;
  std::int32_t id_ = 0;
};

// Whether the reply has a response code item (item 1) with a variable.
bool HasResponseCodeItem(const DDTransactionPtr& transaction) {
  if (!transaction || !transaction->Reply() || transaction->Reply()->Count() < 1) return false;
  const auto& item = transaction->Reply()->Item(1);
  return item && item->Variable();
}

DDTransactionPtr TransactionOf(const DDCommandRefPtr& reference) {
  if (!reference || !reference->Command() || !reference->Command()->Transactions()) return nullptr;
  return reference->Command()->Transactions()->Find(reference->Transaction());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// In-progress collection

void CDDCommWrapper::AddInProgress(const RequestPtr& request) {
  const auto& id = request->InvokeID();
  auto it = std::find_if(m_CommandsInProgress.begin(), m_CommandsInProgress.end(),
                         [&](const auto& entry) { return entry.first == id; });
  if (it != m_CommandsInProgress.end()) {
    it->second = request;
  } else {
    m_CommandsInProgress.emplace_back(id, request);
  }
}

std::shared_ptr<CCommunicationObject> CDDCommWrapper::FindRequest(const std::string& InvokeID) const {
  for (const auto& [id, request] : m_CommandsInProgress) {
    if (id == InvokeID) return request;
  }
  return nullptr;
}

void CDDCommWrapper::CommandsInProgressRemove(const std::string& InvokeIDRef) {
  // The caller may pass the key of the very entry removed here: keep a copy for the proxy.
  const std::string InvokeID = InvokeIDRef;
  auto it = std::find_if(m_CommandsInProgress.begin(), m_CommandsInProgress.end(),
                         [&](const auto& entry) { return entry.first == InvokeID; });
  if (it != m_CommandsInProgress.end()) m_CommandsInProgress.erase(it);
  if (m_Proxy) {
    TryStep([&] { m_Proxy->DeleteJob(InvokeID); });
  }
}

bool CDDCommWrapper::IsSynchronousTransaction(const std::string& InvokeID) {
  auto request = FindRequest(InvokeID);
  return request && !request->IsAsync();
}

// ---------------------------------------------------------------------------------------------
// Synchronous and asynchronous transactions

std::int16_t CDDCommWrapper::RetryNumber() {
  constexpr std::int16_t kDefaultRetries = 5;
  return TryValue([&] {
           const auto variable = KernelVariable(LibraryItem::RetryNo);
           return variable ? CInt(variable->Value()) : kDefaultRetries;
         })
      .value_or(kDefaultRetries);
}

void CDDCommWrapper::AnswerLocally(const DDTransactionPtr& transaction, bool statusToZero) {
  if (!transaction || !transaction->Reply()) return;
  std::int32_t position = 0;
  for (const auto& item : transaction->Reply()->Items()) {
    ++position;
    if (!item || !item->IsVariable()) continue;
    const auto& variable = item->Variable();
    if (!variable) continue;
    if (statusToZero && position <= 2) variable->SetValue(Variant(std::int16_t{0}));
    variable->SetAvailable(true);
  }
}

void CDDCommWrapper::WaitPass() {
  EventLoop::Current().WaitForEvents(kWaitPassMs);
  LifeSignal(LifeSignalKind::TransactionRunning);
}

TransactionOutcome CDDCommWrapper::ExecuteCommand(std::int16_t Number, const DDTransactionPtr& Transaction) {
  CheckDeviceConnection();
  const bool online = m_Proxy && (!m_Emulate || (Number == HartCommand::ReadUniqueIdentifier && m_IdentityRead));
  if (!online) {
    AnswerLocally(Transaction, true);
    return TransactionOutcome::Local();
  }
  const std::int32_t retryNumber = RetryNumber();
  std::int32_t busyRetries = 0;   // attempts retried as busy or lost
  std::int32_t delayedSends = 0;  // sends of the request while the device delays its response
  bool repeatBytes = false;       // the device works on the bytes sent: the same ones again
  ObjectPtr lock = std::make_shared<UiLock>(Gui());
  RequestPtr request;
  const bool useEmulator = m_EmulatorMode == 1;
  const std::uint32_t firstSend = EventLoop::Current().TickCount();
  for (;;) {
    auto next = std::make_shared<CCommunicationObject>();
    next->LockObject = lock;
    const std::string invokeId = CreateGuidString(false);
    next->InitializeSync(m_ComponentModel, invokeId, CCommunicationObject::KindTransaction, Number, Transaction);
    if (repeatBytes) next->RepeatRequestOf(*request);
    request = next;
    request->ComParent = std::dynamic_pointer_cast<ICommunicationHost>(shared_from_this());
    if (!SendTransaction(request, useEmulator)) {
      StoreLastResult(kCommNoReply);
      // The queued empty response still finds the request and marks the reply variables; the
      // request is removed once that is done, so no request of a failed send stays in progress.
      break;
    }
    WaitForAnswer(*request, invokeId);
    const auto reply = ReplyOfAnswer(request->Answer, HasResponseCodeItem(Transaction));
    const auto& code = reply.responseCode;
    const SendAgain decision = DecideSendAgain({.timedOut = request->TimedOut,
                                                .replyResult = reply.result,
                                                .responseCode = code,
                                                .deviceLost = m_LastResult == kCommNoDevice,
                                                .delayedSends = delayedSends,
                                                .busyRetries = busyRetries,
                                                .retryNumber = retryNumber,
                                                .retriesLostTransfers = true,
                                                .unanswered = request->Answer && request->Answer->unanswered,
                                                .triesUnanswered = m_TryUnanswered,
                                                .sinceFirstSendMs = EventLoop::Current().TickCount() - firstSend});
    CommandsInProgressRemove(invokeId);
    // A link that ended for good takes no request any more.
    if (m_LinkEnded) break;
    if (decision == SendAgain::DelayedUnfinished) {
      MarkDelayedResponseUnfinished(Transaction, *code);
      break;
    }
    if (decision == SendAgain::No) break;
    repeatBytes = decision == SendAgain::SameBytes;
    if (IsDelayedSend(decision)) {
      ++delayedSends;
    } else {
      delayedSends = 0;
      ++busyRetries;
    }
  }
  // Taken before a disconnect may change the last result.
  const TransactionOutcome outcome = OutcomeOf(*request);
  if (!m_AutoRecover && (request->TimedOut || m_LastResult == kCommNoDevice)) DisConnect();
  LifeSignal(LifeSignalKind::TransactionRunning);
  request->number = Number;
  request->LockObject = nullptr;
  return outcome;
}

void CDDCommWrapper::WaitForAnswer(CCommunicationObject& request, const std::string& invokeId) {
  WriteTrace("Enter Communication Loop " + invokeId);
  {
    clsEventDispatcher dispatcher;
    dispatcher.DoInitialize();
    // Our own time-out test runs in every pass, so the wait ends even without the sweep.
    while (!request.Finished()) {
      dispatcher.DoDispatch();
      if (request.Finished()) break;
      WaitPass();
      if (!request.Finished()) request.IsTimeOut(m_SyncTimeout, true, true);
    }
  }
  WriteTrace("Exit Communication Loop " + invokeId);
  RestoreAnswer(request);
}

void CDDCommWrapper::MarkDelayedResponseUnfinished(const DDTransactionPtr& transaction, std::int32_t code) {
  const std::string text = UnfinishedDelayedResponseText(static_cast<std::uint32_t>(code));
  TryStep([&] { DataExchange().SetReplyItemErrors(transaction, code, text); });
}

bool CDDCommWrapper::SendAsyncAgain(const RequestPtr& request) {
  const auto reply = ReplyOfAnswer(request->Answer, HasResponseCodeItem(request->Transaction));
  const auto& code = reply.responseCode;
  const SendAgain decision = DecideSendAgain({.timedOut = request->TimedOut,
                                              .replyResult = reply.result,
                                              .responseCode = code,
                                              .deviceLost = m_LastResult == kCommNoDevice,
                                              .delayedSends = request->DelayedSends,
                                              .busyRetries = request->BusyRetries,
                                              .retryNumber = RetryNumber(),
                                              .retriesLostTransfers = false});
  if (decision == SendAgain::DelayedUnfinished) {
    MarkDelayedResponseUnfinished(request->Transaction, *code);
    return false;
  }
  if (decision == SendAgain::No) return false;
  const bool delayed = IsDelayedSend(decision);
  // Released unsent, a request object with a command would tell the GUI manager the command ended.
  auto next = std::make_shared<CCommunicationObject>();
  next->InitializeASync(m_ComponentModel, CreateGuidString(false), CCommunicationObject::KindTransaction,
                        request->TransactionDef);
  next->DelayedSends = delayed ? request->DelayedSends + 1 : 0;
  next->BusyRetries = delayed ? request->BusyRetries : request->BusyRetries + 1;
  if (decision == SendAgain::SameBytes) next->RepeatRequestOf(*request);
  next->ComParent = request->ComParent;
  next->Transaction = request->Transaction;
  // The command goes on under the new request: the old one ends without telling the GUI manager.
  request->TransactionDef = nullptr;
  request->SetFinished(true);
  SendTransaction(next, m_EmulatorMode == 1);
  CommandsInProgressRemove(request->InvokeID());
  return true;
}

void CDDCommWrapper::RecordAnswer(CCommunicationObject& request, const ReplyOutcome& outcome) {
  DataExchange().Publish(outcome);
  request.Answer = outcome;
  if (outcome.linkEnded) m_LinkEnded = true;
}

void CDDCommWrapper::RestoreAnswer(const CCommunicationObject& request) {
  if (!request.Answer) return;
  if (request.Answer->status) m_LastStatus = *request.Answer->status;
  if (request.Answer->data) m_LastData = *request.Answer->data;
  StoreLastResult(request.Answer->result);
}

TransactionOutcome CDDCommWrapper::OutcomeOf(const CCommunicationObject& request) const {
  if (!request.Answer) return {.result = m_LastResult == kCommNoDevice ? kCommNoDevice : kCommNoReply};
  return {.result = static_cast<CommResult>(request.Answer->result),
          .status = request.Answer->status.value_or(StatusBytes{0, 0, 0}),
          .linkEnded = request.Answer->linkEnded,
          .data = ReplyDataBytes(request.Answer->data.value_or(std::vector<std::uint8_t>{}))};
}

void CDDCommWrapper::EndAsyncInKernel(DDCommandRefPtr& reference, const TransactionOutcome& outcome) {
  auto kernel = Kernel();
  if (!kernel) return;
  m_AsyncOutcomes.emplace_back(reference, outcome);
  kernel->AsyncExecuteCommandEnd(reference);
}

TransactionOutcome CDDCommWrapper::TakeAsyncOutcome(const DDCommandRefPtr& CommandRef) {
  const auto kept = std::find_if(m_AsyncOutcomes.begin(), m_AsyncOutcomes.end(),
                                 [&](const auto& entry) { return entry.first == CommandRef; });
  if (kept == m_AsyncOutcomes.end()) return TransactionOutcome{};
  const TransactionOutcome outcome = kept->second;
  m_AsyncOutcomes.erase(kept);
  return outcome;
}

bool CDDCommWrapper::AsyncExecuteCommand(DDCommandRefPtr& CommandRef) {
  CheckDeviceConnection();
  auto transaction = TransactionOf(CommandRef);
  if (!m_Proxy || m_Emulate) {
    AnswerLocally(transaction, false);
    if (transaction && CommandRef && CommandRef->Command()) CommandRef->Command()->Transactions()->Store(transaction);
    EndAsyncInKernel(CommandRef, TransactionOutcome::Local());
    LifeSignal(LifeSignalKind::TransactionEnded, Variant(CommandRef));
    return false;
  }
  const std::string invokeId = CreateGuidString(false);
  auto request = std::make_shared<CCommunicationObject>();
  request->InitializeASync(m_ComponentModel, invokeId, CCommunicationObject::KindTransaction, CommandRef);
  request->ComParent = std::dynamic_pointer_cast<ICommunicationHost>(shared_from_this());
  request->Transaction = transaction;
  SendTransaction(request, m_EmulatorMode == 1);
  return false;
}

CHartDataExchange& CDDCommWrapper::DataExchange() {
  if (!m_DataExchange) {
    m_DataExchange =
        std::make_shared<CHartDataExchange>(std::dynamic_pointer_cast<ICommunicationHost>(shared_from_this()));
  }
  return *m_DataExchange;
}

bool CDDCommWrapper::SendTransaction(const RequestPtr& request, bool UseEmulator) {
  if (UseEmulator) {
    auto record = CreateLoopRecord();
    record->SetCommand(request->number);
    record->SetLongAddr(m_LongAddr);
    record->SetPollingAddr(static_cast<std::int16_t>(m_PolAddr));
    record->SetTag(m_TagName);
    record->SetCallback(m_CallBackInterface);
    record->SetTagData(Variant(request->InvokeID()));
    FillEmulatorRecord(record, *request);
    record->SetRequestData(request->RequestData ? request->RequestData->HexText(0, -1) : std::string());
    record->SetResponseData(request->ResponseData ? request->ResponseData->HexText(0, -1) : std::string());
    m_Emulator = CreateLoopEmulator();
    LifeSignal(LifeSignalKind::TransactionRunning);
    if (m_EmulatorMode == 1) AddInProgress(request);
    m_Emulator->Execute(record);
    return true;
  }
  bool result = false;
  const auto document =
      TryValue([&] { return DataExchange().BuildDataExchangeRequest(*request); }).value_or(std::string());
  LifeSignal(LifeSignalKind::TransactionRunning);
  AddInProgress(request);
  if (!document.empty() && !m_CommRef.empty() && m_Proxy) {
    result = TryValue([&] { return m_Proxy->TransactionRequest(request->InvokeID(), document); }).value_or(false);
  }
  if (!result) OnTransactionResponse(request->InvokeID(), "");
  return result;
}

// ---------------------------------------------------------------------------------------------
// Responses

void CDDCommWrapper::OnTransactionResponse(const std::string& invokeId, const std::string& response) {
  for (const auto& entry : m_Responses) {
    if (entry.first == invokeId) {
      throw ComError(E_INVALIDARG, "CDDCommWrapper", "A response for this InvokeID is already queued: " + invokeId);
    }
  }
  m_Responses.emplace_back(invokeId, invokeId + ":" + response);
  m_Asynchronizer->Signal(Variant(std::int32_t{1}));
}

void CDDCommWrapper::OnSignal(const Variant& value) {
  const bool isQueueSignal = TryValue([&] { return !value.IsString() && CLng(value) == 1; }).value_or(false);
  if (isQueueSignal) {
    if (m_Responses.empty()) return;
    const auto entry = m_Responses.front();
    m_Responses.erase(m_Responses.begin());
    const auto& text = entry.second;
    const auto colon = text.find(':');
    if (colon == std::string::npos || text.substr(0, colon) != entry.first) return;
    ProcessResponses(entry.first, text.substr(colon + 1));
    return;
  }
  const RequestPtr request = TryValue([&] { return FindRequest(CStr(value)); }).value_or(nullptr);
  if (!request) return;
  request->SetFinished(true);
  if (request->TransactionDef) CompleteAsync(request);
}

void CDDCommWrapper::CompleteAsync(const RequestPtr& request) {
  auto reference = request->TransactionDef;
  TryStep([&] {
    if (request->Transaction && reference && reference->Command()) {
      reference->Command()->Transactions()->Store(request->Transaction);
    }
    EndAsyncInKernel(reference, OutcomeOf(*request));
  });
  CommandsInProgressRemove(request->InvokeID());
}

void CDDCommWrapper::ProcessResponses(const std::string& InvokeID, const std::string& response) {
  auto request = FindRequest(InvokeID);
  if (!request) {
    TryStep([&] {
      if (auto gui = Gui()) {
        if (auto tracer = gui->TraceObject()) {
          tracer->TraceText(-1, GetResourceString(23003) + InvokeID + "\r\nResponse: " + response);
        }
      }
    });
    return;
  }
  if (request->TransactionDef) {
    TryStep([&] {
      if (auto transaction = TransactionOf(request->TransactionDef)) request->Transaction = transaction;
    });
  }
  if (request->Transaction) {
    if (!response.empty()) {
      const auto outcome = TryValue([&] { return DataExchange().EvaluateResponse(*request, response); });
      RecordAnswer(*request, outcome.value_or(ReplyOutcome::ResultOnly(kCommNoReply)));
    } else {
      RecordAnswer(*request, ReplyOutcome::ResultOnly(kCommNoReply));
      const auto& reply = request->Transaction->Reply();
      IDDWorkerDBPtr onlineDb;
      TryStep([&] {
        if (auto online = OnlineModel()) onlineDb = online->DDWorkerDB();
      });
      for (std::int32_t position = 3; reply && position <= reply->Count(); ++position) {
        const auto& item = reply->Item(position);
        if (!item || !item->IsVariable() || !item->Variable()) continue;
        const auto& variable = item->Variable();
        variable->SetErrorCode(kCommNoReply);
        variable->SetErrorText(kSendFailedText);
        variable->SetAvailable(true);
        TryStep([&] {
          if (onlineDb) onlineDb->WriteObject(variable->MakeObject());
        });
      }
    }
  }
  if (m_EmulatorMode > 1) {
    SendTransaction(request, true);
    return;
  }
  // Retrying busy and delayed responses here as well departs from the plain asynchronous path,
  // which took the first answer: a write the device was still carrying out was reported failed.
  if (request->TransactionDef && request->Transaction && !response.empty() && SendAsyncAgain(request)) return;
  request->SetFinished(true);
  if (m_LastResult == kCommNoDevice) {
    if (m_AutoRecover) {
      ProcessOnlineState(DTMOnlineStateNoDevice);
    } else {
      DisConnect();
    }
  }
  if (request->TransactionDef) {
    CompleteAsync(request);
  } else if (response.empty()) {
    // A synchronous request whose send failed: its wait has ended, nothing else removes it.
    CommandsInProgressRemove(InvokeID);
  }
}

// ---------------------------------------------------------------------------------------------
// Time-out sweep

bool CDDCommWrapper::KernelAvailable() {
  return TryValue([&] { return m_ComponentModel && m_ComponentModel->DDKernel() != nullptr; }).value_or(false);
}

void CDDCommWrapper::TimeoutSweep() {
  if (m_InTimeoutSweep) return;
  m_InTimeoutSweep = true;
  if (!KernelAvailable()) {
    m_InTimeoutSweep = false;
    return;
  }
  const auto snapshot = m_CommandsInProgress;
  for (const auto& [id, request] : snapshot) {
    if (!request) continue;
    TryStep([&] { request->IsTimeOut(m_SyncTimeout, true, true); });
    if (request->TimedOut) CommandsInProgressRemove(id);
  }
  m_InTimeoutSweep = false;
}

// ---------------------------------------------------------------------------------------------
// Command search and DDL errors

DDCommandPtr CDDCommWrapper::FindCommand(std::int16_t number, const std::string& name) {
  auto kernel = Kernel();
  if (!kernel) return nullptr;
  if (!name.empty()) {
    const auto definition = DDDefinition::Create(name, DDItemKind::Command);
    const auto named = TryValue([&] { return kernel->GetSafeCommand(definition); }).value_or(nullptr);
    if (named) return named;
  }
  auto db = WorkerDB();
  if (!db) return nullptr;
  DDCommandPtr found;
  std::int32_t position = db->FindNextObject(1, DDItemKind::Command);
  while (position != -1) {
    TryStep([&] {
      auto entry = db->Object(Variant(position));
      auto stored = entry ? entry->Command() : nullptr;
      auto command = stored ? kernel->GetSafeCommand(stored->Definition()) : nullptr;
      if (command && command->Number() == number) found = command;
    });
    position = db->FindNextObject(position + 1, DDItemKind::Command);
  }
  return found;
}

void CDDCommWrapper::ReportDDLError(std::int32_t Code, std::int16_t Level, const CollectionPtr& Parameters) {
  std::string text = GetResourceString(Code);
  if (Parameters) {
    TryStep([&] { text = FormatDDStringCompat(text, Parameters); });
  }
  auto gui = Gui();
  std::int32_t displayId = 0;
  std::int32_t answer = 0;
  TryStep([&] {
    if (gui) {
      if (Level < 2) {
        answer = gui->ShowUserMessage(displayId, MessageKind::Error, GetResourceString(11001), text,
                                      GetResourceString(11002), -1, nullptr);
      } else {
        answer = gui->ShowUserMessage(displayId, MessageKind::Error, GetResourceString(11003), text,
                                      GetResourceString(11004), -1, nullptr);
      }
    }
  });
  if (Level >= 2 || answer == UserMessageAnswer::Cancelled) StoreLastResult(kCommFailed);
  TryStep([&] {
    if (gui && displayId > 0) gui->HideUserMessage(displayId);
  });
}

}  // namespace qv
