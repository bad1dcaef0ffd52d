#include "Lib/communication/CCommunicationObject.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <optional>

#include "Lib/common/API32Helpers.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/communication/CommunicationText.h"
#include "Lib/communication/ICommunicationHost.h"
#include "Lib/communication/ResponseMonitor.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/OleDate.h"
#include "platform/bytebuffer/ByteBuffer.h"
#include "platform/com/errors/ComError.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/StoredValueMisfit.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {
namespace {

// HART's not-a-number patterns of a single and of a double.
constexpr std::uint8_t kFloatNaN[4] = {0x7F, 0xA0, 0x00, 0x00};
constexpr std::uint8_t kDoubleNaN[8] = {0x7F, 0xF4, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

double LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return MakeOleDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                     parts.tm_sec);
}

// Bytes from the least significant one up to the highest byte of the group mask with a set bit.
int GroupWidth(std::uint32_t g) {
  int width = 1;
  while (width < 4 && (g >> (8 * width)) != 0) ++width;
  return width;
}

bool GroupComplete(std::uint32_t g, int width) {
  const std::uint32_t full = width >= 4 ? 0xFFFFFFFFu : ((1u << (8 * width)) - 1u);
  return (g & full) == full;
}

// Bytes a packed-ASCII text of that many characters takes.
std::int32_t PackedBytes(std::int32_t characters) { return (characters * 6 + 7) / 8; }

std::int32_t ValueAsLong(const Variant& value) { return TryValue([&] { return CLng(value); }).value_or(0); }

Variant IntegerVariant(std::int64_t value) {
  if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
    return Variant(static_cast<std::int32_t>(value));
  }
  return Variant(value);
}

void StoreValue(const DDVariablePtr& var, Variant value) {
  var->SetErrorText("");
  var->SetValue(std::move(value));
  var->SetAvailable(true);
}

std::string ItemName(const DDDataItemPtr& item) {
  return item && item->Definition() ? item->Definition()->Name() : std::string();
}

struct ShortReply {};

// The text of a variable of size characters; one longer (but for blanks, the device's padding) is
// an overflow, never sent cut short.
std::string FittingText(const Variant& value, std::int32_t size) {
  std::string text = CStr(value);
  if (size >= 0 && text.size() > static_cast<std::size_t>(size) &&
      text.find_first_not_of(' ', static_cast<std::size_t>(size)) != std::string::npos) {
    throw ComError(VbError(VbErrorCode::Overflow), "CCommunicationObject",
                   VbErrorDescription(static_cast<int>(VbErrorCode::Overflow)) + ": a text of " +
                       std::to_string(text.size()) + " characters does not fit " + std::to_string(size));
  }
  return text;
}

// Packs a variable's value at p by its type and moves p behind it; false for a type that cannot be
// sent.
bool PackValue(const DDVariable& var, ByteBuffer& local, std::int32_t& p) {
  const Variant& value = var.Value();
  const std::int32_t size = var.TypeInfo()->Size();
  // A value its type cannot hold is never packed converted: a Null, a Boolean as -1, 300 as 44.
  if (const std::string misfit = PackedValueMisfit(var, value);
      !misfit.empty() && var.TypeInfo()->TypeCode() != DDTypeCode::Unknown) {
    throw ComError(VbError(VbErrorCode::TypeMismatch), "CCommunicationObject", misfit);
  }
  switch (var.TypeInfo()->TypeCode()) {
    case DDTypeCode::Float:
      if (IsNaNOrInf(value)) {
        for (int i = 0; i < 4; ++i) local.SetUnsignedValue(p + i, 1, kFloatNaN[i]);
      } else {
        local.SetSingleValue(p, CSng(value));
      }
      p += 4;
      return true;
    case DDTypeCode::Double:
      if (IsNaNOrInf(value)) {
        for (int i = 0; i < 8; ++i) local.SetUnsignedValue(p + i, 1, kDoubleNaN[i]);
      } else {
        local.SetDoubleValue(p, CDbl(value));
      }
      p += 8;
      return true;
    case DDTypeCode::Integer:
      local.SetSignedValue(p, size, CLngLng(value));
      p += size;
      return true;
    case DDTypeCode::Unsigned:
    case DDTypeCode::Enumerated:
    case DDTypeCode::BitEnumerated:
    case DDTypeCode::Index:
      local.SetUnsignedValue(p, size, static_cast<std::uint64_t>(CLngLng(value)));
      p += size;
      return true;
    case DDTypeCode::Ascii:
    case DDTypeCode::Password:
      local.SetAsciiText(p, size, FittingText(value, size));
      p += size;
      return true;
    case DDTypeCode::PackedAscii:
      local.SetPackedAsciiText(p, size, FittingText(value, size));
      p += PackedBytes(size);
      return true;
    case DDTypeCode::Date:
      local.SetSignedValue(p, 3, CLng(value));
      p += 3;
      return true;
    case DDTypeCode::TimeValue:
      local.SetUnsignedValue(p, 4, static_cast<std::uint64_t>(CLngLng(value)));
      p += 4;
      return true;
    default:
      return false;
  }
}

