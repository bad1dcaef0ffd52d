#pragma once
// The device variable codes of the simulated Q480.

#include <cstdint>

namespace qv {

namespace Q480Variable {
inline constexpr std::uint8_t Differential = 0;
inline constexpr std::uint8_t TerminalTemperature = 1;
inline constexpr std::uint8_t Sensor1 = 2;
inline constexpr std::uint8_t Sensor2 = 3;
inline constexpr std::uint8_t Average = 4;
inline constexpr std::uint8_t FirstGood = 5;
inline constexpr std::uint8_t NotUsed = 250;
// Codes 246 to 249 name the primary, secondary, tertiary and quaternary variable.
inline constexpr std::uint8_t PrimaryVariable = 246;
inline constexpr std::uint8_t QuaternaryVariable = 249;
}  // namespace Q480Variable

}  // namespace qv
