#pragma once
// The error codes a HART channel gives in its communication error beside the first status byte
// HartCommError::ChannelFailure.

#include <cstdint>

namespace qv {

// An exchange whose reply came but could not be taken (from another device, refused by the
// HART-IP server, a frame or a stream that cannot be read): above the status bytes, so the
// reply's values carry it whole.
inline constexpr std::int32_t kChannelReplyNotTaken = 0x200000;
// An exchange the frame cancelled: cut on the wire (its reply dropped) or never sent after the
// cancel. No device gave it; its values carry it whole, as above.
inline constexpr std::int32_t kChannelRequestCancelled = 0x200001;

}  // namespace qv
