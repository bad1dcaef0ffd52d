#pragma once
// DtmState: the states of a DTM instance in its FDT life cycle, as the numbers IDtmStateHolder
// passes.

#include <cstdint>

namespace qv {

namespace DtmState {
inline constexpr std::int32_t NewCreated = 1;
inline constexpr std::int32_t NewEnabled = 2;
inline constexpr std::int32_t ExistingCreated = 3;
inline constexpr std::int32_t Running = 4;
inline constexpr std::int32_t Configured = 5;
inline constexpr std::int32_t GoingOffline = 6;
inline constexpr std::int32_t Online = 7;
inline constexpr std::int32_t GoingOnline = 8;
inline constexpr std::int32_t Destroyed = 9;
inline constexpr std::int32_t CommunicationSet = 10;
inline constexpr std::int32_t Zombie = 11;
}  // namespace DtmState

}  // namespace qv
