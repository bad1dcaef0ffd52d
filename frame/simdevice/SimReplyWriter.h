#pragma once
// Appends the fields of a reply one after the other, big-endian as HART sends them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/bytebuffer/ByteBuffer.h"

namespace qv {

class SimReplyWriter {
public:
  SimReplyWriter& Byte(std::uint32_t value) { return Unsigned(1, value); }
  SimReplyWriter& Unsigned(int size, std::uint32_t value);
  SimReplyWriter& Float(float value);
  // HART packed ASCII of the given number of characters (characters * 3 / 4 bytes).
  SimReplyWriter& Packed(int characters, std::string_view text);
  // The bytes of the text, cut or padded with zero bytes to size.
  SimReplyWriter& Latin1(int size, std::string_view text);

  std::vector<std::uint8_t> Take();

private:
  ByteBuffer buffer_;
  std::int32_t position_ = 0;
};

// Fields of a request.
std::uint32_t RequestUnsigned(const std::vector<std::uint8_t>& request, int position, int size);
float RequestFloat(const std::vector<std::uint8_t>& request, int position);
std::string RequestPacked(const std::vector<std::uint8_t>& request, int position, int characters);

}  // namespace qv
