#pragma once
// Delayed responses of a HART device: the response codes that say the device is still working on
// a request, whose bytes are then sent again unchanged, and the bound on those sends. A conflict
// with another delayed response (36) counts as busy, with or without data bytes.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/hart/HartCodes.h"

namespace qv {

// Sends of one request's bytes while the device answers with a pending delayed response, the
// first send included; a request still pending after the last fails. A device that lost its
// delayed result (35) is sent the request again as a new one, counted in the same bound.
inline constexpr std::int32_t kDelayedResponseSends = 30;

inline bool IsDelayedResponsePending(std::uint32_t responseCode) {
  return responseCode == HartResponseCode::DelayedResponseInitiated ||
         responseCode == HartResponseCode::DelayedResponseRunning;
}

inline bool IsDelayedResponseDead(std::uint32_t responseCode) {
  return responseCode == HartResponseCode::DelayedResponseDead;
}

inline bool IsBusyResponse(std::uint32_t responseCode) {
  return responseCode == HartResponseCode::Busy || responseCode == HartResponseCode::DelayedResponseConflict;
}

// Why a request whose last answer was a delayed response failed, once the sends are used up.
inline std::string UnfinishedDelayedResponseText(std::uint32_t responseCode) {
  const std::string sends = std::to_string(kDelayedResponseSends) + " requests";
  if (IsDelayedResponseDead(responseCode)) {
    return "The device lost its delayed response (response code " + std::to_string(responseCode) + ") in each of " +
           sends;
  }
  return "The device's delayed response did not end within " + sends;
}

// What a device that ended a request with a busy or delayed response code did, once the retries
// and sends are used up; nothing for any other code.
inline std::optional<std::string> UnfinishedRequestText(std::uint32_t responseCode) {
  if (IsBusyResponse(responseCode)) {
    return "The device stayed busy (response code " + std::to_string(responseCode) + ")";
  }
  if (IsDelayedResponsePending(responseCode) || IsDelayedResponseDead(responseCode)) {
    return UnfinishedDelayedResponseText(responseCode);
  }
  return std::nullopt;
}

}  // namespace qv
