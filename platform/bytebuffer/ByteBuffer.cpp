/*
 * Implements a growable byte buffer whose accessors read and write big-endian numbers, IEEE
 * floats, text, packed 6-bit text, hexadecimal text and bit fields at a byte position. Reads go
 * through CheckRead and fail when they pass the end. Writes go through Writable, which extends the
 * buffer with zeros as needed, up to kMaxLength. Failures are raised as ComError with a run-time
 * error number, and the setters check their arguments before they touch the bytes.
 */
#include "platform/bytebuffer/ByteBuffer.h"

#include <bit>
#include <span>
#include <cctype>

#include "platform/automation/CodePage.h"
#include "platform/automation/HartFloat.h"
#include "platform/automation/Utf8Text.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/hart/HartHexText.h"

namespace qv {

namespace {

constexpr const char* kSource = "ByteBuffer";
// Far above any HART frame; a position beyond it is a caller's error, not a reason to allocate.
constexpr std::int64_t kMaxLength = 1 << 20;

[[noreturn]] void Raise(VbErrorCode code, const std::string& detail) {
  throw ComError(VbError(code), kSource, VbErrorDescription(static_cast<int>(code)) + ": " + detail);
}

// Both limits are allowed values.
void CheckSize(std::int32_t size, std::int32_t low, std::int32_t high, const char* what) {
  if (size < low || size > high) {
    Raise(VbErrorCode::InvalidProcedureCall,
          std::string(what) + " " + std::to_string(size) + " is outside " + std::to_string(low) + " to " +
              std::to_string(high));
  }
}

// Four characters of 6 bits fill three bytes, and a part of a byte counts as a whole one: 5
// characters need 30 bits and so 4 bytes. The 64-bit type keeps size * 6 from overflowing.
std::int64_t PackedBytes(std::int32_t size) { return (static_cast<std::int64_t>(size) * 6 + 7) / 8; }

// Only 0x20 to 0x5F can be packed, so small letters become capitals and anything else becomes a
// question mark. Keeping the low six bits turns A (0x41) into 0x01 and leaves a blank at 0x20.
char PackedCode(char32_t c) {
  if (c >= U'a' && c <= U'z') c -= 0x20;
  if (c < 0x20 || c > 0x5F) c = U'?';
  return static_cast<char>(c & 0x3F);
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

// Blanks separate groups, and each group must hold whole bytes: "1234" and "12 34" both give 0x12
// 0x34, while "1 234" raises type mismatch. An empty text gives no bytes.
ByteBuffer::Bytes ParseHex(std::string_view text) {
  ByteBuffer::Bytes bytes;
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsHexBlank(text[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && !IsHexBlank(text[i])) ++i;
    const std::string_view group = text.substr(start, i - start);
    // All digits are checked before any is converted, since HexDigitValue answers a negative
    // number for other characters. The position in the message counts from 1 over the whole text.
    for (std::size_t k = 0; k < group.size(); ++k) {
      if (HexDigitValue(group[k]) < 0) {
        std::string detail = Quoted(text);
        detail.append(" is no hexadecimal text (character ").append(std::to_string(start + k + 1)).append(")");
        Raise(VbErrorCode::TypeMismatch, detail);
      }
    }
    if (group.size() % 2 != 0) {
      std::string detail = Quoted(text);
      detail.append(" has a group of odd length (").append(group).append(")");
      Raise(VbErrorCode::TypeMismatch, detail);
    }
    for (std::size_t k = 0; k < group.size(); k += 2) {
      bytes.push_back(static_cast<std::uint8_t>(HexDigitValue(group[k]) * 16 + HexDigitValue(group[k + 1])));
    }
  }
  return bytes;
}

}  // namespace

ByteBuffer::ByteBuffer(Bytes bytes) { SetContent(std::move(bytes)); }

// The size is checked before the move, so a refused content leaves the old one in place.
void ByteBuffer::SetContent(Bytes bytes) {
  if (static_cast<std::int64_t>(bytes.size()) > kMaxLength) {
    Raise(VbErrorCode::SubscriptOutOfRange, std::to_string(bytes.size()) + " bytes are more than a buffer holds");
  }
  bytes_ = std::move(bytes);
}

// Empty and the empty text both clear the buffer. Other texts are refused, not converted.
void ByteBuffer::SetContent(const Variant& value) {
  if (value.IsByteArray()) return SetContent(value.Bytes());
  if (value.IsEmpty() || (value.IsString() && value.AsString().empty())) return bytes_.clear();
  Raise(VbErrorCode::TypeMismatch, "the content must be a byte array, got " + value.TypeName());
}

// Shortening drops the bytes at the end, and lengthening appends zeros.
void ByteBuffer::SetLength(std::int32_t length) {
  if (length < 0) Raise(VbErrorCode::InvalidProcedureCall, "negative length " + std::to_string(length));
  if (length > kMaxLength) Raise(VbErrorCode::SubscriptOutOfRange, "length " + std::to_string(length) + " too large");
  bytes_.resize(static_cast<std::size_t>(length), 0);
}

// The 64-bit count makes the sum 64-bit too, so a position near the limit of 32 bits can't wrap
// round. A count of 0 is allowed right at the end. Callers rule out negative counts beforehand.
void ByteBuffer::CheckRead(std::int32_t pos, std::int64_t count) const {
  if (pos < 0 || pos + count > Length()) {
    Raise(VbErrorCode::SubscriptOutOfRange, "reading " + std::to_string(count) + " bytes at position " +
                                                std::to_string(pos) + " of a buffer of " +
                                                std::to_string(Length()) + " bytes");
  }
}

// Extends the buffer to pos + count but never shortens it. Writing 2 bytes at position 5 of a
// 3-byte buffer gives 7 bytes, with zeros at 3 and 4. The returned pointer holds only until the
// buffer is resized again.
std::uint8_t* ByteBuffer::Writable(std::int32_t pos, std::int64_t count) {
  if (pos < 0 || pos + count > kMaxLength) {
    Raise(VbErrorCode::SubscriptOutOfRange,
          "writing " + std::to_string(count) + " bytes at position " + std::to_string(pos));
  }
  const auto end = static_cast<std::size_t>(pos + count);
  if (bytes_.size() < end) bytes_.resize(end, 0);
  return bytes_.data() + pos;
}

std::uint64_t ByteBuffer::ReadBigEndian(std::int32_t pos, std::int32_t size) const {
  CheckRead(pos, size);
  std::uint64_t value = 0;
  for (std::int32_t i = 0; i < size; ++i) value = (value << 8) | bytes_[static_cast<std::size_t>(pos + i)];
  return value;
}

// Fills from the last byte backwards, so the lowest byte of value ends up at the highest position.
// Higher bits that don't fit are dropped silently, which is why the public setters check the range
// first.
void ByteBuffer::WriteBigEndian(std::int32_t pos, std::int32_t size, std::uint64_t value) {
  std::uint8_t* out = Writable(pos, size);
  for (std::int32_t i = size - 1; i >= 0; --i) {
    out[i] = static_cast<std::uint8_t>(value & 0xFF);
    value >>= 8;
  }
}

std::uint64_t ByteBuffer::UnsignedValue(std::int32_t pos, std::int32_t size) const {
  CheckSize(size, 1, 8, "size");
  return ReadBigEndian(pos, size);
}

void ByteBuffer::SetUnsignedValue(std::int32_t pos, std::int32_t size, std::uint64_t value) {
  CheckSize(size, 1, 8, "size");
  // Eight bytes take any value, and the shift by 64 that the limit would need is undefined in C++.
  if (size < 8) {
    const std::uint64_t limit = std::uint64_t{1} << (8 * size);
    const auto asSigned = static_cast<std::int64_t>(value);
    const bool fitsUnsigned = value < limit;
    // A negative number arrives here converted to unsigned, so it is far above the limit but still
    // valid if its signed form fits. One byte takes 0 to 255 and also -128 to -1.
    const bool fitsNegative = asSigned < 0 && asSigned >= -static_cast<std::int64_t>(limit / 2);
    if (!fitsUnsigned && !fitsNegative) {
      const std::string shown = asSigned < 0 ? std::to_string(asSigned) : std::to_string(value);
      Raise(VbErrorCode::Overflow, shown + " does not fit " + std::to_string(size) + " bytes");
    }
  }
  WriteBigEndian(pos, size, value);
}

std::int64_t ByteBuffer::SignedValue(std::int32_t pos, std::int32_t size) const {
  CheckSize(size, 1, 8, "size");
  const std::uint64_t raw = ReadBigEndian(pos, size);
  if (size == 8) return static_cast<std::int64_t>(raw);
  const std::uint64_t sign = std::uint64_t{1} << (8 * size - 1);
  // Extends the sign without a branch: 0xFE ^ 0x80 is 0x7E, and less 0x80 that is -2, whereas 0x05
  // becomes 0x85 and then 5 again.
  return static_cast<std::int64_t>((raw ^ sign) - sign);
}

void ByteBuffer::SetSignedValue(std::int32_t pos, std::int32_t size, std::int64_t value) {
  CheckSize(size, 1, 8, "size");
  if (size < 8) {
    const std::int64_t half = std::int64_t{1} << (8 * size - 1);
    // The upper limit is that of the unsigned range. One byte takes -128 to 255, and 200 is stored
    // as 0xC8, which SignedValue reads back as -56.
    if (value < -half || value >= 2 * half) {
      Raise(VbErrorCode::Overflow, std::to_string(value) + " does not fit " + std::to_string(size) + " bytes");
    }
  }
  WriteBigEndian(pos, size, static_cast<std::uint64_t>(value));
}

float ByteBuffer::SingleValue(std::int32_t pos) const {
  return FloatFromBits(static_cast<std::uint32_t>(ReadBigEndian(pos, 4)));
}

void ByteBuffer::SetSingleValue(std::int32_t pos, float value) { WriteBigEndian(pos, 4, FloatBits(value)); }

double ByteBuffer::DoubleValue(std::int32_t pos) const { return DoubleFromBits(ReadBigEndian(pos, 8)); }

void ByteBuffer::SetDoubleValue(std::int32_t pos, double value) { WriteBigEndian(pos, 8, DoubleBits(value)); }

std::string ByteBuffer::AsciiText(std::int32_t pos, std::int32_t size) const {
  // Only a negative size is refused here. One that is too large goes on to CheckRead and raises
  // subscript out of range instead.
  if (size < 0) CheckSize(size, 0, kMaxLength, "size");
  CheckRead(pos, size);
  std::string_view field(reinterpret_cast<const char*>(bytes_.data()) + pos, static_cast<std::size_t>(size));
  // The text ends at the first zero byte, while trailing blanks stay part of it.
  const std::size_t nul = field.find('\0');
  if (nul != std::string_view::npos) field = field.substr(0, nul);
  return AnsiToUtf8(field);
}

void ByteBuffer::SetAsciiText(std::int32_t pos, std::int32_t size, std::string_view text) {
  if (size < 0) CheckSize(size, 0, kMaxLength, "size");
  std::string ansi = Utf8ToAnsi(text);
  // Cutting and padding happen after the conversion because size counts bytes in the buffer, not
  // those of the UTF-8 text.
  ansi.resize(static_cast<std::size_t>(size), ' ');
  std::uint8_t* out = Writable(pos, size);
  for (std::int32_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(ansi[static_cast<std::size_t>(i)]);
}

std::string ByteBuffer::PackedAsciiText(std::int32_t pos, std::int32_t size) const {
  if (size < 0) CheckSize(size, 0, kMaxLength, "size");
  CheckRead(pos, PackedBytes(size));
  std::string text;
  text.reserve(static_cast<std::size_t>(size));
  for (std::int32_t i = 0; i < size; ++i) {
    const std::int64_t bit = static_cast<std::int64_t>(i) * 6;  // first bit of the character
    const std::size_t at = static_cast<std::size_t>(pos + bit / 8);
    unsigned window = static_cast<unsigned>(bytes_[at]) << 8;
    // At the end of the buffer there is no next byte. CheckRead has covered every byte the text
    // needs, so the last character then lies wholly in the high half of the window.
    if (at + 1 < bytes_.size()) window |= bytes_[at + 1];
    // The window holds 16 bits, of which the six from bit % 8 on are wanted. Character 1 starts at
    // bit 6, so a shift by 4 brings bits 6 to 11 down.
    const unsigned code = (window >> (10 - bit % 8)) & 0x3F;
    // Undoes PackedCode: 0x01 becomes 0x41, the letter A, and codes from 0x20 on stand for
    // themselves.
    text.push_back(static_cast<char>(code < 0x20 ? code + 0x40 : code));
  }
  return text;
}

void ByteBuffer::SetPackedAsciiText(std::int32_t pos, std::int32_t size, std::string_view text) {
  if (size < 0) CheckSize(size, 0, kMaxLength, "size");
  std::string codes;
  std::size_t at = 0;
  while (at < text.size() && codes.size() < static_cast<std::size_t>(size)) codes.push_back(PackedCode(DecodeUtf8At(text, at)));
  codes.resize(static_cast<std::size_t>(size), PackedCode(U' '));
  const std::int64_t count = PackedBytes(size);
  std::uint8_t* out = Writable(pos, count);
  // The codes are merged with OR below, so old bits have to be cleared first. Unused bits at the
  // end stay 0.
  for (std::int64_t i = 0; i < count; ++i) out[i] = 0;
  for (std::int32_t i = 0; i < size; ++i) {
    const std::int64_t bit = static_cast<std::int64_t>(i) * 6;
    // Places the six bits in a 16-bit window over two bytes. "AB" and two blanks have the codes 01
    // 02 20 20 and give the bytes 04 28 20.
    const unsigned shifted = static_cast<unsigned>(codes[static_cast<std::size_t>(i)]) << (10 - bit % 8);
    out[bit / 8] |= static_cast<std::uint8_t>(shifted >> 8);
    if (bit / 8 + 1 < count) out[bit / 8 + 1] |= static_cast<std::uint8_t>(shifted & 0xFF);
  }
}

std::string ByteBuffer::HexText(std::int32_t pos, std::int32_t count) const {
  if (count < -1) CheckSize(count, -1, kMaxLength, "count");
  if (count == -1) {
    // Checks the position alone first; otherwise one beyond the end would make the count negative.
    CheckRead(pos, 0);
    count = Length() - pos;
  }
  CheckRead(pos, count);
  const auto from = static_cast<std::size_t>(pos);
  return HartHexText(std::span<const std::uint8_t>(bytes_).subspan(from, static_cast<std::size_t>(count)), ' ');
}

void ByteBuffer::SetHexText(std::int32_t pos, std::int32_t count, std::string_view text) {
  if (count < -1) CheckSize(count, -1, kMaxLength, "count");
  // Parsing comes before any write, so a malformed text leaves the buffer as it was.
  const Bytes parsed = ParseHex(text);
  const auto n = static_cast<std::int64_t>(parsed.size());
  if (count >= 0 && n > count) {
    Raise(VbErrorCode::InvalidProcedureCall,
          "the text holds " + std::to_string(n) + " bytes, more than the " + std::to_string(count) + " asked for");
  }
  std::uint8_t* out = Writable(pos, n);
  for (std::int64_t i = 0; i < n; ++i) out[i] = parsed[static_cast<std::size_t>(i)];
  // With -1 the text replaces everything from pos on, so older bytes behind it are cut off. With a
  // count they stay, even when the text holds fewer bytes than allowed.
  if (count == -1) bytes_.resize(static_cast<std::size_t>(pos + n));
}

std::uint64_t ByteBuffer::MaskedValue(std::int32_t pos, std::int32_t width, std::uint64_t mask) const {
  CheckSize(width, 1, 8, "width");
  // Moves the masked bits down to bit 0: the mask 0xF0 on 0xA5 gives 0x0A. A mask of 0 gives 0.
  return (ReadBigEndian(pos, width) & mask) >> LowestSetBit(mask);
}

void ByteBuffer::SetMaskedValue(std::int32_t pos, std::int32_t width, std::uint64_t mask, std::uint64_t value) {
  CheckSize(width, 1, 8, "width");
  const std::uint64_t fieldMask = width == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * width)) - 1;
  // Mask bits above the field are removed before the shift is taken, so that the lowest bit is one
  // inside the field.
  mask &= fieldMask;
  Writable(pos, width);  // extend first: the bits outside the mask read as 0
  const std::uint64_t field = ReadBigEndian(pos, width);
  const int shift = LowestSetBit(mask);
  // Bits outside the mask keep their value: 3 written with mask 0xF0 over 0xA5 gives 0x35. Bits of
  // value that exceed the mask are dropped without an error.
  WriteBigEndian(pos, width, (field & ~mask) | ((value << shift) & mask));
}

// Bit 0 is the rightmost character, so 5 in width 4 gives 0101. Bits above the width are left out,
// and width 0 gives an empty text.
std::string ByteBuffer::BitText(std::int64_t value, std::int32_t width) {
  CheckSize(width, 0, 64, "width");
  std::string text(static_cast<std::size_t>(width), '0');
  const auto bits = static_cast<std::uint64_t>(value);
  for (std::int32_t i = 0; i < width; ++i) {
    if ((bits >> i) & 1u) text[static_cast<std::size_t>(width - 1 - i)] = '1';
  }
  return text;
}

std::int32_t ByteBuffer::ShiftRight(std::int32_t value, std::int32_t count) {
  if (count < 0) CheckSize(count, 0, 31, "shift count");
  // C++ leaves a shift by 32 or more undefined, so the result is set here.
  if (count >= 32) return 0;
  // The unsigned type lets zeros enter from the left, also for negative numbers: -1 shifted by 28
  // is 15, not -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) >> count);
}

// countr_zero(0) is 64, and the callers would then shift by 64, which is undefined. Returning 0
// keeps an empty mask harmless.
int ByteBuffer::LowestSetBit(std::uint64_t mask) { return mask == 0 ? 0 : std::countr_zero(mask); }

}  // namespace qv
