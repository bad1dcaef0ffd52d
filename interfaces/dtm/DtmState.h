#pragma once
// The sets of DTM states (platform/fdt/FdtTypes.h) the business object asks for before an action.

#include <cstdint>

#include "platform/fdt/FdtTypes.h"

namespace qv {

namespace DtmState {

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
