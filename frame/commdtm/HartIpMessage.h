#pragma once
// HART-IP version 1 messages: an 8-byte header (version, message type, message id, status,
// sequence number, byte count of the whole message) and a body. The token-passing PDU carries
// one HART frame without preambles.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv {

inline constexpr std::uint8_t kHartIpVersion = 1;
inline constexpr std::size_t kHartIpHeaderLength = 8;
inline constexpr std::uint16_t kHartIpDefaultPort = 5094;

namespace HartIpMessageType {
inline constexpr std::uint8_t Request = 0;
inline constexpr std::uint8_t Response = 1;
inline constexpr std::uint8_t Publish = 2;
inline constexpr std::uint8_t Error = 3;
inline constexpr std::uint8_t Nak = 15;
}  // namespace HartIpMessageType

namespace HartIpMessageId {
inline constexpr std::uint8_t SessionInitiate = 0;
inline constexpr std::uint8_t SessionClose = 1;
inline constexpr std::uint8_t KeepAlive = 2;
inline constexpr std::uint8_t TokenPassingPdu = 3;
}  // namespace HartIpMessageId

namespace HartIpStatus {
inline constexpr std::uint8_t Success = 0;
inline constexpr std::uint8_t TooFewDataBytes = 5;
inline constexpr std::uint8_t SetToNearestPossibleValue = 8;  // a warning
inline constexpr std::uint8_t AllSessionsInUse = 15;
}  // namespace HartIpStatus

// Master type of the session initiate body.
inline constexpr std::uint8_t kHartIpPrimaryMaster = 1;

// The message type is the low 4 bits of its byte; the high 4 bits are reserved.
inline constexpr std::uint8_t kHartIpMessageTypeMask = 0x0F;

struct HartIpHeader {
  std::uint8_t version = kHartIpVersion;
  std::uint8_t messageType = HartIpMessageType::Request;  // reserved bits cleared
  std::uint8_t messageId = 0;
  std::uint8_t status = 0;
  std::uint16_t sequence = 0;
  std::uint16_t byteCount = 0;  // header included
};

struct HartIpMessage {
  HartIpHeader header;
  std::vector<std::uint8_t> body;
};

enum class HartIpDecodeState { Incomplete, Complete, Invalid };

struct HartIpDecoding {
  HartIpDecodeState state = HartIpDecodeState::Incomplete;
  HartIpMessage message;
  std::size_t length = 0;  // bytes the message takes when complete
  std::string error;       // when invalid
};

// Raises E_INVALIDARG for a body that does not fit the 16-bit byte count.
std::vector<std::uint8_t> EncodeHartIpMessage(std::uint8_t messageType, std::uint8_t messageId, std::uint8_t status,
                                              std::uint16_t sequence, std::span<const std::uint8_t> body);
// Reads the message at the start of the bytes.
HartIpDecoding DecodeHartIpMessage(std::span<const std::uint8_t> bytes);

// Session initiate body: master type, inactivity close time in ms.
std::vector<std::uint8_t> HartIpSessionInitiateBody(std::uint8_t masterType, std::uint32_t inactivityCloseMs);

}  // namespace qv
