/*
 * Converts between UTF-8 text and UTF-16 bytes, low byte first on any host; no terminator is added
 * or stripped.
 */
#include "platform/registry/RegistryText.h"

#include "platform/automation/Utf8Text.h"

namespace qv {

void AppendUtf16Le(std::string_view utf8, std::vector<std::uint8_t>& out) {
  for (const char16_t unit : Utf8ToUtf16(utf8)) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
}

std::string Utf16LeToUtf8(const std::uint8_t* data, std::size_t size) {
  std::u16string units(size / 2, u'\0');  // a trailing odd byte is left out
  for (std::size_t k = 0; k < units.size(); ++k) {
    // The low byte comes first: 0xAC, 0x20 gives 0x20AC.
    units[k] = static_cast<char16_t>(data[2 * k] | (data[2 * k + 1] << 8));
  }
  return Utf16ToUtf8(units);
}

}  // namespace qv
