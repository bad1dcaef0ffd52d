#include "frame/host/dataset/TypeRanges.h"

#include <cstdint>
#include <cstdio>

#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDTypeInfo.h"

namespace qv {

std::string RangeNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

std::string TypeRanges(const DDTypeInfo& type, double scale, const std::string& unit) {
  const std::string suffix = unit.empty() ? "" : " " + unit;
  const auto shown = [&](const Variant& bound) { return RangeNumber(bound.ToDouble() * scale) + suffix; };
  std::string text;
  for (std::int32_t i = 0; i <= type.LastRangeIndex(); ++i) {
    const Variant min = type.MinValue(i);
    const Variant max = type.MaxValue(i);
    std::string range;
    if (!min.IsNull() && !max.IsNull()) {
      range = "from " + RangeNumber(min.ToDouble() * scale) + " to " + shown(max);
    } else if (!min.IsNull()) {
      range = "at least " + shown(min);
    } else if (!max.IsNull()) {
      range = "at most " + shown(max);
    }
    if (!range.empty()) text += (text.empty() ? "" : " or ") + range;
  }
  return text;
}

}  // namespace qv
