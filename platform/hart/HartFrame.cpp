/*
 * Turns HART requests and replies into byte vectors and back. Both encoders pick a delimiter by
 * the address form and share one routine, which writes delimiter, address, command, byte count and
 * payload and closes with the check byte. The decoder reads the same layout front to back and
 * reports a bad or short frame as an error value, whereas the encoders throw when the data do not
 * fit. No state is kept between calls.
 */
#include "platform/hart/HartFrame.h"

#include <cstdio>

#include "platform/com/errors/ComError.h"

namespace qv {

namespace {

constexpr std::uint8_t kPrimaryMasterBit = 0x80;
constexpr std::size_t kMaxByteCount = 255;

// The master bit shares the first address byte, so the address itself is cut to its low 6 bits:
// polling address 3 from the primary master goes out as 0x83. Bit 6 stays 0.
void AppendAddress(std::vector<std::uint8_t>& out, const HartAddress& address) {
  const std::uint8_t master = address.primaryMaster ? kPrimaryMasterBit : 0;
  if (address.longFrame) {
    out.push_back(static_cast<std::uint8_t>(master | (address.unique[0] & 0x3F)));
    out.insert(out.end(), address.unique.begin() + 1, address.unique.end());
  } else {
    out.push_back(static_cast<std::uint8_t>(master | (address.pollingAddress & 0x3F)));
  }
}

// The head goes before the data and counts in the byte count: the two status bytes of a reply,
// nothing for a request.
std::vector<std::uint8_t> Encode(std::uint8_t delimiter, const HartAddress& address, std::uint8_t command,
                                 std::span<const std::uint8_t> head, std::span<const std::uint8_t> data) {
  // Must come before the cast to one byte below, where 256 would wrap to 0. With its two status
  // bytes, a reply has room for 253 data bytes.
  if (head.size() + data.size() > kMaxByteCount)
    throw ComError(E_INVALIDARG, "HartFrame", "A HART frame carries at most 255 data bytes.");
  std::vector<std::uint8_t> out;
  // Nine is the long frame's fixed part: delimiter 1, address 5, command 1, byte count 1, check
  // byte 1.
  out.reserve(9 + head.size() + data.size());
  out.push_back(delimiter);
  AppendAddress(out, address);
  out.push_back(command);
  out.push_back(static_cast<std::uint8_t>(head.size() + data.size()));
  out.insert(out.end(), head.begin(), head.end());
  out.insert(out.end(), data.begin(), data.end());
  // Covers everything appended so far, so nothing may be added to the frame after it.
  out.push_back(HartCheckByte(out));
  return out;
}

}  // namespace

HartAddress HartAddress::Short(std::uint8_t pollingAddress) {
  HartAddress address;
  address.pollingAddress = pollingAddress;
  return address;
}

HartAddress HartAddress::Long(const std::array<std::uint8_t, 5>& unique) {
  HartAddress address;
  address.longFrame = true;
  address.unique = unique;
  // Decoding masks the same two bits, so an address built here compares equal to the one read back
  // from a frame.
  address.unique[0] &= 0x3F;
  return address;
}

HartAddress HartAddress::Broadcast() { return Long({0, 0, 0, 0, 0}); }

HartAddress HartAddress::FromIdentity(std::uint16_t expandedDeviceType, std::uint32_t deviceId) {
  // 0x5B7E with device id 0x04A1C7 gives 1B 7E 04 A1 C7; only the low 24 bits of the id are used.
  return Long({static_cast<std::uint8_t>((expandedDeviceType >> 8) & 0x3F),
               static_cast<std::uint8_t>(expandedDeviceType & 0xFF), static_cast<std::uint8_t>(deviceId >> 16),
               static_cast<std::uint8_t>(deviceId >> 8), static_cast<std::uint8_t>(deviceId)});
}

bool HartAddress::IsBroadcast() const {
  // A short address is never the broadcast, not even polling address 0.
  return longFrame && unique == std::array<std::uint8_t, 5>{0, 0, 0, 0, 0};
}

std::string HartAddress::Text() const {
  char text[32];
  if (longFrame)
    std::snprintf(text, sizeof text, "long %02X %02X %02X %02X %02X", unique[0], unique[1], unique[2], unique[3],
                  unique[4]);
  else
    std::snprintf(text, sizeof text, "short %u", static_cast<unsigned>(pollingAddress));
  return text;
}

// The master bit is left out of the comparison, and so are the fields of the address form not in
// use.
bool HartAddress::operator==(const HartAddress& other) const {
  if (longFrame != other.longFrame) return false;
  return longFrame ? unique == other.unique : pollingAddress == other.pollingAddress;
}

std::uint8_t HartCheckByte(std::span<const std::uint8_t> bytes) {
  std::uint8_t check = 0;
  for (std::uint8_t b : bytes) check ^= b;
  return check;
}

std::vector<std::uint8_t> EncodeHartRequest(const HartAddress& address, std::uint8_t command,
                                            std::span<const std::uint8_t> data) {
  return Encode(address.longFrame ? HartDelimiter::LongRequest : HartDelimiter::ShortRequest, address, command, {},
                data);
}

std::vector<std::uint8_t> EncodeHartReply(const HartAddress& address, std::uint8_t command, std::uint8_t firstStatus,
                                          std::uint8_t deviceStatus, std::span<const std::uint8_t> data) {
  const std::uint8_t status[2] = {firstStatus, deviceStatus};
  return Encode(address.longFrame ? HartDelimiter::LongReply : HartDelimiter::ShortReply, address, command, status,
                data);
}

HartFrameDecoding DecodeHartFrame(std::span<const std::uint8_t> bytes) {
  HartFrameDecoding result;
  if (bytes.empty()) {
    result.error = HartFrameError::Incomplete;
    return result;
  }
  const std::uint8_t delimiter = bytes[0];
  // The low three bits tell a request (2) from a reply (6), bit 7 tells a long address from a
  // short one, and the bits between must be 0.
  const std::uint8_t kind = delimiter & 0x07;
  if ((delimiter & 0x7F & ~0x07) != 0 || (kind != 0x02 && kind != 0x06)) {
    // Expansion bytes and physical-layer types other than asynchronous are not used here.
    result.error = HartFrameError::BadDelimiter;
    return result;
  }
  const bool longFrame = (delimiter & 0x80) != 0;
  const std::size_t addressLength = longFrame ? 5 : 1;
  // Eight bytes for a long frame, four for a short one; the last of them is the byte count.
  const std::size_t headLength = 1 + addressLength + 2;
  if (bytes.size() < headLength) {
    result.error = HartFrameError::Incomplete;
    return result;
  }
  const std::size_t count = bytes[headLength - 1];
  const std::size_t total = headLength + count + 1;
  // More bytes than the frame needs are no error: they are left unread, and the length tells where
  // they start.
  if (bytes.size() < total) {
    result.error = HartFrameError::Incomplete;
    return result;
  }
  // Set before the check byte is compared, so a caller also knows the extent of a frame with a bad
  // one. It stays 0 for an incomplete frame or a bad delimiter.
  result.length = total;
  if (HartCheckByte(bytes.subspan(0, total - 1)) != bytes[total - 1]) {
    result.error = HartFrameError::BadCheckByte;
    return result;
  }
  HartFrame& frame = result.frame;
  frame.delimiter = delimiter;
  frame.address.longFrame = longFrame;
  frame.address.primaryMaster = (bytes[1] & 0x80) != 0;
  if (longFrame) {
    for (std::size_t i = 0; i < 5; ++i) frame.address.unique[i] = bytes[1 + i];
    frame.address.unique[0] &= 0x3F;
  } else {
    frame.address.pollingAddress = bytes[1] & 0x3F;
  }
  frame.command = bytes[1 + addressLength];
  frame.payload.assign(bytes.begin() + static_cast<std::ptrdiff_t>(headLength),
                       bytes.begin() + static_cast<std::ptrdiff_t>(headLength + count));
  // The frame is already filled in here, unlike with the other errors, which leave it at its
  // defaults.
  if (frame.IsReply() && count < 2) result.error = HartFrameError::MissingStatus;
  return result;
}

}  // namespace qv
