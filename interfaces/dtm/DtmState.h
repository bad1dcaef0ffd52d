#pragma once
// DtmState: the states of a DTM instance in its FDT life cycle, as the numbers IDtmStateHolder
// passes, and the sets of them the business object asks for before an action.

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

// Configured, with a communication channel or without: Configured, Going Offline, Online, Going
// Online, CommunicationSet.
constexpr bool IsConfigured(std::int32_t state) {
  return state == Configured || state == GoingOffline || state == Online || state == GoingOnline ||
         state == CommunicationSet;
}

// Online requests are taken: CommunicationSet, Going Online, Online.
constexpr bool TakesOnlineRequests(std::int32_t state) {
  return state == CommunicationSet || state == GoingOnline || state == Online;
}

// The channels are offered: Running, Configured, Online, Going Online, CommunicationSet.
constexpr bool OffersChannels(std::int32_t state) {
  return state == Running || state == Configured || state == Online || state == GoingOnline ||
         state == CommunicationSet;
}
}  // namespace DtmState

}  // namespace qv
