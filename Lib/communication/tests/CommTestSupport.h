#pragma once
// Test support of the communication classes: a host standing in for the communication wrapper,
// builders of DD variables and transaction items, a component model with a GUI manager and
// database, and a fake communication DTM that answers from the event loop.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Lib/communication/ICommunicationHost.h"
#include "Lib/communication/IFdtCommProxyClient.h"
#include "interfaces/dtm/IFDTCommWrapper.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/testing/CompleteTypes.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDDTMGUI.h"
#include "interfaces/testing/MockDDWorkerDB.h"
#include "interfaces/testing/RecordingDebugTracer.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fdt/IFdtCommunication.h"
#include "platform/fdt/IFdtCommunicationEvents.h"

namespace qv::testing {

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

// The communication wrapper as the transaction object and the document evaluation see it.
class FakeHost : public ICommunicationHost {
public:
  struct DdlError {
    std::int32_t code;
    std::int16_t level;
    std::string name;
  };
  std::vector<DdlError> DdlErrors;
  StatusBytes Status{0, 0, 0};
  std::int32_t Result = 100;
  std::vector<std::int32_t> Results;  // every SetLastResult
  std::vector<std::uint8_t> Data;
  std::string CommRef = "REF-1";
  IDDComponentsPtr Components;

  void ReportDDLError(std::int32_t Code, std::int16_t Level, const CollectionPtr& Parameters) override {
    std::string name;
    if (Parameters && Parameters->Exists("s")) name = CStr(Parameters->Item(Variant("s")));
    DdlErrors.push_back({Code, Level, name});
    if (Level >= 2) SetLastResult(-1);
  }
  StatusBytes LastStatus() override { return Status; }
  void SetLastStatus(const StatusBytes& value) override { Status = value; }
  std::int32_t LastResult() override { return Result; }
  void SetLastResult(std::int32_t value) override {
    Result = value;
    Results.push_back(value);
  }
  void SetLastData(const std::vector<std::uint8_t>& bytes) override { Data = bytes; }
  std::string CommunicationReference() override { return CommRef; }
  IDDComponentsPtr ComponentModel() override { return Components; }
};

// A component model with a GUI manager (language "en", recording tracer) and a database of
// entries kept in a map.
struct TestModel {
  std::shared_ptr<FakeDDComponents> Components = std::make_shared<FakeDDComponents>();
  std::shared_ptr<NiceMock<MockDDDTMGUI>> Gui = std::make_shared<NiceMock<MockDDDTMGUI>>();
  std::shared_ptr<NiceMock<MockDDWorkerDB>> Db = std::make_shared<NiceMock<MockDDWorkerDB>>();
  std::shared_ptr<RecordingDebugTracer> Tracer = std::make_shared<RecordingDebugTracer>();
  std::map<std::string, DDObjectPtr> Entries;
  std::vector<std::string> Messages;  // title|prompt of every user message

