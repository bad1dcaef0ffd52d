#pragma once
// Bit extraction.

#include <cstdint>

namespace qv {

// Bit n (0 to 7) of value: 0 or 1; 0 for any other n.
std::int16_t GetBit(std::uint8_t value, std::int16_t n);

}  // namespace qv
