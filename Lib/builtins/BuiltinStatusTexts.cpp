// CDDBuiltinLib: the texts of communication status, device status, response codes and the bits of
// a transmitter status variable, shown to the user or handed back to the method.

#include "Lib/builtins/CDDBuiltinLib.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDLocalValue.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/hart/DelayedResponse.h"

namespace qv {

namespace {
constexpr std::int32_t kCancelled = -2;
constexpr std::int32_t kWrongType = 1002;
constexpr std::int32_t kCommStatusNotFound = 1004;
constexpr std::int32_t kDeviceStatusNotFound = 1005;
constexpr std::int32_t kCommandNotFound = 1006;
constexpr std::int32_t kResponseCodeNotFound = 1007;
constexpr std::int32_t kXmtrStatusNotFound = 1008;
constexpr std::int32_t kStatusStringNotFound = 1009;
constexpr std::int32_t kCommStatusTitle = 1100;
constexpr std::int32_t kDeviceStatusTitle = 1154;
constexpr std::int32_t kFirstDeviceStatusText = 1155;
constexpr std::int32_t kResponseCodesTitle = 1700;

void AppendLine(std::string& list, const std::string& text) {
  if (!list.empty()) list += "\r\n";
  list += text;
}

// The first code points of a text, at most count of them.
std::string FirstCharacters(const std::string& text, std::size_t count) {
  std::size_t position = 0;
  for (std::size_t taken = 0; position < text.size() && taken < count; ++taken) {
    ++position;
    while (position < text.size() && (static_cast<unsigned char>(text[position]) & 0xC0) == 0x80) ++position;
  }
  return text.substr(0, position);
}
}  // namespace

void CDDBuiltinLib::ShowStatusText(std::int32_t icon, std::int32_t titleId, const std::string& body) {
  const std::string title = GetLangResourceString(titleId);
  if (ShowMessage(icon, title, LangText(body), -1, nullptr) == kCancelled) Abort(false);
}

// The texts of the set bits in ascending order. Communication-status bit n has text 1100 + n
// where the string table holds one (bits 1, 3, 4, 5, 6); bit 7 only marks an error.
std::string CDDBuiltinLib::BitTexts(std::int16_t value, std::int32_t firstId, bool commStatus) {
  std::string list;
  for (std::int32_t bit = 0; bit < 8; ++bit) {
    if ((value & (1 << bit)) == 0) continue;
    if (commStatus && (bit == 0 || bit == 2 || bit == 7)) continue;
    const std::string text = GetLangResourceString(firstId + bit);
    if (!text.empty()) AppendLine(list, text);
  }
  return list;
}

void CDDBuiltinLib::DisplayCommStatus(std::int16_t CommStatusValue) {
  const std::string list = BitTexts(CommStatusValue, kCommStatusTitle, true);
  if (list.empty()) {
    ReportMessage(kCommStatusNotFound, {{"s", Variant(std::int32_t{CommStatusValue})}});
    return;
  }
  ShowStatusText(MessageKind::Warning, kCommStatusTitle, list);
}

void CDDBuiltinLib::DisplayDeviceStatus(std::int16_t DeviceStatusValue) {
  const std::string list = BitTexts(DeviceStatusValue, kFirstDeviceStatusText, false);
  if (list.empty()) {
    ReportMessage(kDeviceStatusNotFound, {{"s", Variant(std::int32_t{DeviceStatusValue})}});
    return;
  }
  ShowStatusText(MessageKind::Warning, kDeviceStatusTitle, list);
}

DDResponseCodePtr CDDBuiltinLib::FindResponseCode(std::int16_t command, std::int16_t code, bool& commandFound) {
  commandFound = false;
  const auto definition = FindCommandDefinition(command);
  if (!definition) {
    ReportMessage(kCommandNotFound, {{"s", Variant(std::int32_t{command})}});
    return nullptr;
  }
  commandFound = true;
  return TryValue([&]() -> DDResponseCodePtr {
           const auto evaluated = Kernel()->GetCommand(definition);
           if (!evaluated || !evaluated->ResponseCodes()) return nullptr;
           return evaluated->ResponseCodes()->Find(code);
         })
      .value_or(nullptr);
}

void CDDBuiltinLib::DisplayResponseStatus(std::int16_t CmdNumber, std::int16_t ResponseCodeValue) {
  const auto definition = FindCommandDefinition(CmdNumber);
  if (!definition) {
    ReportMessage(kCommandNotFound, {{"s", Variant(std::int32_t{CmdNumber})}});
    return;
  }
  if (!Kernel()->GetCommand(definition)) return;
  bool commandFound = false;
  const auto code = FindResponseCode(CmdNumber, ResponseCodeValue, commandFound);
  // A busy or delayed answer that outlasted the retries is the device's doing, not the command's:
  // the command's table need not name it.
  const auto unfinished = code ? std::nullopt : UnfinishedRequestText(static_cast<std::uint32_t>(ResponseCodeValue));
  if (unfinished) {
    ShowStatusText(MessageKind::Warning, kResponseCodesTitle, *unfinished);
    return;
  }
  if (!code) {
    ReportMessage(kResponseCodeNotFound, {{"s1", Variant(std::int32_t{ResponseCodeValue})},
                                          {"s2", Variant(std::int32_t{CmdNumber})}});
    return;
  }
  ShowStatusText(MessageKind::Information, kResponseCodesTitle, code->Description());
}

std::string CDDBuiltinLib::SelectedBitDescriptions(const DDVariablePtr& variable, std::int16_t status,
                                                   bool& bitEnumerated) {
  const auto& type = variable->TypeInfo();
  bitEnumerated = type && type->TypeCode() == DDTypeCode::BitEnumerated;
  std::string list;
  if (!bitEnumerated || !type->BitEnumValues()) return list;
  for (const auto& entry : *type->BitEnumValues()) {
    if (entry && (status & entry->Mask()) != 0) AppendLine(list, entry->Description());
  }
  return list;
}

void CDDBuiltinLib::DisplayXmtrStatus(const std::string& XmtrVariableStatusName, std::int16_t ResponseCodeValue) {
  std::string list;
  TryStep([&] {
    bool bitEnumerated = false;
    list = SelectedBitDescriptions(LookupVariable(XmtrVariableStatusName), ResponseCodeValue, bitEnumerated);
    if (!bitEnumerated) ReportMessage(kWrongType, {{"s", Variant(XmtrVariableStatusName)}});
  });
  if (!list.empty()) {
    ShowStatusText(MessageKind::Information, kDeviceStatusTitle, list);
    return;
  }
  ReportMessage(kXmtrStatusNotFound,
                {{"s1", Variant(XmtrVariableStatusName)}, {"s2", Variant(std::int32_t{ResponseCodeValue})}});
}

void CDDBuiltinLib::GetStatusCodeString(const std::string& VariableName, std::int16_t StatusCodeValue,
                                        std::string& StatusString) {
  const bool found = TryValue([&] {
                       bool bitEnumerated = false;
                       const auto text =
                           SelectedBitDescriptions(LookupVariable(VariableName), StatusCodeValue, bitEnumerated);
                       if (!bitEnumerated) {
                         ReportMessage(kWrongType, {{"s", Variant(VariableName)}});
                         return false;
                       }
                       StatusString = text;
                       return !text.empty();
                     }).value_or(false);
  if (found) return;
  ReportMessage(kStatusStringNotFound,
                {{"s1", Variant(VariableName)}, {"s2", Variant(std::int32_t{StatusCodeValue})}});
}

void CDDBuiltinLib::RspcodeString(std::int16_t CmdNumber, std::int16_t ResponseCodeValue,
                                  const DDLocalValuePtr& ResponseString, std::int16_t length) {
  std::string text;
  bool commandFound = false;
  const auto code = FindResponseCode(CmdNumber, ResponseCodeValue, commandFound);
  const auto unfinished = code ? std::nullopt : UnfinishedRequestText(static_cast<std::uint32_t>(ResponseCodeValue));
  if (code) {
    text = code->Description();
  } else if (unfinished) {
    text = *unfinished;
  } else if (commandFound) {
    ReportMessage(kResponseCodeNotFound, {{"s1", Variant(std::int32_t{ResponseCodeValue})},
                                          {"s2", Variant(std::int32_t{CmdNumber})}});
  }
  text = FirstCharacters(text, length < 0 ? 0 : static_cast<std::size_t>(length));
  if (!ResponseString) RaiseVbError(VbErrorCode::ObjectNotSet);
  ResponseString->SetText(text);
}

}  // namespace qv
