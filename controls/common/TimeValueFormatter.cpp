/*
 * Turns raw 32-bit time counts into text and text back into counts, leaving the format rules to
 * FormatTimeValue and ParseTimeValue. The class is registered here under its class identifier.
 */
#include "controls/common/TimeValueFormatter.h"

#include <cstdint>

#include "platform/automation/CFormat.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/ComError.h"

namespace qv {

QV_REGISTER_CLASS("", kTimeValueFormatterClsid, TimeValueFormatter)

std::string TimeValueFormatter::FormatTime(const std::string& timeFormat, std::int32_t rawValue) {
  // The count is unsigned: -1 is the last count of the 32-bit range.
  return FormatTimeValue(timeFormat, static_cast<double>(static_cast<std::uint32_t>(rawValue)));
}

// Text that does not fit the format raises a type mismatch; the message names %H:%M:%S when the
// format is empty.
std::int32_t TimeValueFormatter::ParseTime(const std::string& timeFormat, const std::string& text) {
  const auto count = ParseTimeValue(timeFormat, text);
  if (!count) {
    throw ComError(DISP_E_TYPEMISMATCH, "TimeValueFormatter",
                   "\"" + text + "\" is no time after the format \"" + (timeFormat.empty() ? "%H:%M:%S" : timeFormat) + "\"");
  }
  return static_cast<std::int32_t>(*count);
}

}  // namespace qv
