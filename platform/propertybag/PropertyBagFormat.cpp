/*
 * Computes the checksum that ends a bag's bytes. Tables built on the first call let Crc32 fold in
 * four bytes per step, with a byte-wise loop for the rest.
 */
#include "platform/propertybag/PropertyBagFormat.h"

#include <array>

namespace qv::propertybagformat {

namespace {

using Tables = std::array<std::array<std::uint32_t, 256>, 4>;

// Four tables: the byte-wise table and its shifts, to take four bytes per step.
Tables MakeTables() {
  Tables tables{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][i] = c;
  }
  // Each table extends the one before by a further zero byte, so the first must be complete before
  // this loop.
  for (std::uint32_t i = 0; i < 256; ++i)
    for (std::size_t t = 1; t < 4; ++t) tables[t][i] = (tables[t - 1][i] >> 8) ^ tables[0][tables[t - 1][i] & 0xFF];
  return tables;
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  static const Tables t = MakeTables();
  std::uint32_t crc = 0xFFFFFFFFu;
  std::size_t i = 0;
  for (; i + 4 <= size; i += 4) {
    crc ^= static_cast<std::uint32_t>(data[i]) | (static_cast<std::uint32_t>(data[i + 1]) << 8) |
           (static_cast<std::uint32_t>(data[i + 2]) << 16) | (static_cast<std::uint32_t>(data[i + 3]) << 24);
    // The lowest byte came first in the data and has three more after it, hence t[3]; the last has
    // none and takes t[0].
    crc = t[3][crc & 0xFF] ^ t[2][(crc >> 8) & 0xFF] ^ t[1][(crc >> 16) & 0xFF] ^ t[0][crc >> 24];
  }
  // Takes the 0 to 3 bytes left over: a size of 7 is one step of four and three of one.
  for (; i < size; ++i) crc = t[0][(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace qv::propertybagformat