// Reads a variable's value at p by its type and moves p behind it; nothing for a type that cannot
// be read. A packed text whose last byte is missing is a short reply.
std::optional<Variant> ReadValue(DDVariable& var, const ByteBuffer& local, std::int32_t& p) {
  const std::int32_t size = var.TypeInfo()->Size();
  Variant value;
  switch (var.TypeInfo()->TypeCode()) {
    case DDTypeCode::Float:
      value = Variant(local.SingleValue(p));
      p += 4;
      break;
    case DDTypeCode::Double:
      value = Variant(local.DoubleValue(p));
      p += 8;
      break;
    case DDTypeCode::Integer:
      value = IntegerVariant(local.SignedValue(p, size));
      p += size;
      break;
    case DDTypeCode::Unsigned:
    case DDTypeCode::Enumerated:
    case DDTypeCode::BitEnumerated:
    case DDTypeCode::Index:
      value = IntegerVariant(static_cast<std::int64_t>(local.UnsignedValue(p, size)));
      p += size;
      break;
    case DDTypeCode::Ascii:
    case DDTypeCode::Password:
      value = Variant(local.AsciiText(p, size));
      p += size;
      break;
    case DDTypeCode::PackedAscii:
      // The whole field must be there, also its last, partly used byte.
      if (local.Length() < p + PackedBytes(size)) throw ShortReply{};
      value = Variant(local.PackedAsciiText(p, size));
      p += PackedBytes(size);
      break;
    case DDTypeCode::Date:
      value = Variant(static_cast<std::int32_t>(local.SignedValue(p, 3)));
      p += 3;
      if (!var.CheckValue(value, true)) value = Variant(static_cast<std::int32_t>(65792));
      break;
    case DDTypeCode::TimeValue:
      value = Variant(static_cast<std::int32_t>(local.SignedValue(p, 4)));
      p += 4;
      break;
    default:
      return std::nullopt;
  }
  return value;
}

}  // namespace

// The position in the data bytes with the bit group being filled: masked items share bytes until
// their masks fill the group's width.
struct CCommunicationObject::ByteCursor {
  std::int32_t p = 0;
  std::uint32_t g = 0;
  int w = 0;

  bool InGroup() const { return g != 0; }
  // A masked item joins the group.
  void Join(std::uint32_t mask) {
    g |= mask;
    if (w == 0) w = GroupWidth(g);
  }
  void EndIfComplete() {
    if (GroupComplete(g, w)) End();
  }
  void End() {
    p += w;
    g = 0;
    w = 0;
  }
};

CCommunicationObject::CCommunicationObject()
    : RequestData(std::make_shared<ByteBuffer>()), ResponseData(std::make_shared<ByteBuffer>()) {}

CCommunicationObject::~CCommunicationObject() {
  TryStep([&] {
    if (components && TransactionDef) {
      if (auto gui = components->DDGUI()) {
        Variant reference(TransactionDef);
        gui->LifeSignal(LifeSignalKind::TransactionEnded, reference);
      }
    }
  });
  TryStep([&] {
    LockObject.reset();
  });
  TryStep([&] {
    if (auto monitor = InstalledResponseMonitor(); monitor && monitor->WindowOpen()) monitor->DeleteEntry(m_InvokeID);
  });
  components.reset();
}

