#pragma once
// The data bytes of one HART request or reply, with typed access at byte positions: big-endian
// integers, IEEE floats, text, packed ASCII, masked bit fields and hexadecimal text.
//
// Positions count from 0. Writing at or behind the end extends the buffer (new bytes are 0);
// reading behind the last byte raises "Subscript out of range" (9), as does a negative position.
// A size or width outside its range raises "Invalid procedure call or argument" (5); a value that
// does not fit its width raises "Overflow" (6). Errors carry the source "ByteBuffer".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Object.h"

namespace qv {

class Variant;

class ByteBuffer : public Object {
public:
  using Bytes = std::vector<std::uint8_t>;

  ByteBuffer() = default;
  explicit ByteBuffer(Bytes bytes);

  // All bytes.
  const Bytes& Content() const { return bytes_; }
  void SetContent(Bytes bytes);
  // A byte array, or Empty / "" to empty the buffer; anything else is a type mismatch (13).
  void SetContent(const Variant& value);

  std::int32_t Length() const { return static_cast<std::int32_t>(bytes_.size()); }
  // Cuts the buffer or extends it with zero bytes; 0 empties it.
  void SetLength(std::int32_t length);

  // Integers of size 1 to 8 bytes, most significant byte first. The setters accept every value
  // whose bits fit the size either as unsigned or as two's complement (-1 in one byte is FF).
  std::uint64_t UnsignedValue(std::int32_t pos, std::int32_t size) const;
  void SetUnsignedValue(std::int32_t pos, std::int32_t size, std::uint64_t value);
  std::int64_t SignedValue(std::int32_t pos, std::int32_t size) const;
  void SetSignedValue(std::int32_t pos, std::int32_t size, std::int64_t value);

  // IEEE 754 single (4 bytes) and double (8 bytes); the bit pattern is kept as it is, NaN
  // payloads included (7F A0 00 00 reads as a NaN and writes back as 7F A0 00 00).
  float SingleValue(std::int32_t pos) const;
  void SetSingleValue(std::int32_t pos, float value);
  double DoubleValue(std::int32_t pos) const;
  void SetDoubleValue(std::int32_t pos, double value);

  // Text of size characters, one byte each in the ANSI code page. Reading stops at the first zero
  // byte of the field. Writing cuts the text to size characters and fills the rest with blanks;
  // a character outside the code page is written as "?".
  std::string AsciiText(std::int32_t pos, std::int32_t size) const;
  void SetAsciiText(std::int32_t pos, std::int32_t size, std::string_view text);

  // HART packed ASCII: size characters of 6 bits, four in three bytes, most significant bit first;
  // the field takes ceil(size * 6 / 8) bytes. The character set is ASCII 0x20 to 0x5F (a code c
  // below 0x20 stands for c + 0x40). Writing upper-cases letters, writes every other character
  // as "?", cuts the text to size characters and fills the rest with blanks; unused low bits of
  // the last byte are 0.
  std::string PackedAsciiText(std::int32_t pos, std::int32_t size) const;
  void SetPackedAsciiText(std::int32_t pos, std::int32_t size, std::string_view text);

  // The bytes from pos as hexadecimal text: two upper-case digits per byte, bytes separated by
  // one blank ("7F A0 00 00"); count -1 takes every byte to the end.
  std::string HexText(std::int32_t pos, std::int32_t count) const;
  // Writes the bytes of a hexadecimal text at pos. The text is blank-separated groups of digits
  // (either case), two digits per byte: "7F A0 00 00", "7FA00000" and "7fa0 0000" are the same
  // bytes. A group of odd length or a character that is no digit is a type mismatch (13).
  // With count -1 the bytes become the buffer's end (anything behind them is dropped); otherwise
  // at most count bytes are written (more is error 5) and the rest of the buffer stays.
  void SetHexText(std::int32_t pos, std::int32_t count, std::string_view text);

  // The field of width bytes (1 to 8) at pos, AND mask, shifted right by the index of the mask's
  // lowest set bit. Setting changes only the mask's bits of the field: the value is shifted left
  // by the same amount and cut to the mask; a buffer shorter than the field is extended first.
  std::uint64_t MaskedValue(std::int32_t pos, std::int32_t width, std::uint64_t mask) const;
  void SetMaskedValue(std::int32_t pos, std::int32_t width, std::uint64_t mask, std::uint64_t value);

  // Bit helpers on 32-bit integers.
  // The low width bits of value (0 to 64) as binary digits, most significant first.
  static std::string BitText(std::int64_t value, std::int32_t width);
  static std::int32_t BitAnd(std::int32_t a, std::int32_t b) { return a & b; }
  static std::int32_t BitOr(std::int32_t a, std::int32_t b) { return a | b; }
  static std::int32_t BitNot(std::int32_t a) { return ~a; }
  // Logical shift of the 32 bits (zeros come in from the left); a count of 32 or more gives 0.
  static std::int32_t ShiftRight(std::int32_t value, std::int32_t count);
  // Index of the lowest set bit, 0 for a mask of 0.
  static int LowestSetBit(std::uint64_t mask);

private:
  void CheckRead(std::int32_t pos, std::int64_t count) const;
  std::uint8_t* Writable(std::int32_t pos, std::int64_t count);
  std::uint64_t ReadBigEndian(std::int32_t pos, std::int32_t size) const;
  void WriteBigEndian(std::int32_t pos, std::int32_t size, std::uint64_t value);

  Bytes bytes_;
};

}  // namespace qv
