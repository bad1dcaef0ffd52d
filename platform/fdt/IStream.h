#pragma once
// IStream: a byte stream of the frame (import and export of an instance).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/automation/Object.h"

namespace qv {

class IStream : public virtual Object {
public:
  // Reads up to count bytes from the current position; fewer (or none) at the end.
  virtual std::vector<std::uint8_t> Read(std::size_t count) = 0;
  // Writes the bytes at the current position.
  virtual void Write(const std::vector<std::uint8_t>& bytes) = 0;
};

}  // namespace qv
