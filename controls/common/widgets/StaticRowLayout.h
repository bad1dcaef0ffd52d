#pragma once
// Where the parts of a static display row go for the widths granted: label, value, state icon and
// unit, each from a left to a right edge in pixels. A plain row (label, value, unit, then the state
// icon) is also the row of the editing controls.

#include <cstdint>

namespace qv::display {

struct RowSpan {
  std::int32_t left = 0, right = 0;
  std::int32_t Width() const { return right - left; }
  bool operator==(const RowSpan&) const = default;
};

struct StaticRowSpans {
  RowSpan label, value, stateIcon, unit;
  bool operator==(const StaticRowSpans&) const = default;
};

enum class StaticRowKind { Led, Headline, DeviceStatus, Plain };

// label, value and unit are the granted widths; headerTextWidth is the measured width of a header
// value, which a header with its unit on the left keeps when the granted width allows it.
StaticRowSpans StaticRowLayout(StaticRowKind kind, std::int32_t label, std::int32_t value, std::int32_t unit,
                               bool headerUnitLeft, std::int32_t headerTextWidth);

}  // namespace qv::display
