/*
 * Builds and reads the byte form of HART-IP messages for a stream that may deliver them in pieces:
 * the decoder tells a message that needs more bytes from one that can never become valid, and
 * gives the length to drop before reading the next.
 */
#include "frame/commdtm/HartIpMessage.h"

#include "platform/com/errors/ComError.h"

namespace qv {

std::vector<std::uint8_t> EncodeHartIpMessage(std::uint8_t messageType, std::uint8_t messageId, std::uint8_t status,
                                              std::uint16_t sequence, std::span<const std::uint8_t> body) {
  // The byte count includes the header, so a 5-byte body gives 13 and is written as 00 0D, high
  // byte first.
  const std::size_t total = kHartIpHeaderLength + body.size();
  if (total > 0xFFFF) throw ComError(E_INVALIDARG, "HartIpMessage", "A HART-IP message is at most 65535 bytes.");
  std::vector<std::uint8_t> out;
  out.reserve(total);
  out.push_back(kHartIpVersion);
  out.push_back(messageType);
  out.push_back(messageId);
  out.push_back(status);
  out.push_back(static_cast<std::uint8_t>(sequence >> 8));
  out.push_back(static_cast<std::uint8_t>(sequence));
  out.push_back(static_cast<std::uint8_t>(total >> 8));
  out.push_back(static_cast<std::uint8_t>(total));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

HartIpDecoding DecodeHartIpMessage(std::span<const std::uint8_t> bytes) {
  HartIpDecoding result;
  // The default state is Incomplete: the caller keeps its bytes and calls again with more.
  if (bytes.size() < kHartIpHeaderLength) return result;
  HartIpHeader& h = result.message.header;
  h.version = bytes[0];
  h.messageType = bytes[1] & kHartIpMessageTypeMask;
  h.messageId = bytes[2];
  h.status = bytes[3];
  h.sequence = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
  h.byteCount = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
  // Judged before the body is complete, so that a foreign stream fails at once instead of waiting
  // for bytes that may not come.
  if (h.version != kHartIpVersion) {
    result.state = HartIpDecodeState::Invalid;
    result.error = "HART-IP version " + std::to_string(h.version) + " is not supported.";
    return result;
  }
  // A count below 8 would put the end of the body before its start.
  if (h.byteCount < kHartIpHeaderLength) {
    result.state = HartIpDecodeState::Invalid;
    result.error = "A HART-IP byte count of " + std::to_string(h.byteCount) + " is shorter than the header.";
    return result;
  }
  if (bytes.size() < h.byteCount) return result;
  result.state = HartIpDecodeState::Complete;
  result.length = h.byteCount;
  result.message.body.assign(bytes.begin() + kHartIpHeaderLength, bytes.begin() + h.byteCount);
  return result;
}

std::vector<std::uint8_t> HartIpSessionInitiateBody(std::uint8_t masterType, std::uint32_t inactivityCloseMs) {
  // High byte first: 30000 ms (0x7530) with master type 1 gives 01 00 00 75 30.
  return {masterType, static_cast<std::uint8_t>(inactivityCloseMs >> 24), static_cast<std::uint8_t>(inactivityCloseMs >> 16),
          static_cast<std::uint8_t>(inactivityCloseMs >> 8), static_cast<std::uint8_t>(inactivityCloseMs)};
}

}  // namespace qv
