/*
 * Words a type's limits for messages, one phrase a range. SizeBounds gives what the type's bytes
 * can hold, and TypeRanges narrows each range to it before scaling and formatting. EnteredValue
 * relies on the empty result to fall back on a general wording.
 */
#include "frame/host/dataset/TypeRanges.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDTypeInfo.h"

namespace qv {

namespace {

// The least and the greatest stored value a whole-number type of one to four bytes holds.
std::optional<std::pair<double, double>> SizeBounds(const DDTypeInfo& type) {
  const std::int32_t size = type.Size();
  if (size < 1 || size > 4) return std::nullopt;
  switch (type.TypeCode()) {
    case DDTypeCode::Unsigned:
    case DDTypeCode::Index:
    case DDTypeCode::BitEnumerated:
      // Two bytes give 0 to 65535; a signed single byte, below, gives -128 to 127.
      return std::pair{0.0, std::ldexp(1.0, 8 * size) - 1};
    case DDTypeCode::Integer: {
      const double limit = std::ldexp(1.0, 8 * size - 1);
      return std::pair{-limit, limit - 1};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string RangeNumber(double value) {
  char text[32];
  // Larger bounds are rounded: 4294967295 is shown as 4.294967e+09.
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

std::string TypeRanges(const DDTypeInfo& type, double scale, const std::string& unit) {
  const std::string suffix = unit.empty() ? "" : " " + unit;
  const auto shown = [&](double bound) { return RangeNumber(bound * scale) + suffix; };
  // A bound the device data leaves open is the type's own, so that the text names the limit broken.
  const auto size = SizeBounds(type);
  std::string text;
  for (std::int32_t i = 0; i <= type.LastRangeIndex(); ++i) {
    const Variant min = type.MinValue(i);
    const Variant max = type.MaxValue(i);
    // A range open at both ends says nothing, even where the size would give bounds.
    if (min.IsNull() && max.IsNull()) continue;
    std::optional<double> low = min.IsNull() ? std::nullopt : std::optional(min.ToDouble());
    std::optional<double> high = max.IsNull() ? std::nullopt : std::optional(max.ToDouble());
    if (size) {
      // The tighter bound wins. For one unsigned byte, a minimum of 10 with an open maximum reads
      // "from 10 to 255", and so does a maximum of 300. Scaling comes later, as the size bounds
      // are stored values.
      low = std::max(low.value_or(size->first), size->first);
      high = std::min(high.value_or(size->second), size->second);
    }
    std::string range;
    if (low && high) {
      range = "from " + RangeNumber(*low * scale) + " to " + shown(*high);
    } else if (low) {
      range = "at least " + shown(*low);
    } else {
      // high is set here, since a range without either bound was skipped.
      range = "at most " + shown(*high);
    }
    text += (text.empty() ? "" : " or ") + range;
  }
  return text;
}

}  // namespace qv
