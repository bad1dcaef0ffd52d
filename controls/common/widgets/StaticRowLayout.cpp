/*
 * Turns the granted widths of a row into the edges of its parts, using fixed gaps of 5 pixels and
 * a 16 pixel icon; a part that a row kind lacks gets an empty span.
 */
#include "controls/common/widgets/StaticRowLayout.h"

namespace qv::display {

StaticRowSpans StaticRowLayout(StaticRowKind kind, std::int32_t label, std::int32_t value, std::int32_t unit,
                               bool headerUnitLeft, std::int32_t headerTextWidth) {
  const std::int32_t end = label + value + 26;
  switch (kind) {
    case StaticRowKind::Led:
      return {{21, label + value + 21}, {end, end}, {0, 16}, {end, end}};
    case StaticRowKind::Headline:
      return {{0, end}, {end, end}, {end, end}, {end, end}};
    case StaticRowKind::DeviceStatus:
      return {{0, label}, {label + 26, end}, {label + 5, label + 21}, {end + 5, end + unit + 5}};
    case StaticRowKind::Plain:
      break;
  }
  // With label 100, value 150 and unit 40, a header text of 60 gives value 105 to 165, unit 170 to
  // 210, icon 215 to 231.
  const std::int32_t shown =
      headerUnitLeft && headerTextWidth > 0 && value >= headerTextWidth ? headerTextWidth : value;
  const std::int32_t valueRight = label + 5 + shown;
  const std::int32_t unitLeft = valueRight + (unit > 0 ? 5 : 0);
  const std::int32_t unitRight = unitLeft + unit;
  return {{0, label}, {label + 5, valueRight}, {unitRight + 5, unitRight + 21}, {unitLeft, unitRight}};
}

}  // namespace qv::display
