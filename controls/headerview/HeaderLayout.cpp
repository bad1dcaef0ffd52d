/*
 * Turns the measured sizes of the nine grid fields and two logos into rectangles and visibility
 * flags. One pass over the fields finds the widest label and value per column and the tallest
 * field. The second part walks from left to right with a running x: left logo, then the columns,
 * then the right logo against what remains. Everything is computed from the arguments and no state
 * is kept between calls, so the order of these steps inside the function is what matters.
 */
#include "controls/headerview/HeaderLayout.h"

#include <algorithm>

namespace qv::display {
namespace {

constexpr std::int32_t kLedWidth = 21;
constexpr std::int32_t kLabelGap = 5;
constexpr std::int32_t kColumnGap = 10;
constexpr std::int32_t kLogoGap = 5;

// A field's value width with its unit, less the unit and its spacing: the unit goes beside the value.
std::int32_t WithoutUnit(std::int32_t value, std::int32_t unit) {
  // The measured value contains the unit and a 5 pixel gap: 125 with a unit of 20 leaves 100.
  return unit > 0 ? value - (unit + kLabelGap) : value;
}

}  // namespace

HeaderPlacement LayoutHeader(const std::array<HeaderFieldSize, kHeaderFields>& fields, std::int32_t clientWidth,
                             const HeaderLogo& left, const HeaderLogo& right) {
  HeaderPlacement placement;
  const std::int32_t available = right.onTop ? clientWidth - right.width : clientWidth;
  std::int32_t rowHeight = 0;
  std::array<std::int32_t, kHeaderColumns> labels{}, values{};
  for (int index = 0; index < kHeaderFields; ++index) {
    const HeaderFieldSize& field = fields[static_cast<std::size_t>(index)];
    if (!field.used) continue;
    const auto column = static_cast<std::size_t>(index % kHeaderColumns);
    rowHeight = std::max(rowHeight, field.height);
    labels[column] = std::max(labels[column], field.label);
    // A spanning value would push the later columns to the right, so it stays out of the column's
    // width; its label still counts.
    if (!field.spans) values[column] = std::max(values[column], field.value);
  }
  const auto columnWidth = [&](int column) {
    return labels[static_cast<std::size_t>(column)] + values[static_cast<std::size_t>(column)] + kColumnGap;
  };
  // A spanning field's reach from the left of the fields: the columns before it, its label and value.
  const auto spanReach = [&](int index) {
    const int column = index % kHeaderColumns;
    std::int32_t reach = 0;
    for (int before = 0; before < column; ++before) reach += columnWidth(before);
    const HeaderFieldSize& field = fields[static_cast<std::size_t>(index)];
    return reach + labels[static_cast<std::size_t>(column)] + field.value + kColumnGap;
  };
  const HeaderFieldSize& spanning = fields[kSpanningField];
  const bool hasSpan = spanning.used && spanning.spans;

  std::int32_t x = 0;
  if (left.present) {
    if (left.onTop) {
      placement.leftLogoShown = !right.onTop || available > left.width;
    } else {
      std::int32_t all = left.width;
      // Empty columns still add their 10 pixel gap: a logo of 40 and one column of 160 need more
      // than 40 + 160 + 10 + 10 = 220.
      for (int column = 0; column < kHeaderColumns; ++column) all += columnWidth(column);
      placement.leftLogoShown = available > all;
      if (placement.leftLogoShown && hasSpan)
        placement.leftLogoShown = available > left.width + spanReach(kSpanningField);
    }
    if (placement.leftLogoShown) x = left.width + kLogoGap;
  }
  for (int column = 0; column < kHeaderColumns; ++column) {
    for (int row = 0; row < kHeaderRows; ++row) {
      const auto index = static_cast<std::size_t>(HeaderFieldIndex(row, column));
      const HeaderFieldSize& field = fields[index];
      if (!field.used) continue;
      const std::int32_t label = labels[static_cast<std::size_t>(column)];
      const std::int32_t columnValue = values[static_cast<std::size_t>(column)];
      HeaderFieldPlace& place = placement.fields[index];
      place.label = label - (field.led ? kLedWidth : 0);
      place.value = WithoutUnit(field.spans ? std::max(columnValue, field.value) : columnValue, field.unit);
      place.unit = field.unit;
      place.window = {x, row * rowHeight, label + kLabelGap + (field.spans ? field.value : columnValue), rowHeight};
      // The comparison is strict, so a window ending exactly at the edge is hidden. A hidden field
      // keeps its rectangle, and x advances past its column regardless.
      place.shown = x + place.window.width < available;
    }
    x += columnWidth(column);
  }
  if (right.present && !right.onTop) {
    // Here x already includes a shown left logo with its gap and the gap after the last column.
    placement.rightLogoShown = available > x + right.width;
    if (placement.rightLogoShown && hasSpan) {
      const std::int32_t leftPart = placement.leftLogoShown ? left.width : 0;
      placement.rightLogoShown = available > leftPart + spanReach(kSpanningField) + right.width + kLogoGap;
    }
  } else {
    placement.rightLogoShown = right.present;
  }
  // One row height serves the three rows, so the total does not depend on which rows are filled.
  placement.neededHeight = kHeaderRows * rowHeight;
  return placement;
}

}  // namespace qv::display
