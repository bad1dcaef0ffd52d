#include "Lib/common/STRING_UTIL.h"

#include <cstdio>

#include "platform/automation/Conversions.h"
#include "platform/automation/Variant.h"

namespace qv {
namespace {

std::string TrimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string Hex(std::uint64_t value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(value));
  return buffer;
}

}  // namespace

std::int32_t HexToLong(const std::string& text) { return CLng(Variant("&H" + text)); }

std::string GetToken(std::string& text, const std::optional<std::string>& separator, std::string* separatorFound,
                     bool trimToken) {
  const std::string sep = separator.value_or(",");
  std::string token;
  const std::size_t at = sep.empty() ? std::string::npos : text.find(sep);
  if (at == std::string::npos) {
    token = text;
    text.clear();
    if (separatorFound) separatorFound->clear();
  } else {
    token = text.substr(0, at);
    text = text.substr(at + sep.size());
    if (separatorFound) *separatorFound = sep;
  }
  return trimToken ? TrimBlanks(token) : token;
}

std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& replacement) {
  if (find.empty()) return text;
  std::string result;
  std::size_t pos = 0;
  for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, pos)) {
    result.append(text, pos, at - pos);
    result += replacement;
    pos = at + find.size();
  }
  result.append(text, pos, std::string::npos);
  return result;
}

std::string HexPadded(const Variant& value, const std::string& pad) {
  std::string digits;
  switch (value.VarType()) {
    case VT_UI1: digits = Hex(static_cast<std::uint8_t>(value.WholeValue())); break;
    case VT_I2:
    case VT_BOOL: digits = Hex(static_cast<std::uint16_t>(value.WholeValue())); break;
    case VT_I8: digits = Hex(static_cast<std::uint64_t>(value.WholeValue())); break;
    default: digits = Hex(static_cast<std::uint32_t>(CLng(value))); break;
  }
  if (digits.size() < pad.size()) digits = pad.substr(0, pad.size() - digits.size()) + digits;
  return digits;
}

}  // namespace qv
