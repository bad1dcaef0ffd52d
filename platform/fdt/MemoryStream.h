#pragma once
// MemoryStream: an IStream over bytes in memory, for frames that keep a stream in their project
// and for tests.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/fdt/IStream.h"

namespace qv {

class MemoryStream : public IStream {
public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<std::uint8_t> bytes);

  std::vector<std::uint8_t> Read(std::size_t count) override;
  // Overwrites from the current position and extends the stream past its end as needed.
  void Write(const std::vector<std::uint8_t>& bytes) override;

  // Moves the position; a position past the end is taken as the end.
  void Seek(std::size_t position);
  std::size_t Position() const { return position_; }
  std::size_t Size() const { return bytes_.size(); }
  // The whole content.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace qv