  TestModel() {
    Components->Gui = Gui;
    Components->WorkerDB = Db;
    ON_CALL(*Gui, LanguageID()).WillByDefault(Return(std::string("en")));
    ON_CALL(*Gui, TraceObject()).WillByDefault(Return(Tracer));
    ON_CALL(*Gui, ShowUserMessage(_, _, _, _, _, _, _))
        .WillByDefault([this](std::int32_t&, MessageKind::Kind, const std::string& title, const std::string& prompt,
                              const std::string&, std::int32_t, const DDVariablePtr&) {
          Messages.push_back(title + "|" + prompt);
          return UserMessageAnswer::Confirmed;
        });
    ON_CALL(*Db, ReadObject(_)).WillByDefault([this](const DDDefinitionPtr& definition) -> DDObjectPtr {
      auto it = Entries.find(definition->Name());
      return it == Entries.end() ? nullptr : it->second;
    });
  }
  DDVariablePtr AddVariable(const std::string& name, std::int32_t typeCode, std::int32_t size) {
    auto var = std::make_shared<DDVariable>();
    var->SetDefinition(DDDefinition::Create(name, 0));
    var->MutableTypeInfo()->SetTypeCode(typeCode);
    var->MutableTypeInfo()->SetSize(size);
    Entries[name] = DDObject::Create(var);
    return var;
  }
};

inline DDVariablePtr MakeVar(const std::string& name, std::int32_t typeCode, std::int32_t size,
                             Variant value = Variant()) {
  auto var = std::make_shared<DDVariable>();
  var->SetDefinition(DDDefinition::Create(name, 0));
  var->MutableTypeInfo()->SetTypeCode(typeCode);
  var->MutableTypeInfo()->SetSize(size);
  var->SetValue(std::move(value));
  return var;
}

inline DDDataItemPtr VarItem(const DDVariablePtr& var, std::int32_t mask = 0) {
  auto item = std::make_shared<DDDataItem>();
  item->SetKind(1);
  item->SetDefinition(var ? var->Definition() : DDDefinition::Create("missing_variable", 0));
  item->SetVariable(var);
  item->SetMask(mask);
  return item;
}

inline DDDataItemPtr UnboundItem(const std::string& name, std::int32_t mask = 0) {
  auto item = std::make_shared<DDDataItem>();
  item->SetKind(1);
  item->SetDefinition(DDDefinition::Create(name, 0));
  item->SetMask(mask);
  return item;
}

inline DDDataItemPtr ConstItem(std::int32_t value, std::int32_t mask = 0) {
  auto item = std::make_shared<DDDataItem>();
  item->SetKind(0);
  item->SetValue(Variant(value));
  item->SetMask(mask);
  return item;
}

inline DDTransactionPtr MakeTransaction(std::vector<DDDataItemPtr> request, std::vector<DDDataItemPtr> reply,
                                        std::int32_t number = 0) {
  auto transaction = std::make_shared<DDTransaction>();
  transaction->SetNumber(number);
  for (auto& item : request) transaction->Request()->Add(item);
  for (auto& item : reply) transaction->Reply()->Add(item);
  return transaction;
}

inline std::string HexOf(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (auto b : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

// A DataExchangeResponse document.
inline std::string ResponseDoc(const std::string& commandResponse, const std::string& deviceStatus,
                               const std::string& byteArray) {
  std::string doc =
      "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" "
      "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><DataExchangeResponse><Status";
  if (!deviceStatus.empty()) doc += " deviceStatus=\"" + deviceStatus + "\"";
  doc += ">";
  if (!commandResponse.empty()) doc += "<CommandResponse value=\"" + commandResponse + "\"/>";
  doc += "</Status>";
  if (!byteArray.empty()) doc += "<fdt:CommunicationData byteArray=\"" + byteArray + "\"/>";
  doc += "</DataExchangeResponse></FDT>";
  return doc;
}

inline std::string CommErrorDoc(const std::string& attributes) {
  return "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" "
         "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><fdt:CommunicationError " +
         attributes + "/></FDT>";
}

// A communication DTM that answers later from the event loop, as configured per request.
class FakeCommDtm : public IFdtCommunication {
public:
  enum class Behaviour { Answer, Busy, NoAnswer, CommError, Short, Refuse, Abort, Twice };
  struct Request {
    std::string kind;
    std::string invokeId;
    std::string frame;
  };

  explicit FakeCommDtm(EventLoop& loop) : loop_(loop) {}

  std::vector<Request> Requests;
  std::deque<Behaviour> Plan;  // one per request; Answer when empty
  std::string AnswerDoc = ResponseDoc("0", "0", "0A0B");
  std::deque<std::string> AnswerDocs;  // the answers to the next transactions, then AnswerDoc
  std::string ConnectDoc =
      "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" "
      "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><ConnectResponse communicationReference=\"CR-7\" "
      "fdt:tag=\"TT-101\"><ShortAddress shortAddress=\"0\"/></ConnectResponse></FDT>";
  std::shared_ptr<IFdtCommunicationEvents> Callback;

  void Abort(const std::string&) override {}
  bool ConnectRequest(const std::shared_ptr<IFdtCommunicationEvents>& callBack, const std::string& invokeId,
                      const std::string&, const std::string& fieldbusFrame) override {
    Callback = callBack;
    return Handle("connect", invokeId, fieldbusFrame);
  }
  bool DisconnectRequest(const std::string& invokeId, const std::string& fieldbusFrame) override {
    return Handle("disconnect", invokeId, fieldbusFrame);
  }
  bool TransactionRequest(const std::string& invokeId, const std::string& fieldbusFrame) override {
    return Handle("transaction", invokeId, fieldbusFrame);
  }
  std::string GetSupportedProtocols() override { return ""; }
  bool SequenceBegin(const std::string&, const std::string&) override { return false; }
  bool SequenceStart(const std::string&) override { return false; }
  bool SequenceEnd(const std::string&) override { return false; }

private:
  bool Handle(const std::string& kind, const std::string& invokeId, const std::string& frame) {
    Requests.push_back({kind, invokeId, frame});
    Behaviour behaviour = Behaviour::Answer;
    if (!Plan.empty()) {
      behaviour = Plan.front();
      Plan.pop_front();
    }
    if (behaviour == Behaviour::Refuse) return false;
    if (behaviour == Behaviour::NoAnswer) return true;
    std::string doc = kind == "connect" ? ConnectDoc : kind == "disconnect" ? std::string("<ok/>") : AnswerDoc;
    if (kind == "transaction" && !AnswerDocs.empty()) {
      doc = AnswerDocs.front();
      AnswerDocs.pop_front();
    }
    if (behaviour == Behaviour::Busy) doc = ResponseDoc("32", "0", "");
    if (behaviour == Behaviour::CommError) doc = CommErrorDoc("communicationError=\"No response\"");
    if (behaviour == Behaviour::Short) doc = ResponseDoc("0", "0", "");
    auto callback = Callback;
    const int times = behaviour == Behaviour::Twice ? 2 : 1;
    for (int i = 0; i < times; ++i) {
      loop_.Post([callback, kind, invokeId, doc, behaviour] {
        if (!callback) return;
        if (behaviour == Behaviour::Abort) {
          callback->OnAbort("REF");
        } else if (kind == "connect") {
          callback->OnConnectResponse(invokeId, doc);
        } else if (kind == "disconnect") {
          callback->OnDisconnectResponse(invokeId, doc);
        } else {
          callback->OnTransactionResponse(invokeId, doc);
        }
      });
    }
    return true;
  }
  EventLoop& loop_;
};

// The proxy's event sink: records the responses; can mark invoke identifiers synchronous and
// offers an online model through a model provider.
class RecordingSink : public IFdtCommunicationEvents,
                      public IFdtCommProxyClient,
                      public IFDTCommWrapper,
                      public IFdtModelProvider {
public:
  std::vector<std::string> Events;  // "kind|invokeId|response"
  std::vector<std::string> Synchronous;
  IDDComponentsPtr Online;
  std::shared_ptr<IFdtCommunicationEvents> Sink;

  void OnAbort(const std::string& reference) override { Events.push_back("abort|" + reference); }
  void OnConnectResponse(const std::string& id, const std::string& r) override { Events.push_back("connect|" + id + "|" + r); }
  void OnDisconnectResponse(const std::string& id, const std::string& r) override {
    Events.push_back("disconnect|" + id + "|" + r);
  }
  void OnTransactionResponse(const std::string& id, const std::string& r) override {
    Events.push_back("transaction|" + id + "|" + r);
  }
  bool IsSynchronousTransaction(const std::string& id) override {
    return std::find(Synchronous.begin(), Synchronous.end(), id) != Synchronous.end();
  }
  void SetCommEventSink(const std::shared_ptr<IFdtCommunicationEvents>& sink) override { Sink = sink; }
  std::shared_ptr<IFdtCommunicationEvents> ProviderCommEvents() override { return nullptr; }

  std::string CommunicationMenu() override { return ""; }
  void SetCommunicationMenu(const std::string&) override {}
  IFdtCommunicationPtr FDTCommunication() override { return nullptr; }
  void SetFDTCommunication(const IFdtCommunicationPtr&) override {}
  IFdtContainerPtr FDTContainer() override { return nullptr; }
  void SetFDTContainer(const IFdtContainerPtr&) override {}
  IFdtModelProviderPtr FDTModelProvider() override {
    return Online ? std::dynamic_pointer_cast<IFdtModelProvider>(SelfPtr.lock()) : nullptr;
  }
  void SetFDTModelProvider(const IFdtModelProviderPtr&) override {}
  bool Connect() override { return false; }
  bool IsConnecting() override { return false; }
  bool CheckConnection() override { return false; }
  bool DisConnect() override { return false; }

  std::string systemTag() override { return "DTM"; }
  IFdtContainerPtr ParentContainer() override { return nullptr; }
  IFdtCommunicationPtr ParentComm() override { return nullptr; }
  std::string SchemaPath() override { return ""; }
  bool PrivateDialogsEnabled() override { return false; }
  std::string LocalVersion() override { return ""; }
  IDDComponentsPtr OnlineComponentsObject() override { return Online; }
  IDDComponentsPtr OfflineComponentsObject() override { return nullptr; }
  IKernelInformationPtr InformationObject() override { return nullptr; }
  ISDKManagerPtr SdkManager() override { return nullptr; }

  std::weak_ptr<RecordingSink> SelfPtr;
  static std::shared_ptr<RecordingSink> Create() {
    auto sink = std::make_shared<RecordingSink>();
    sink->SelfPtr = sink;
    return sink;
  }
};

}  // namespace qv::testing
