/*
 * Builds replies and takes requests apart, both with the most significant byte first. The writer
 * keeps a position that each append moves on, so calls can be chained in field order and ended
 * with Take.
 */
#include "frame/simdevice/SimReplyWriter.h"

#include <bit>
#include <string>
#include <utility>

namespace qv {

SimReplyWriter& SimReplyWriter::Unsigned(int size, std::uint32_t value) {
  buffer_.SetUnsignedValue(position_, size, value);
  position_ += size;
  return *this;
}

SimReplyWriter& SimReplyWriter::Float(float value) {
  buffer_.SetSingleValue(position_, value);
  position_ += 4;
  return *this;
}

SimReplyWriter& SimReplyWriter::Packed(int characters, std::string_view text) {
  buffer_.SetPackedAsciiText(position_, characters, text);
  // Four characters take three bytes, so 8 characters advance the position by 6. The count should
  // be a multiple of four, as the division drops any remainder.
  position_ += characters * 3 / 4;
  return *this;
}

SimReplyWriter& SimReplyWriter::Latin1(int size, std::string_view text) {
  for (int i = 0; i < size; ++i) {
    const std::uint8_t byte = i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[i]) : 0;
    buffer_.SetUnsignedValue(position_ + i, 1, byte);
  }
  position_ += size;
  return *this;
}

// Empties the writer as well, so it can start another reply from position 0.
std::vector<std::uint8_t> SimReplyWriter::Take() {
  std::vector<std::uint8_t> bytes = buffer_.Content();
  buffer_.SetLength(0);
  position_ = 0;
  return bytes;
}

std::uint32_t RequestUnsigned(const std::vector<std::uint8_t>& request, int position, int size) {
  std::uint32_t value = 0;
  // Bytes 01 02 03 give 0x010203, or 66051. A request that is too short makes at() throw
  // std::out_of_range.
  for (int i = 0; i < size; ++i) value = (value << 8) | request.at(static_cast<std::size_t>(position + i));
  return value;
}

float RequestFloat(const std::vector<std::uint8_t>& request, int position) {
  return std::bit_cast<float>(RequestUnsigned(request, position, 4));
}

std::string RequestPacked(const std::vector<std::uint8_t>& request, int position, int characters) {
  ByteBuffer buffer(request);
  return buffer.PackedAsciiText(position, characters);
}

}  // namespace qv
