#pragma once
// ITimeValueFormatter: a DD time value (a count of 1/32 ms) as text after a DD time format, and back.
// Created by its class identifier.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

inline constexpr const char* kTimeValueFormatterClsid = "{6B0F2D4E-93A1-4C57-8E2B-5D71C0A4F318}";

class ITimeValueFormatter : public virtual Object {
public:
  virtual std::string FormatTime(const std::string& timeFormat, std::int32_t rawValue) = 0;
  // The count of a text written after the format; FormatTime of it gives the text back. Raises
  // ComError (DISP_E_TYPEMISMATCH) for a text that does not match the format.
  virtual std::int32_t ParseTime(const std::string& timeFormat, const std::string& text) = 0;
};

}  // namespace qv
