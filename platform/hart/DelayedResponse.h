#pragma once
// Delayed responses of a HART device: the response codes that say the device is still working on
// a request, whose bytes are then sent again unchanged, and the bound on those sends. A conflict
// with another delayed response (36) counts as busy.

#include <cstdint>

#include "platform/hart/HartCodes.h"

namespace qv {

// Sends of one request's bytes while the device answers with a pending delayed response, the
// first send included; a request still pending after the last fails.
inline constexpr std::int32_t kDelayedResponseSends = 30;

inline bool IsDelayedResponsePending(std::uint32_t responseCode) {
  return responseCode == HartResponseCode::DelayedResponseInitiated ||
         responseCode == HartResponseCode::DelayedResponseRunning;
}

inline bool IsBusyResponse(std::uint32_t responseCode) {
  return responseCode == HartResponseCode::Busy || responseCode == HartResponseCode::DelayedResponseConflict;
}

}  // namespace qv
