// CDDCommWrapper: the loop emulator's record, its completion and the application of its answer.

#include <optional>
#include <random>

#include "Lib/communication/CCommunicationObject.h"
#include "Lib/communication/CDDCommWrapper.h"
#include "Lib/communication/CHartDataExchange.h"
#include "Lib/communication/ReplyOutcome.h"
#include "Lib/communication/CommunicationText.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/automation/Conversions.h"
#include "platform/bytebuffer/ByteBuffer.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/UiAsyncPump.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/loopsim/LoopSimulator.h"
#include "platform/hart/HartCodes.h"

namespace qv {

namespace {

double RandomUnit() {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

void AddEntries(const NameValueListPtr& list, const DDDataItemListPtr& items) {
  if (!list || !items) return;
  for (const auto& item : items->Items()) {
    if (!item || !item->IsVariable() || !item->Variable()) continue;
    TryStep([&] {
      list->Add(item->Variable()->Value(), item->Definition() ? item->Definition()->Name() : std::string(), 0, 0);
    });
  }
}

// An item's value as a number, 0 when it has none.
std::int32_t ItemNumber(const DDDataItemPtr& item) {
  return TryValue([&]() -> std::int32_t {
           if (!item) return 0;
           if (item->IsVariable()) return item->Variable() ? CLng(item->Variable()->Value()) : 0;
           return CLng(item->Value());
         })
      .value_or(0);
}

// A values answer: each reply variable it names takes its value.
void TakeAnsweredValues(const NameValueListPtr& info, const DDDataItemListPtr& reply) {
  for (const auto& entry : info->Entries()) {
    for (const auto& item : reply->Items()) {
      if (!item || !item->IsVariable() || !item->Definition() || item->Definition()->Name() != entry.Name) continue;
      const auto& variable = item->Variable();
      if (variable && variable->CanWrite() && !ValueEquals(variable->Value(), entry.Value)) {
        variable->SetValue(entry.Value);
        variable->SetAvailable(true);
      }
      break;
    }
  }
}

}  // namespace

void CDDCommWrapper::SimulateDynamicValue(const DDVariablePtr& variable) {
  const auto& type = variable->TypeInfo();
  const std::int32_t code = type ? type->TypeCode() : -1;
  switch (code) {
    case DDTypeCode::Float:
    case DDTypeCode::Double:
    case DDTypeCode::Integer:
    case DDTypeCode::Unsigned:
    case DDTypeCode::TimeValue: {
      std::string unit = SelectCommunicationLanguage(variable->UnitText(), m_ComponentModel);
      if (unit.empty()) unit = SelectCommunicationLanguage(variable->ConstantUnit(), m_ComponentModel);
      const double r = RandomUnit();
      const double next = TryValue([&] {
                            const double v = CDbl(variable->Value());
                            if (unit.find('%') == std::string::npos && unit.find("mA") != std::string::npos) {
                              return v + 0.2 * (24.0 - v) + (r - 0.5) * 4.0;
                            }
                            return v + 0.2 * (100.0 - v) + (r - 0.5) * 10.0;
                          }).value_or(0.0);
      variable->SetValue(Variant(next));
      break;
    }
    case DDTypeCode::BitEnumerated: {
      if (variable->Definition() && variable->Definition()->Name() == ReplyStatusItem::DeviceStatus) return;
      // Rounds half to even: exactly one half gives 0.
      std::int64_t k = static_cast<std::int64_t>(std::nearbyint(RandomUnit()));
      for (std::int32_t i = 0; i < (type ? type->Size() : 0); ++i) {
        if (k * 256 > INT32_MAX) break;
        k *= 256;
      }
      variable->SetValue(Variant(static_cast<std::int32_t>(k)));
      break;
    }
    default:
      return;
  }
}

void CDDCommWrapper::FillEmulatorRecord(const CommunicationDataPtr& record, CCommunicationObject& request) {
  const auto& transaction = request.Transaction;
  if (m_EmulatorMode == 1 && transaction && transaction->Reply()) {
    for (const auto& item : transaction->Reply()->Items()) {
      if (!item || !item->IsVariable() || !item->Variable() || !item->Variable()->IsDynamic()) continue;
      SimulateDynamicValue(item->Variable());
    }
    for (const auto& item : transaction->Reply()->Items()) {
      if (!item || !item->IsVariable() || !item->Variable() || !item->Variable()->IsDynamic()) continue;
      const auto& variable = item->Variable();
      if (!variable->CheckValue(false)) variable->SetValue(variable->FallbackValue());
    }
  }
  auto requestInfo = CreateLoopNameValueList();
  if (transaction) AddEntries(requestInfo, transaction->Request());
  record->SetRequestInfo(requestInfo);
  request.PackRequest();
  auto responseInfo = CreateLoopNameValueList();
  if (transaction) AddEntries(responseInfo, transaction->Reply());
  record->SetResponseInfo(responseInfo);
  request.PackReply();
}

void CDDCommWrapper::OnEmulatorFinished(const CommunicationDataPtr& CommObject) {
  if (!CommObject) return;
  const auto tag = TryValue([&] { return CStr(CommObject->TagData()); });
  if (!tag) return;
  const std::string& invokeId = *tag;
  auto request = FindRequest(invokeId);
  if (!request) return;
  ApplyEmulatorResponse(CommObject, *request);
  m_Asynchronizer->Signal(Variant(invokeId));
}

void CDDCommWrapper::ApplyEmulatorResponse(const CommunicationDataPtr& record, CCommunicationObject& request) {
  const auto& transaction = request.Transaction;
  const auto reply = transaction ? transaction->Reply() : nullptr;
  std::int32_t a = 0;
  std::int32_t b = 0;
  // A values answer succeeds once its values are taken; a bytes answer is judged by its bytes.
  std::int32_t result = kCommSuccess;
  if (record->ResponseType() == 1) {
    if (auto info = record->ResponseInfo(); info && reply) TakeAnsweredValues(info, reply);
    if (reply && reply->Count() >= 1) a = ItemNumber(reply->Item(1));
    if (reply && reply->Count() >= 2) b = ItemNumber(reply->Item(2));
  } else {
    auto buffer = std::make_shared<ByteBuffer>();
    TryStep([&] { buffer->SetHexText(0, -1, record->ResponseData()); });
    if (buffer->Length() >= 2) {
      a = buffer->Content()[0];
      b = buffer->Content()[1];
    }
    request.ResponseData = buffer;
    // Read as a device's reply is: one that answers another request stores nothing and fails as
    // unanswered; one short of its items fails whatever its response code.
    const auto decoded = request.DecodeReply(buffer->Content());
    if (decoded.differingEcho) {
      result = kCommNoReply;
    } else if (!request.StoreReply(decoded)) {
      result = kCommFailed;
    }
    if (auto info = record->RequestInfo(); info && info->Count() >= 1 && reply) {
      for (const auto& item : reply->Items()) {
        if (item && item->IsVariable() && item->Variable()) item->Variable()->SetToBeWritten(false);
      }
    }
  }
  const StatusBytes status = SplitReplyStatus(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b));
  // The request keeps the answer as its own, as a device's reply is kept.
  RecordAnswer(request, ReplyOutcome{result, status, std::nullopt});
  const auto setItem = [this](const DDDataItemPtr& item, std::int32_t value) {
    TryStep([&] {
      if (!item) return;
      if (item->IsVariable()) {
        if (!item->Variable()) {
          if (auto kernel = Kernel()) item->SetVariable(kernel->GetVariable(item->Definition()));
        }
        if (item->Variable()) item->Variable()->SetValue(Variant(value));
      } else {
        item->SetValue(Variant(value));
      }
    });
  };
  if (reply && reply->Count() >= 1) setItem(reply->Item(1), a);
  if (reply && reply->Count() >= 2) setItem(reply->Item(2), b);
}

}  // namespace qv
