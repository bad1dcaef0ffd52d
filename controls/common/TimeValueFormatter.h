#pragma once
// The time-value formatter: DD time values (counts of 1/32 ms) written after a DD time format and
// read back, created by its class identifier (kTimeValueFormatterClsid).

#include "interfaces/displaystack/ITimeValueFormatter.h"

namespace qv {

class TimeValueFormatter : public ITimeValueFormatter {
public:
  std::string FormatTime(const std::string& timeFormat, std::int32_t rawValue) override;
  std::int32_t ParseTime(const std::string& timeFormat, const std::string& text) override;
};

}  // namespace qv
