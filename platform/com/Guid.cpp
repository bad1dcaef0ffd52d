#include "platform/com/Guid.h"

#include <cerrno>
#include <cstdint>
#include <random>
#include <sys/random.h>

#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

constexpr char kUpperHex[] = "0123456789ABCDEF";

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

char Upper(char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; }

// The 36-character core without braces, or an empty view when the text has no GUID form.
std::string_view Core(std::string_view text) {
  if (text.size() == 38) {
    if (text.front() != '{' || text.back() != '}') return {};
    text = text.substr(1, 36);
  }
  if (text.size() != 36) return {};
  for (std::size_t i = 0; i < 36; ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !IsHex(text[i])) return {};
  }
  return text;
}

}  // namespace

std::string NewGuidText() {
  // Straight from the kernel's generator: no generator state to share between threads or to
  // duplicate into a forked process.
  std::uint8_t bytes[16];
  std::size_t filled = 0;
  while (filled < sizeof bytes) {
    const ssize_t count = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (count > 0) {
      filled += static_cast<std::size_t>(count);
    } else if (count < 0 && errno != EINTR) {
      std::random_device device;
      for (auto& byte : bytes) byte = static_cast<std::uint8_t>(device());
      break;
    }
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 1

  std::string text = "{";
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kUpperHex[bytes[i] >> 4];
    text += kUpperHex[bytes[i] & 0xF];
  }
  text += '}';
  return text;
}

bool IsGuidText(std::string_view text) { return !Core(text).empty(); }

std::optional<std::string> TryNormalizeGuidText(std::string_view text) {
  const std::string_view core = Core(text);
  if (core.empty()) return std::nullopt;
  std::string normal = "{";
  for (const char c : core) normal += Upper(c);
  normal += '}';
  return normal;
}

std::string NormalizeGuidText(std::string_view text) {
  if (auto normal = TryNormalizeGuidText(text)) return *normal;
  throw ComError(E_INVALIDARG, "Guid", "\"" + std::string(text) + "\" is no GUID");
}

}  // namespace qv
