#pragma once
// The byte form of a property bag, version 1. All numbers are little-endian.
//
//   magic        4 bytes  "QVPB"
//   version      u16      1; a later version is refused, never guessed
//   bag          u32 entry count, then per entry: name (text), value
//   checksum     u32      CRC-32 (IEEE 802.3, as zlib computes it) of every byte before it
//
//   text         u32 byte length, UTF-8 bytes
//   value        u16 variant type code, then by the code:
//                  0 Empty, 1 Null          nothing
//                  2 Integer                i16
//                  3 Long, 10 Error         i32
//                  20 LongLong, 6 Currency  i64 (Currency scaled by 10000)
//                  4 Single                 IEEE 754 binary32
//                  5 Double, 7 Date         IEEE 754 binary64
//                  8 String                 text
//                  11 Boolean               u8, 1 True, 0 False
//                  17 Byte                  u8
//                  9 Object                 u8 0 Nothing, or 1 and a nested bag
//                  0x200C array of Variant  i32 lower bound, u32 count, count values
//                  0x2011 array of Byte     u32 count, the bytes
// Nesting (bags and arrays) is limited to kMaxNesting levels.

#include <cstddef>
#include <cstdint>

namespace qv::propertybagformat {

constexpr char kMagic[4] = {'Q', 'V', 'P', 'B'};
constexpr std::uint16_t kVersion = 1;
constexpr int kMaxNesting = 64;

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);

}  // namespace qv::propertybagformat
