#pragma once
// StreamConverter: moves a whole byte array into and out of a frame's stream (import and export).

#include <cstdint>
#include <vector>

namespace qv {

class IStream;

class StreamConverter {
public:
  // Everything from the stream's current position to its end.
  std::vector<std::uint8_t> ReadAll(IStream& stream) const;
  // Writes the bytes at the stream's current position; ReadAll from there gives them back.
  void WriteAll(IStream& stream, const std::vector<std::uint8_t>& bytes) const;
};

}  // namespace qv
