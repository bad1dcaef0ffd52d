#pragma once
// GUID texts, the tick-interval test, the not-a-number test and the library's string resources.

#include <array>
#include <cstdint>
#include <string>

namespace qv {

class Variant;

// A GUID as the system keeps it: 16 bytes, the first three fields little-endian.
struct GuidRecord {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::array<std::uint8_t, 8> Data4{};
};

// Fills guid with a new GUID; true on success.
bool CreateGuid(GuidRecord& guid);

// A new GUID in the registry form, "{...}" (38 characters) or without the braces (36) when
// WithBraces is False; "" when no GUID could be made.
std::string CreateGuidString(const Variant& WithBraces);
std::string CreateGuidString(bool WithBraces = true);

// The registry form of a GUID record.
std::string GuidToString(const GuidRecord& guid);

// True when interval milliseconds have passed since lastTick on the event loop's tick (or the
// tick wrapped below lastTick); then lastTick becomes the present tick.
bool TickIntervalElapsed(std::int32_t& lastTick, std::int32_t interval);

// True for a Single or Double value that is infinite or not a number; False for every other kind.
bool IsNaNOrInf(const Variant& value);

// The library's string resource of that number, all languages in one text; "" when there is none.
std::string GetResourceString(std::int32_t id);

}  // namespace qv