void CCommunicationObject::InitializeSync(const IDDComponentsPtr& Components, const std::string& InvokeId,
                                          std::int32_t RequestKind, std::int16_t Number,
                                          const DDTransactionPtr& Trans) {
  RequestData = std::make_shared<ByteBuffer>();
  ResponseData = std::make_shared<ByteBuffer>();
  m_Finished = false;
  m_IsAsync = false;
  m_InvokeID = InvokeId;
  number = Number;
  Kind = RequestKind;
  components = Components;
  Transaction = Trans;
  TimeStamp = EventLoop::Current().TickCount();
  TimerStarted = true;
  StartTime = LocalNow();
}

void CCommunicationObject::InitializeASync(const IDDComponentsPtr& Components, const std::string& InvokeId,
                                           std::int32_t RequestKind, const DDCommandRefPtr& TransDef) {
  InitializeSync(Components, InvokeId, RequestKind,
                 static_cast<std::int16_t>(TransDef && TransDef->Command() ? TransDef->Command()->Number() : 0),
                 nullptr);
  m_IsAsync = true;
  TransactionDef = TransDef;
}

std::string CCommunicationObject::KindText() const {
  if (Kind == KindTransaction) return TransactionDef ? "ASyncTrans" : "SyncTrans";
  return Kind == KindConnect ? "Connect" : "Disconnect";
}

bool CCommunicationObject::IsTimeOut(std::int32_t TimeOutMS, bool /*bTest*/, bool /*Verbatime*/) {
  // A request its reply finished never times out, however long its caller takes to come back for
  // it (a synchronous one stays in progress until then).
  if (!TimerStarted || TimedOut || Finished()) return TimedOut;
  // The tick difference is taken modulo 2^32, so a counter that wrapped keeps counting.
  const std::uint32_t elapsed = EventLoop::Current().TickCount() - TimeStamp;
  const bool expired = TimeOutMS < 0 || elapsed > static_cast<std::uint32_t>(TimeOutMS);
  const IResponseMonitorPtr monitor = TryValue([&]() -> IResponseMonitorPtr {
                                        auto installed = InstalledResponseMonitor();
                                        if (installed && !expired && !installed->WindowOpen()) return nullptr;
                                        return installed;
                                      }).value_or(nullptr);
  bool timedOut = false;
  if (monitor) {
    timedOut = !TryValue([&] { return monitor->CheckEntry(m_InvokeID, KindText(), StartTime); }).value_or(false);
  } else {
    timedOut = expired;
  }
  if (timedOut) SetTimeOut(true);
  return timedOut;
}

void CCommunicationObject::SetTimeOut(bool Verbatime) {
  TimedOut = true;
  m_Finished = true;
  if (!Verbatime || !components) return;
  std::string text;
  if (Kind == KindConnect) {
    text = "ConnectRequest " + m_InvokeID + " timed out!";
  } else if (Kind != KindTransaction) {
    text = "DisconnectRequest " + m_InvokeID + " timed out!";
  } else if (Transaction || TransactionDef) {
    const std::int32_t trans = Transaction ? Transaction->Number() : TransactionDef->Transaction();
    text = "Transaction " + m_InvokeID + ":C" + std::to_string(number) + "T" + std::to_string(trans) + " timed out!";
  } else {
    return;
  }
  ReportTimeOut(text);
}

void CCommunicationObject::ReportTimeOut(const std::string& text) const {
  TryStep([&] {
    auto gui = components ? components->DDGUI() : nullptr;
    if (!gui) return;
    TryStep([&] {
      std::int32_t displayId = 0;
      gui->ShowUserMessage(displayId, MessageKind::Error, "Communication Warning", text, "", -1, nullptr);
    });
    if (auto tracer = gui->TraceObject()) tracer->TraceText(-100, text);
  });
}

void CCommunicationObject::ReportDDLError(std::int32_t code, std::int16_t level, const std::string& name) const {
  auto host = ComParent.lock();
  if (!host) return;
  TryStep([&] {
    auto parameters = std::make_shared<Collection>();
    parameters->Add(Variant(name), Variant("s"));
    host->ReportDDLError(code, level, parameters);
  });
}

bool CCommunicationObject::PackRequest() {
  if (!RequestData) RequestData = std::make_shared<ByteBuffer>();
  RequestConstants.clear();
  if (!Transaction) return true;
  if (PackItems(Transaction->Request(), *RequestData, RequestConstants) == PackResult::Done) return true;
  RequestData->SetLength(0);
  RequestConstants.clear();
  return false;
}

