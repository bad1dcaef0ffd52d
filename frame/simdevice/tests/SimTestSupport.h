/*
 * Converts between byte vectors and numbers sent high byte first, so that tests can build requests
 * with PutFloat, FloatBytes and Cat and take replies apart with U and F.
 */
#pragma once
// Small helpers for reading replies of the simulated transmitter in tests.

#include <bit>
#include <cstdint>
#include <vector>

namespace qv::simtest {

using Bytes = std::vector<std::uint8_t>;

// Takes up to four bytes; more would shift the first ones out. A read past the end throws through
// at(), so a short reply fails the test.
inline std::uint32_t U(const Bytes& data, std::size_t pos, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value = (value << 8) | data.at(pos + i);
  return value;
}

inline float F(const Bytes& data, std::size_t pos) { return std::bit_cast<float>(U(data, pos, 4)); }

inline void PutFloat(Bytes& out, float value) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

inline Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline Bytes FloatBytes(float value) {
  Bytes out;
  PutFloat(out, value);
  return out;
}

}  // namespace qv::simtest
