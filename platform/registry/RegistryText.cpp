#include "platform/registry/RegistryText.h"

namespace qv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void PutUnit(std::uint16_t unit, std::vector<std::uint8_t>& out) {
  out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
  out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

void AppendUtf16Le(std::string_view utf8, std::vector<std::uint8_t>& out) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t cp = kReplacement;
    std::size_t length = 1;
    if (lead < 0x80) {
      cp = lead;
    } else {
      std::size_t extra = 0;
      char32_t value = 0;
      char32_t minimum = 0;
      if ((lead & 0xE0) == 0xC0) { extra = 1; value = lead & 0x1F; minimum = 0x80; }
      else if ((lead & 0xF0) == 0xE0) { extra = 2; value = lead & 0x0F; minimum = 0x800; }
      else if ((lead & 0xF8) == 0xF0) { extra = 3; value = lead & 0x07; minimum = 0x10000; }
      bool ok = extra > 0 && i + extra < utf8.size();
      for (std::size_t k = 1; ok && k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + k]);
        if ((next & 0xC0) != 0x80) ok = false;
        else value = (value << 6) | (next & 0x3F);
      }
      if (ok && value >= minimum && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
        cp = value;
        length = extra + 1;
      }
    }
    if (cp >= 0x10000) {
      const char32_t v = cp - 0x10000;
      PutUnit(static_cast<std::uint16_t>(0xD800 + (v >> 10)), out);
      PutUnit(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)), out);
    } else {
      PutUnit(static_cast<std::uint16_t>(cp), out);
    }
    i += length;
  }
}

std::string Utf16LeToUtf8(const std::uint8_t* data, std::size_t size) {
  std::string out;
  const std::size_t units = size / 2;
  auto unitAt = [&](std::size_t k) {
    return static_cast<char32_t>(data[2 * k] | (data[2 * k + 1] << 8));
  };
  for (std::size_t k = 0; k < units; ++k) {
    const char32_t unit = unitAt(k);
    if (unit >= 0xD800 && unit <= 0xDBFF && k + 1 < units) {
      const char32_t low = unitAt(k + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
        ++k;
        continue;
      }
    }
    AppendUtf8(unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit, out);
  }
  return out;
}

}  // namespace qv
