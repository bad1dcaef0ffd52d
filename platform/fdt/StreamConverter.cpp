/*
 * Copies between a byte vector and a stream, reading in chunks because IStream does not tell its
 * length.
 */
#include "platform/fdt/StreamConverter.h"

#include "platform/fdt/IStream.h"

namespace qv {

namespace {
constexpr std::size_t kChunk = 64 * 1024;
}

std::vector<std::uint8_t> StreamConverter::ReadAll(IStream& stream) const {
  std::vector<std::uint8_t> result;
  for (;;) {
    std::vector<std::uint8_t> chunk = stream.Read(kChunk);
    // A short chunk does not end the loop; one more read must come back empty.
    if (chunk.empty()) {
      return result;
    }
    result.insert(result.end(), chunk.begin(), chunk.end());
  }
}

void StreamConverter::WriteAll(IStream& stream, const std::vector<std::uint8_t>& bytes) const {
  stream.Write(bytes);
}

}  // namespace qv
