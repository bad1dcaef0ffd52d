/*
 * Makes new GUIDs by parsing generated text into a record and printing the record back, and adds a
 * tick test, a float test and a string lookup. Both CreateGuidString overloads end in the bool
 * one; the Variant one only settles the braces first. An error raised while a GUID is made turns
 * into false or an empty text. No state is kept here: the last tick belongs to the caller.
 */
#include "Lib/common/API32Helpers.h"

#include <cstdio>

#include "Lib/common/StringTable.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/HartFloat.h"
#include "platform/automation/Variant.h"
#include "platform/com/Guid.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/TickInterval.h"

namespace qv {
namespace {

// Expects a hex digit: whatever is not 0-9 or A-F is taken as a lower-case letter, so other
// characters give a meaningless number.
unsigned HexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return static_cast<unsigned>(c - 'a' + 10);
}

// Reads hex digits of a normalised GUID text ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}").
std::uint64_t HexField(const std::string& text, std::size_t start, std::size_t count) {
  // Each digit shifts the earlier ones up by 16: "1A" gives 1 * 16 + 10 = 26.
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value = value * 16 + HexValue(text[start + i]);
  return value;
}

}  // namespace

bool CreateGuid(GuidRecord& guid) {
  return TryStep([&] {
    const std::string text = NewGuidText();
    // Index 0 is the brace and the dashes sit at 9, 14, 19 and 24, so the groups start at 1, 10,
    // 15, 20 and 25.
    guid.Data1 = static_cast<std::uint32_t>(HexField(text, 1, 8));
    guid.Data2 = static_cast<std::uint16_t>(HexField(text, 10, 4));
    guid.Data3 = static_cast<std::uint16_t>(HexField(text, 15, 4));
    guid.Data4[0] = static_cast<std::uint8_t>(HexField(text, 20, 2));
    guid.Data4[1] = static_cast<std::uint8_t>(HexField(text, 22, 2));
    for (std::size_t i = 0; i < 6; ++i) guid.Data4[2 + i] = static_cast<std::uint8_t>(HexField(text, 25 + 2 * i, 2));
  });
}

std::string GuidToString(const GuidRecord& guid) {
  char buffer[40];
  // The text takes 38 characters and a terminator, which fits the 40 bytes.
  std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                guid.Data4[6], guid.Data4[7]);
  return buffer;
}

std::string CreateGuidString(bool WithBraces) {
  GuidRecord guid;
  if (!CreateGuid(guid)) return {};
  std::string text = GuidToString(guid);
  if (!WithBraces && text.size() >= 2 && text.front() == '{' && text.rfind('}') == text.size() - 1) {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

std::string CreateGuidString(const Variant& WithBraces) {
  // An omitted argument means braces, and so does one that CBool cannot convert.
  const bool braces = TryValue([&] { return WithBraces.IsMissing() ? true : CBool(WithBraces); }).value_or(true);
  return CreateGuidString(braces);
}

bool TickIntervalElapsed(std::int32_t& lastTick, std::int32_t interval) {
  auto last = static_cast<std::uint32_t>(lastTick);
  // The helper works on an unsigned tick, so the caller's signed one is converted and written
  // back; -1 stands for 4294967295.
  const bool elapsed = IntervalElapsedRestart(last, EventLoop::Current().TickCount(), interval);
  lastTick = static_cast<std::int32_t>(last);
  return elapsed;
}

bool IsNaNOrInf(const Variant& value) {
  const int kind = value.VarType();
  if (kind != VT_R4 && kind != VT_R8) return false;
  return qv::IsNaNOrInf(value.RealValue());
}

std::string GetResourceString(std::int32_t id) {
  const std::string* text = FindStringResource(id);
  return text ? *text : std::string();
}

}  // namespace qv
