// The frame's communication channel: SetCommunication with the bus-category check,
// PrepareToReleaseCommunication and ReleaseCommunication; the communication DTM's events passed on
// to the proxy; the online state of a model and the queued connect.

#include <algorithm>
#include <cctype>

#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/businessobject/DataSetCleanScope.h"
#include "Lib/common/BusCategory.h"
#include "Lib/common/modEventDispatcher.h"
#include "Lib/communication/CDDCommWrapper.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/database/IDDWorkerDBInternal.h"
#include "Lib/documents/clsXml.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dtm/IFDTCommWrapper.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtCommunication.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"

namespace qv {

namespace {
DDDefinitionPtr Variable(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::shared_ptr<IFDTCommWrapper> FdtWrapper(const IDDComponentsPtr& model) {
  return model ? std::dynamic_pointer_cast<IFDTCommWrapper>(model->HARTComm()) : nullptr;
}

// The enumeration text of the variable's value: the protocol identifier of a bus category.
std::string ValueDescription(const DDVariable& variable) {
  const auto& typeInfo = variable.TypeInfo();
  if (!typeInfo || !typeInfo->EnumValues()) return {};
  const std::int32_t value = variable.Value().ToLong();
  for (const auto& entry : typeInfo->EnumValues()->Items()) {
    if (entry && entry->Value() == value) return entry->Description();
  }
  return {};
}
}  // namespace

bool clsFDT12BusinessObject::CompareBusCategory(const std::string& protocols, const std::string& busCategory) {
  clsXml reader;
  reader.SetSchemaPath(schemaPath_);
  if (!TryStep([&] { reader.SetXmlStream(protocols); })) return false;
  const auto lists = reader.FindElements("fdt:BusCategories");
  auto categories = lists ? std::dynamic_pointer_cast<XmlElement>(lists->item(0)) : nullptr;
  if (!categories) return false;
  const std::string wanted = Upper(busCategory);
  bool matched = false;
  for (auto node = categories->firstChild(); node; node = node->nextSibling()) {
    auto element = std::dynamic_pointer_cast<XmlElement>(node);
    if (!element) continue;
    const std::string category = Upper(element->getAttribute("busCategory").value_or(""));
    if (!element->hasChildNodes()) {
      matched = matched || category == wanted;
      continue;
    }
    bool supported = false;
    for (auto child = element->firstChild(); child; child = child->nextSibling()) {
      auto type = std::dynamic_pointer_cast<XmlElement>(child);
      if (type && Lower(type->getAttribute("communicationType").value_or("")) == "supported") supported = true;
    }
    matched = matched || (supported && category == wanted);
  }
  return matched;
}

bool clsFDT12BusinessObject::SetCommunication(const std::shared_ptr<IFdtCommunication>& communication) {
  const std::string busCategory = Upper(GetBusCategoryId(offlineModel_));
  std::string protocols;
  if (communication) protocols = TryValue([&] { return communication->GetSupportedProtocols(); }).value_or("");
  if (!Trim(protocols).empty() && !CompareBusCategory(protocols, busCategory)) {
    if (auto events = FrameEvents()) events->OnErrorMessage(systemTag_, "Communication DTM and DTM have different BusCategory");
    TraceFdtCall("SetCommunication() = False");
    return false;
  }
  if (!communication || dtmState_ != DtmState::Configured) return false;
  dtmState_ = DtmState::CommunicationSet;
  const auto online = OnlineComponents();

  if (auto entry = TryValue([&] {
                     return offlineModel_->DDWorkerDB()->ReadObject(Variable(LibraryItem::BusCategory));
                   }).value_or(nullptr)) {
    bool different = false;
    TryStep([&] {
      auto onlineEntry = online->DDWorkerDB()->ReadObject(Variable(LibraryItem::BusCategory));
      different = entry->Variable() && onlineEntry && onlineEntry->Variable() &&
                  entry->Variable()->Value().ToLong() != onlineEntry->Variable()->Value().ToLong();
    });
    online->DDWorkerDB()->WriteObject(entry);
    if (different) {
      if (auto database = InternalServicesOf(online->DDWorkerDB())) {
        TryStep([&] {
          auto variable = offlineModel_->DDKernel()->GetVariable(Variable(LibraryItem::BusCategory));
          if (variable) database->ApplyIniDefaults(online->KernelInformation(), ValueDescription(*variable));
        });
      }
    }
  }
  parentComm_ = communication;
  if (auto gui = online->DDGUI()) gui->StopCurrentEditing();
  if (auto wrapper = FdtWrapper(online)) {
    wrapper->SetFDTCommunication(parentComm_);
    wrapper->SetFDTContainer(parentContainer_);
  }
  jobHandler_->StartJob("CONNECT", JobKind::Connect);
  TraceFdtCall("SetCommunication() = True");
  return true;
}

bool clsFDT12BusinessObject::PrepareToReleaseCommunication() {
  if (dtmState_ != DtmState::GoingOffline && !DtmState::TakesOnlineRequests(dtmState_)) return false;
  if (GetMessageLoopLevel() >= 1) return false;
  if (onlineModel_) {
    if (auto gui = onlineModel_->DDGUI()) gui->StopCurrentEditing();
    if (auto wrapper = std::dynamic_pointer_cast<CDDCommWrapper>(onlineModel_->HARTComm())) {
      wrapper->SetSuppressReconnect(true);
    }
  }
  jobHandler_->StartJob("PrepareToReleaseCommunication", JobKind::PrepareToReleaseCommunication);
  TraceFdtCall("PrepareToReleaseCommunication() = True");
  return true;
}

bool clsFDT12BusinessObject::ReleaseCommunication() {
  if (dtmState_ != DtmState::CommunicationSet) return false;
  dtmState_ = DtmState::Configured;
  parentComm_.reset();
  if (auto wrapper = FdtWrapper(onlineModel_)) {
    TryStep([&] { wrapper->SetFDTCommunication(nullptr); });
    TryStep([&] { wrapper->SetFDTContainer(nullptr); });
  }
  if (auto events = FrameEvents()) events->OnFunctionChanged(systemTag_);
  TraceFdtCall("ReleaseCommunication() = True");
  return true;
}

void clsFDT12BusinessObject::OnAbort(const std::string& communicationReference) {
  if (auto sink = commEventSink_) sink->OnAbort(communicationReference);
}
void clsFDT12BusinessObject::OnConnectResponse(const std::string& invokeId, const std::string& response) {
  if (auto sink = commEventSink_) sink->OnConnectResponse(invokeId, response);
}
void clsFDT12BusinessObject::SetDtmState(std::int32_t State) {
  const bool changed = State != dtmState_;
  dtmState_ = State;
  if (changed && jobHandler_) jobHandler_->SignalPump();
}

void clsFDT12BusinessObject::OnDisconnectResponse(const std::string& invokeId, const std::string& response) {
  if (auto sink = commEventSink_) sink->OnDisconnectResponse(invokeId, response);
}
void clsFDT12BusinessObject::OnTransactionResponse(const std::string& invokeId, const std::string& response) {
  if (auto sink = commEventSink_) sink->OnTransactionResponse(invokeId, response);
}

void clsFDT12BusinessObject::SetModelOnlineState(const IDDComponentsPtr& model, std::int32_t state) {
  const auto target = model ? model : OfflineComponents();
  const DataSetCleanScope clean(target);
  target->DDWorkerDB()->WriteValue(Variable(LibraryItem::DTMOnlineState), Variant(state));
}

std::int32_t clsFDT12BusinessObject::GetModelOnlineState(const IDDComponentsPtr& model) {
  const auto target = model ? model : OfflineComponents();
  auto variable = target->DDKernel()->ReadVariable(Variable(LibraryItem::DTMOnlineState));
  return variable ? variable->Value().ToLong() : 0;
}

void clsFDT12BusinessObject::RequeueConnect() {
  const auto online = OnlineComponents();
  const auto wrapper = online->HARTComm();
  if (jobHandler_->HasConnectJob() || dtmState_ != DtmState::CommunicationSet || !wrapper || !wrapper->Emulate()) return;
  if (GetModelOnlineState(online) == DTMOnlineStateNotConnected) jobHandler_->StartJob("CONNECT", JobKind::Connect);
}

}  // namespace qv
