/*
 * Reads and writes share one position in the byte vector and both move it on, so reading back what
 * was just written needs a Seek first.
 */
#include "platform/fdt/MemoryStream.h"

#include <algorithm>
#include <utility>

namespace qv {

MemoryStream::MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

std::vector<std::uint8_t> MemoryStream::Read(std::size_t count) {
  // Cannot wrap below zero, because no method leaves position_ past the end.
  const std::size_t available = bytes_.size() - position_;
  const std::size_t n = std::min(count, available);
  const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(position_);
  std::vector<std::uint8_t> result(first, first + static_cast<std::ptrdiff_t>(n));
  position_ += n;
  return result;
}

void MemoryStream::Write(const std::vector<std::uint8_t>& bytes) {
  // Grows but never truncates: 4 bytes written at position 3 of 5 make the size 7.
  if (position_ + bytes.size() > bytes_.size()) {
    bytes_.resize(position_ + bytes.size());
  }
  std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
  position_ += bytes.size();
}

void MemoryStream::Seek(std::size_t position) { position_ = std::min(position, bytes_.size()); }

}  // namespace qv
