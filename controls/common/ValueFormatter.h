#pragma once
// The value formatter: numbers after C printf conversions and DD time values after DD time formats,
// both ways for times; created by its class identifier (kValueFormatterClsid).

#include "interfaces/displaystack/IValueFormatter.h"

namespace qv {

class ValueFormatter : public IValueFormatter {
public:
  std::string FormatNumber(const std::string& format, double value) override;
  std::string FormatTime(const std::string& timeFormat, std::int32_t rawValue) override;
  std::int32_t ParseTime(const std::string& timeFormat, const std::string& text) override;
};

}  // namespace qv
