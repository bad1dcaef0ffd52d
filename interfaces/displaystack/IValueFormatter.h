#pragma once
// IValueFormatter: the value formatter, created by its class identifier: a number printed after a
// C printf conversion, and a DD time value (a count of 1/32 ms) written after a DD time format and
// read back.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

inline constexpr const char* kValueFormatterClsid = "{31091D41-AD56-4A54-ACA1-79CEEB55A343}";

class IValueFormatter : public virtual Object {
public:
  // The number after a conversion without its "%" ("6.2f") or a whole printf format ("%.1f ms").
  virtual std::string FormatNumber(const std::string& format, double value) = 0;
  // The count is read as unsigned: -1 is the last count of the 32-bit range.
  virtual std::string FormatTime(const std::string& timeFormat, std::int32_t rawValue) = 0;
  // The count of a text written after the format; FormatTime of it gives the text back. Raises
  // ComError (DISP_E_TYPEMISMATCH) for a text that does not match the format.
  virtual std::int32_t ParseTime(const std::string& timeFormat, const std::string& text) = 0;
};

}  // namespace qv
