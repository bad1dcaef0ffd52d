#pragma once
// Small helpers shared by the DD item classes: name comparison without regard to letter case,
// readable value texts for trace output, value sameness, 1-based position checks.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class Variant;

// Joins texts by appending (trace texts).
template <class... Parts>
std::string Cat(const Parts&... parts) {
  std::string out;
  (out.append(std::string_view(parts)), ...);
  return out;
}

// ASCII letters compared without regard to case; every other byte compared as it is.
bool EqualsNoCase(std::string_view a, std::string_view b) noexcept;
std::string LowerAscii(std::string_view text);

// The value as a short text for trace lines: "Empty", "Null", "Nothing", the number or text.
// Never raises.
std::string TraceValueText(const Variant& value);

// True when two values are the same for change detection: equal as values, or both Null, or
// both Empty, or both not-a-number of a floating kind.
bool SameValue(const Variant& a, const Variant& b);

// Raises Subscript out of range (9) unless 1 <= position <= count.
void CheckPosition(std::int32_t position, std::int32_t count);

// Raises Subscript out of range (9) unless 0 <= index < count.
void CheckIndex(std::int32_t index, std::int32_t count);

}  // namespace qv