bool CCommunicationObject::PackReply() {
  if (!ResponseData) ResponseData = std::make_shared<ByteBuffer>();
  ResponseData->SetLength(0);
  if (!Transaction) return true;
  std::vector<std::int32_t> constants;
  if (PackItems(Transaction->Reply(), *ResponseData, constants) == PackResult::Done) return true;
  ResponseData->SetLength(0);
  return false;
}

void CCommunicationObject::RepeatRequestOf(const CCommunicationObject& earlier) {
  RequestData = std::make_shared<ByteBuffer>(earlier.RequestData ? earlier.RequestData->Content() : ByteBuffer::Bytes{});
  RequestConstants = earlier.RequestConstants;
  RequestRepeated = true;
}

CCommunicationObject::PackResult CCommunicationObject::PackItems(const DDDataItemListPtr& items, ByteBuffer& target,
                                                                 std::vector<std::int32_t>& constants) {
  ByteBuffer local;
  ByteCursor cursor;
  const auto result = TryValue([&] {
    if (number > 255) {
      local.SetSignedValue(0, 2, number);
      cursor.p = 2;
    }
    if (!items) return PackResult::Done;
    for (const auto& item : *items) {
      if (!item) continue;
      const auto mask = static_cast<std::uint32_t>(item->Mask());
      if (mask == 0 && cursor.InGroup()) {
        ReportDDLError(1010, 1, "");
        cursor.End();
      }
      if (mask != 0) {
        if (!PackMaskedItem(item, mask, local, cursor)) return PackResult::Failed;
      } else if (!item->IsVariable()) {
        local.SetUnsignedValue(cursor.p, 1, static_cast<std::uint64_t>(static_cast<std::uint8_t>(CLng(item->Value()))));
        constants.push_back(cursor.p);
        cursor.p += 1;
      } else if (const ItemPacked packed = PackVariableItem(item, local, cursor.p); packed != ItemPacked::Next) {
        return packed == ItemPacked::Stop ? PackResult::Done : PackResult::Failed;
      }
    }
    return PackResult::Done;
  });
  if (result != PackResult::Done) return PackResult::Failed;
  target.SetContent(local.Content());
  return PackResult::Done;
}

bool CCommunicationObject::PackMaskedItem(const DDDataItemPtr& item, std::uint32_t mask, ByteBuffer& local,
                                          ByteCursor& cursor) const {
  std::int32_t value = 0;
  if (item->IsVariable()) {
    if (!item->Variable()) {
      ReportDDLError(1000, 2, ItemName(item));
      return false;
    }
    value = CLng(item->Variable()->Value());
  } else {
    value = CLng(item->Value());
  }
  cursor.Join(mask);
  local.SetMaskedValue(cursor.p, cursor.w, mask, static_cast<std::uint32_t>(value));
  cursor.EndIfComplete();
  return true;
}

CCommunicationObject::ItemPacked CCommunicationObject::PackVariableItem(const DDDataItemPtr& item, ByteBuffer& local,
                                                                        std::int32_t& p) const {
  DDVariablePtr var = item->Variable();
  if (!var) {
    ReportDDLError(1000, 2, ItemName(item));
    return ItemPacked::Failed;
  }
  // A variable in recursion sends the value the database holds.
  const bool inRecursion = var->InRecursion();
  if (inRecursion && components) {
    if (auto db = components->DDWorkerDB()) {
      if (auto entry = db->ReadObject(item->Definition() ? item->Definition() : var->Definition())) {
        if (auto held = entry->MakeVariable()) var = held;
      }
    }
  }
  if (PackValue(*var, local, p)) return ItemPacked::Next;
  if (inRecursion) return ItemPacked::Stop;
  ReportDDLError(1011, 2, var->Definition() ? var->Definition()->Name() : ItemName(item));
  return ItemPacked::Failed;
}

void CCommunicationObject::MarkMissingBytes(const DDDataItemListPtr& items, std::int32_t from) const {
  const std::string text = CommunicationText(1012, components);
  for (std::int32_t k = from; k <= items->Count(); ++k) {
    const auto& item = items->Item(k);
    if (!item || !item->IsVariable()) continue;
    const auto& var = item->Variable();
    if (!var || var->ErrorCode() != 0) continue;
    var->SetErrorCode(kNotEnoughBytesError);
    var->SetErrorText(text);
  }
}

