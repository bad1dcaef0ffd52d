#pragma once
// HART frames without preambles, as they travel inside a HART-IP token-passing message and as the
// simulated transmitter reads them: delimiter, address (1 byte short, 5 bytes long), command,
// byte count, data, check byte (XOR of every byte before it).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv {

namespace HartDelimiter {
inline constexpr std::uint8_t ShortRequest = 0x02;
inline constexpr std::uint8_t LongRequest = 0x82;
inline constexpr std::uint8_t ShortReply = 0x06;
inline constexpr std::uint8_t LongReply = 0x86;
}  // namespace HartDelimiter

// Address of a slave: the polling address (short frame) or the five-byte unique address (long
// frame). Byte 0 of the unique address is kept without the master and burst bits (its low 6 bits).
struct HartAddress {
  bool longFrame = false;
  std::uint8_t pollingAddress = 0;
  std::array<std::uint8_t, 5> unique{};
  bool primaryMaster = true;

  static HartAddress Short(std::uint8_t pollingAddress);
  static HartAddress Long(const std::array<std::uint8_t, 5>& unique);
  // The long address of every device (commands 11 and 21 find a device by its tag).
  static HartAddress Broadcast();
  // The unique address of a HART 6/7 device: expanded device type (its low 14 bits) and device id.
  static HartAddress FromIdentity(std::uint16_t expandedDeviceType, std::uint32_t deviceId);

  bool IsBroadcast() const;
  // "short 0" or "long 1B 7E 0A 1B 2C".
  std::string Text() const;
  bool operator==(const HartAddress& other) const;
};

struct HartFrame {
  std::uint8_t delimiter = 0;
  HartAddress address;
  std::uint8_t command = 0;
  // Request: the data. Reply: the two status bytes, then the data.
  std::vector<std::uint8_t> payload;

  bool IsReply() const { return (delimiter & 0x07) == 0x06; }
};

enum class HartFrameError {
  None,
  Incomplete,      // the bytes end before the frame does
  BadDelimiter,
  BadCheckByte,
  MissingStatus,   // a reply with fewer than the two status bytes
};

struct HartFrameDecoding {
  HartFrameError error = HartFrameError::None;
  HartFrame frame;
  std::size_t length = 0;  // bytes the frame takes (when complete)
};

std::uint8_t HartCheckByte(std::span<const std::uint8_t> bytes);

// Raise E_INVALIDARG when the data do not fit the one-byte byte count.
std::vector<std::uint8_t> EncodeHartRequest(const HartAddress& address, std::uint8_t command,
                                            std::span<const std::uint8_t> data);
std::vector<std::uint8_t> EncodeHartReply(const HartAddress& address, std::uint8_t command, std::uint8_t firstStatus,
                                          std::uint8_t deviceStatus, std::span<const std::uint8_t> data);

// Reads one frame from the start of the bytes.
HartFrameDecoding DecodeHartFrame(std::span<const std::uint8_t> bytes);

}  // namespace qv
