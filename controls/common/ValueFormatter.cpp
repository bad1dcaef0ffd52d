/*
 * Formats numbers through CFormat and converts time counts to text and back. It also carries the
 * DLL registration entry points of the module and registers the class under its identifier.
 */
#include "controls/common/ValueFormatter.h"

#include <cstdint>

#include "platform/automation/CFormat.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/com/errors/ComError.h"

QV_IMPLEMENT_DLL_REGISTRATION()

namespace qv {

QV_REGISTER_CLASS("", kValueFormatterClsid, ValueFormatter)

std::string ValueFormatter::FormatNumber(const std::string& format, double value) { return CFormat(format, value); }

std::string ValueFormatter::FormatTime(const std::string& timeFormat, std::int32_t rawValue) {
  // Read as unsigned first, so a raw value of -1 is formatted as 4294967295 and not as a negative
  // time.
  return FormatTimeValue(timeFormat, static_cast<double>(static_cast<std::uint32_t>(rawValue)));
}

std::int32_t ValueFormatter::ParseTime(const std::string& timeFormat, const std::string& text) {
  const auto count = ParseTimeValue(timeFormat, text);
  // No count means that the text does not fit the format, which is reported as an exception, never
  // as a number.
  if (!count) {
    throw ComError(DISP_E_TYPEMISMATCH, "ValueFormatter",
                   "\"" + text + "\" is no time after the format \"" + (timeFormat.empty() ? "%H:%M:%S" : timeFormat) + "\"");
  }
  return static_cast<std::int32_t>(*count);
}

}  // namespace qv
