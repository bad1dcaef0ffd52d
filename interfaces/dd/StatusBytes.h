#pragma once
// The three status bytes of a HART reply as the kernel, the communication wrapper and the GUI
// manager exchange them.

#include <array>
#include <cstdint>

namespace qv {

// [0] response code (0 when the first status byte reports a communication error),
// [1] communication-error byte (the first status byte when its bit 7 is set, else 0),
// [2] field device status.
using StatusBytes = std::array<std::uint8_t, 3>;

}  // namespace qv
