/*
 * Reads one bit by remainder and division: GetBit(10, 1) is (10 % 4) / 2 = 1.
 */
#include "Lib/common/bit.h"

namespace qv {

std::int16_t GetBit(std::uint8_t value, std::int16_t n) {
  if (n < 0 || n > 7) return 0;
  const int below = 1 << n;
  return static_cast<std::int16_t>((value % (below * 2)) / below);
}

}  // namespace qv
