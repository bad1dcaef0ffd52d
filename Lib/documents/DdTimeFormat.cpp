#include "Lib/documents/DdTimeFormat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace qv {

namespace {

std::string TwoDigits(std::int64_t n) {
  char text[24];
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(n));
  return text;
}

}  // namespace

std::string FormatDdTimeValue(double value, const std::string& format) {
  const std::int64_t seconds = std::isfinite(value) ? static_cast<std::int64_t>(std::floor(std::fabs(value) / 32000.0)) : 0;
  const std::string& pattern = format.empty() ? std::string("%H:%M:%S") : format;
  std::string text = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 >= pattern.size()) {
      text += pattern[i];
      continue;
    }
    switch (pattern[++i]) {
      case 'H': text += TwoDigits(seconds / 3600); break;
      case 'M': text += TwoDigits(seconds / 60 % 60); break;
      case 'S': text += TwoDigits(seconds % 60); break;
      case '%': text += '%'; break;
      default: text += '%'; text += pattern[i]; break;
    }
  }
  return text;
}

}  // namespace qv