bool CCommunicationObject::ReadReply() {
  const auto decoded = DecodeReply(ResponseData ? ResponseData->Content() : ByteBuffer::Bytes{});
  if (decoded.differingEcho) return false;
  if (StoreReply(decoded)) return true;
  // A reply short of its items with response code 0 fails.
  if (auto host = ComParent.lock()) {
    TryStep([&] {
      if (host->LastStatus()[0] == 0) host->SetLastResult(kCommFailed);
    });
  }
  return false;
}

CCommunicationObject::DecodedReply CCommunicationObject::DecodeReply(const std::vector<std::uint8_t>& bytes) const {
  DecodedReply decoded;
  if (!Transaction) return decoded;
  const DDDataItemListPtr items = Transaction->Reply();
  if (!items) return decoded;
  const ByteBuffer local(bytes);
  const ByteBuffer sent(RequestData ? RequestData->Content() : ByteBuffer::Bytes{});
  ByteCursor cursor;
  const std::int32_t count = items->Count();
  for (std::int32_t j = 1; j <= count; ++j) {
    try {
      if (j == 3 && number > 255) {
        if (local.Length() < cursor.p + 2) throw ShortReply{};
        cursor.p += 2;
      }
      const DDDataItemPtr& item = items->Item(j);
      if (!item) continue;
      const DDVariablePtr var = item->IsVariable() ? item->Variable() : nullptr;
      const auto mask = static_cast<std::uint32_t>(item->Mask());
      if (mask == 0 && cursor.InGroup()) {
        ReportDDLError(1010, 1, "");
        cursor.End();
      }
      if (mask != 0) {
        DecodeMaskedItem(item, var, mask, local, cursor, decoded);
        continue;
      }
      if (!item->IsVariable()) {
        CompareEcho(local, sent, cursor.p, decoded);
        cursor.p += 1;
        continue;
      }
      if (!var) throw ShortReply{};
      auto value = ReadValue(*var, local, cursor.p);
      if (!value) {
        if (var->InRecursion()) return decoded;
        throw ShortReply{};
      }
      decoded.fields.push_back({item, var, std::move(*value), false});
    } catch (const ShortReply&) {
      decoded.shortFrom = j;
      return decoded;
    } catch (const ComError&) {
      decoded.shortFrom = j;
      return decoded;
    }
  }
  return decoded;
}

void CCommunicationObject::DecodeMaskedItem(const DDDataItemPtr& item, const DDVariablePtr& var, std::uint32_t mask,
                                            const ByteBuffer& local, ByteCursor& cursor, DecodedReply& decoded) const {
  cursor.Join(mask);
  const auto value = static_cast<std::int64_t>(local.MaskedValue(cursor.p, cursor.w, mask));
  if (item->IsVariable()) {
    if (!var) {
      ReportDDLError(1000, 2, ItemName(item));
    } else {
      decoded.fields.push_back({item, var, IntegerVariant(value), mask == 0xFF});
    }
  }
  cursor.EndIfComplete();
}

void CCommunicationObject::CompareEcho(const ByteBuffer& local, const ByteBuffer& sent, std::int32_t p,
                                       DecodedReply& decoded) const {
  // The reply's data byte p - 2 stands where the request's byte of that number does.
  const std::int32_t position = p - 2;
  const bool echo = std::find(RequestConstants.begin(), RequestConstants.end(), position) != RequestConstants.end();
  if (!echo || decoded.differingEcho) return;
  const auto received = static_cast<std::uint8_t>(local.UnsignedValue(p, 1));
  const auto expected = static_cast<std::uint8_t>(sent.UnsignedValue(position, 1));
  if (received != expected) decoded.differingEcho = DecodedReply::Echo{position, expected, received};
}

bool CCommunicationObject::StoreReply(const DecodedReply& decoded) const {
  for (const auto& field : decoded.fields) {
    if (field.item->IsInfo() || field.variable->ToBeWritten()) continue;
    Variant value = field.value;
    if (field.lowByte) value = IntegerVariant((ValueAsLong(field.variable->Value()) & ~0xFF) | ValueAsLong(value));
    StoreValue(field.variable, std::move(value));
  }
  if (decoded.shortFrom == 0) return true;
  MarkMissingBytes(Transaction->Reply(), decoded.shortFrom);
  return false;
}

}  // namespace qv
