/*
 * Turns a rule text into a list of ranges and tests numbers against it. Parse cuts the text at ";"
 * and each part at its first "..", and Contains accepts a number that lies in at least one range.
 */
#include "controls/displaystack/ValueRule.h"

#include <string>

#include "platform/automation/Conversions.h"

namespace qv {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<double> Limit(std::string_view text) {
  text = Trim(text);
  double value = 0;
  if (text.empty() || !TryParseNumber(text, value)) return std::nullopt;
  return value;
}

}  // namespace

ValueRule ValueRule::Parse(std::string_view text) {
  ValueRule rule;
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    const std::string_view part = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (part.empty()) continue;
    const std::size_t dots = part.find("..");
    Range range;
    if (dots == std::string_view::npos) {
      // A single number accepts that value only.
      range.low = range.high = Limit(part);
      // A part without ".." that is no number adds no range.
      if (!range.low) continue;
    } else {
      // For "0.." the text after the dots is empty, so Limit returns nullopt and the upper side
      // stays open.
      range.low = Limit(part.substr(0, dots));
      range.high = Limit(part.substr(dots + 2));
    }
    rule.ranges_.push_back(range);
  }
  return rule;
}

bool ValueRule::Contains(double value) const {
  if (ranges_.empty()) return true;
  for (const Range& r : ranges_) {
    // Both limits belong to the range: " 0.. 100" accepts 0 and 100 but not 100.5.
    if ((!r.low || value >= *r.low) && (!r.high || value <= *r.high)) return true;
  }
  return false;
}

}  // namespace qv
