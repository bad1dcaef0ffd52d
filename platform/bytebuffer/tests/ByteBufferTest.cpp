/*
 * Checks ByteBuffer by writing through one typed view and comparing the raw bytes, mostly as
 * HexText, so that a setter and getter sharing the same mistake can't hide it. FromHex builds
 * buffers with known content, and VbNumberOf turns a raised ComError into its number so that
 * failures compare like values. Many tests run a chain of writes on one buffer: each expected text
 * depends on the writes before it, so steps can't be reordered or removed alone. Error cases are
 * often followed by a check that the buffer kept its content.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/automation/Variant.h"
#include "platform/bytebuffer/ByteBuffer.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

// Position 0 with count -1 makes the text the whole content. Malformed text raises a ComError
// here, which ends the calling test.
ByteBuffer FromHex(const std::string& hex) {
  ByteBuffer buffer;
  buffer.SetHexText(0, -1, hex);
  return buffer;
}

// Returns 0 when the step raises nothing, so a missing error shows up as a plain number mismatch.
// Only ComError is caught; another exception type passes through to the test framework. The source
// is checked here, which covers it for every error case using this helper.
int VbNumberOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const ComError& error) {
    EXPECT_EQ(error.Source(), "ByteBuffer");
    return error.VbNumber();
  }
  return 0;
}

TEST(ByteBuffer, BigEndianIntegersOfEverySize) {
  ByteBuffer b;
  b.SetUnsignedValue(0, 2, 1000);
  EXPECT_EQ(b.HexText(0, -1), "03 E8");
  b.SetUnsignedValue(2, 1, 7);
  EXPECT_EQ(b.HexText(0, -1), "03 E8 07");
  // Position 3 is the current end, so this write appends. -2 in three bytes is FF FF FE, which
  // reads back as -2 signed and 0xFFFFFE unsigned.
  b.SetSignedValue(3, 3, -2);
  EXPECT_EQ(b.HexText(3, 3), "FF FF FE");
  EXPECT_EQ(b.SignedValue(3, 3), -2);
  EXPECT_EQ(b.UnsignedValue(3, 3), 0xFFFFFEu);
  b.SetUnsignedValue(6, 8, 0x0102030405060708ull);
  EXPECT_EQ(b.HexText(6, 8), "01 02 03 04 05 06 07 08");
  EXPECT_EQ(b.UnsignedValue(6, 8), 0x0102030405060708ull);
  // Overwrites bytes 0 to 7 with 80 and seven zeros. Byte 0 alone is then 80, or -128 as a signed
  // byte, and the length stays at 14 because nothing was appended.
  b.SetSignedValue(0, 8, INT64_MIN);
  EXPECT_EQ(b.SignedValue(0, 8), INT64_MIN);
  EXPECT_EQ(b.SignedValue(0, 1), -128);
  EXPECT_EQ(b.Length(), 14);

  // A 16-bit command number as the extended-command prefix.
  ByteBuffer c;
  c.SetSignedValue(0, 2, 1000);
  EXPECT_EQ(c.UnsignedValue(0, 1), 0x03u);
  EXPECT_EQ(c.UnsignedValue(1, 1), 0xE8u);
}

TEST(ByteBuffer, SettersAcceptUnsignedOrTwosComplementAndRaiseOverflowBeyond) {
  ByteBuffer b;
  b.SetUnsignedValue(0, 1, static_cast<std::uint64_t>(-1));  // -1 held in a signed integer
  // The 64-bit value has its upper 32 bits set, yet it fits four bytes because those bits only
  // repeat the sign. A check on unsigned magnitude alone would refuse it.
  b.SetUnsignedValue(1, 4, static_cast<std::uint64_t>(std::int64_t{-1}));
  b.SetSignedValue(5, 1, 255);
  b.SetSignedValue(6, 2, -32768);
  EXPECT_EQ(b.HexText(0, -1), "FF FF FF FF FF FF 80 00");

  struct Case {
    std::function<void()> step;
    int vbNumber;
  };
  // The values lie just outside the accepted range: one byte takes -128 to 255, so -129 and 256
  // overflow. The steps share b by reference, which lets the check after the loop see any partial
  // write.
  const Case cases[] = {
      {[&] { b.SetUnsignedValue(0, 1, 256); }, 6},
      {[&] { b.SetUnsignedValue(0, 1, static_cast<std::uint64_t>(std::int64_t{-129})); }, 6},
      {[&] { b.SetUnsignedValue(0, 3, 0x1000000); }, 6},
      {[&] { b.SetSignedValue(0, 1, -129); }, 6},
      {[&] { b.SetSignedValue(0, 2, 65536); }, 6},
      {[&] { b.SetUnsignedValue(0, 0, 1); }, 5},
      {[&] { b.SetSignedValue(0, 9, 1); }, 5},
      {[&] { b.UnsignedValue(0, 0); }, 5},
      {[&] { b.SetUnsignedValue(-1, 1, 1); }, 9},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(VbNumberOf(cases[i].step), cases[i].vbNumber) << "case " << i;
  }
  EXPECT_EQ(b.HexText(0, -1), "FF FF FF FF FF FF 80 00");  // failed writes changed nothing
}

TEST(ByteBuffer, WritingBehindTheEndExtendsWithZeros) {
  ByteBuffer b;
  // The write starts three bytes behind the end of an empty buffer, so bytes 0 to 2 are created as
  // zeros before AB.
  b.SetUnsignedValue(3, 1, 0xAB);
  EXPECT_EQ(b.HexText(0, -1), "00 00 00 AB");
  b.SetLength(6);
  EXPECT_EQ(b.HexText(0, -1), "00 00 00 AB 00 00");
  b.SetLength(2);
  EXPECT_EQ(b.HexText(0, -1), "00 00");
  b.SetLength(0);
  EXPECT_EQ(b.Length(), 0);
  EXPECT_EQ(VbNumberOf([&] { b.SetLength(-1); }), 5);
  // The field would end at 0x7FFFFFF4, which still fits a 32-bit integer, so a check for position
  // overflow alone would not raise this error.
  EXPECT_EQ(VbNumberOf([&] { b.SetUnsignedValue(0x7FFFFFF0, 4, 1); }), 9);  // no giant allocation
  EXPECT_EQ(b.Length(), 0);
}

TEST(ByteBuffer, ReadingBehindTheEndIsSubscriptOutOfRange) {
  const ByteBuffer b = FromHex("01 02 03");
  // The buffer has three bytes, and several reads start inside it but end behind it: 8 packed
  // characters, for example, need 6 bytes. HexText with count -1 fails from position 4, while
  // position 3, exactly the end, is allowed below.
  const std::function<void()> reads[] = {
      [&] { b.UnsignedValue(2, 2); },  [&] { b.SignedValue(3, 1); },       [&] { b.SingleValue(0); },
      [&] { b.DoubleValue(0); },       [&] { b.AsciiText(1, 3); },         [&] { b.PackedAsciiText(0, 8); },
      [&] { b.HexText(1, 3); },        [&] { b.HexText(4, -1); },          [&] { b.MaskedValue(2, 2, 0xFF); },
      [&] { b.UnsignedValue(-1, 1); },
  };
  for (std::size_t i = 0; i < std::size(reads); ++i) EXPECT_EQ(VbNumberOf(reads[i]), 9) << "read " << i;
  EXPECT_EQ(b.HexText(3, -1), "");  // at the end: nothing, no error
  EXPECT_EQ(b.HexText(3, 0), "");
}

TEST(ByteBuffer, IeeeSingleAndDouble) {
  ByteBuffer b;
  b.SetSingleValue(0, 1.234567f);
  EXPECT_EQ(b.HexText(0, -1), "3F 9E 06 4B");
  EXPECT_EQ(b.SingleValue(0), 1.234567f);
  // -2.5 is -1.25 * 2^1: sign and exponent give C00, the fraction .25 gives the 4, hence C0 04 and
  // six zeros.
  b.SetDoubleValue(4, -2.5);
  EXPECT_EQ(b.HexText(4, 8), "C0 04 00 00 00 00 00 00");
  EXPECT_EQ(b.DoubleValue(4), -2.5);

  // The HART not-a-number: read as a single and written back unchanged.
  ByteBuffer nan = FromHex("7F A0 00 00");
  // 7F A0 00 00 has the top fraction bit clear, which makes it a signalling NaN. Some
  // floating-point conversions set that bit and would yield 7F E0 00 00. The bytes are compared
  // because a NaN never equals itself.
  const float value = nan.SingleValue(0);
  EXPECT_TRUE(std::isnan(value));
  ByteBuffer copy;
  copy.SetSingleValue(0, value);
  EXPECT_EQ(copy.HexText(0, -1), "7F A0 00 00");
  copy.SetSingleValue(0, -INFINITY);
  EXPECT_EQ(copy.HexText(0, -1), "FF 80 00 00");
}

TEST(ByteBuffer, AsciiTextPadsWithBlanksAndStopsAtZero) {
  ByteBuffer b;
  b.SetAsciiText(0, 6, "AB");
  EXPECT_EQ(b.HexText(0, -1), "41 42 20 20 20 20");
  EXPECT_EQ(b.AsciiText(0, 6), "AB    ");
  // Only three bytes are written; the blanks behind them are left from the six-character write
  // above.
  b.SetAsciiText(0, 3, "TOOLONG");
  EXPECT_EQ(b.AsciiText(0, 6), "TOO   ");
  // The cut counts characters, not the bytes of the UTF-8 literal: four bytes would end after the
  // ü, four characters include the ß. Reading converts back to UTF-8.
  b.SetAsciiText(0, 4, "Grüße");  // one ANSI byte per character
  EXPECT_EQ(b.HexText(0, 4), "47 72 FC DF");
  EXPECT_EQ(b.AsciiText(0, 4), "Grüß");
  b.SetAsciiText(0, 2, "\xE2\x82\xAC\xE4\xB8\xAD");  // euro sign (0x80), a CJK character
  EXPECT_EQ(b.HexText(0, 2), "80 3F");

  ByteBuffer z = FromHex("48 49 00 4A");
  EXPECT_EQ(z.AsciiText(0, 4), "HI");
  EXPECT_EQ(z.AsciiText(0, 0), "");
  EXPECT_EQ(VbNumberOf([&] { z.AsciiText(0, -1); }), 5);
}

TEST(ByteBuffer, PackedAsciiKnownValues) {
  struct Case {
    const char* text;
    std::int32_t size;
    const char* hex;
    const char* readBack;
  };
  // Worked example: "AB" gives the codes 000001 and 000010, and two padding blanks give 100000
  // each. Joined and regrouped by eight bits they are 00000100 00101000 00100000, or 04 28 20.
  // Padding is therefore not a row of zero or 20 bytes.
  const Case cases[] = {
      {"1234", 4, "C7 2C F4", "1234"},
      {"HART", 4, "20 14 94", "HART"},
      {"ABCD", 4, "04 20 C4", "ABCD"},
      {"hart", 4, "20 14 94", "HART"},                       // lower case is upper-cased
      {"AB", 4, "04 28 20", "AB  "},                          // padded with blanks
      {"", 4, "82 08 20", "    "},
      {"ABCDEFGH", 4, "04 20 C4", "ABCD"},                    // cut to size
      {"a~b{", 4, "07 F0 BF", "A?B?"},                        // ~ (0x7E) and { are outside the set
      {"\xC3\xA9X", 4, "FD 88 20", "?X  "},                   // é is one character, written as ?
      {"@_ ?", 4, "01 F8 3F", "@_ ?"},                        // the ends of the character set
      {"TT-101  ", 8, "51 4B 71 C3 18 20", "TT-101  "},
  };
  for (const auto& c : cases) {
    // A fresh buffer for each case makes the full hex text prove the field's length as well as its
    // bits.
    ByteBuffer b;
    b.SetPackedAsciiText(0, c.size, c.text);
    EXPECT_EQ(b.HexText(0, -1), c.hex) << c.text;
    EXPECT_EQ(b.PackedAsciiText(0, c.size), c.readBack) << c.text;
  }
}

TEST(ByteBuffer, PackedAsciiFieldInsideABufferAndOddSizes) {
  ByteBuffer b = FromHex("AA BB CC DD EE FF");
  b.SetPackedAsciiText(1, 4, "HART");
  EXPECT_EQ(b.HexText(0, -1), "AA 20 14 94 EE FF");
  EXPECT_EQ(b.PackedAsciiText(1, 4), "HART");

  ByteBuffer eight;
  eight.SetPackedAsciiText(0, 8, "ABCDEFGH");
  EXPECT_EQ(eight.Length(), 6);  // 8 characters in 6 bytes

  ByteBuffer odd;  // 5 characters take 30 bits: 4 bytes, the 2 low bits of the last are 0
  // The fifth character, E, has the code 000101; with two zero bits behind it the last byte is
  // 00010100, or 14.
  odd.SetPackedAsciiText(0, 5, "ABCDE");
  EXPECT_EQ(odd.Length(), 4);
  EXPECT_EQ(odd.HexText(0, -1), "04 20 C4 14");
  EXPECT_EQ(odd.PackedAsciiText(0, 5), "ABCDE");
}

TEST(ByteBuffer, HexTextGetAndLet) {
  ByteBuffer b = FromHex("7f a0 00 00");
  EXPECT_EQ(b.HexText(0, -1), "7F A0 00 00");
  EXPECT_EQ(b.HexText(1, 2), "A0 00");
  EXPECT_EQ(b.HexText(1, -1), "A0 00 00");

  b.SetHexText(0, -1, "0A1F");  // without blanks, as the wrapper writes it; the tail goes
  EXPECT_EQ(b.HexText(0, -1), "0A 1F");
  // The buffer holds two bytes, so the write at 3 leaves a zero at index 2. Tabs and blanks at the
  // ends count as separators.
  b.SetHexText(3, -1, "  01\t02 ");
  EXPECT_EQ(b.HexText(0, -1), "0A 1F 00 01 02");
  b.SetHexText(1, 2, "FFEE");  // counted: the rest stays
  EXPECT_EQ(b.HexText(0, -1), "0A FF EE 01 02");
  // The count is an upper limit: one byte is given for three, so only byte 0 changes and nothing
  // is padded.
  b.SetHexText(0, 3, "11");
  EXPECT_EQ(b.HexText(0, -1), "11 FF EE 01 02");
  b.SetHexText(0, -1, "");
  EXPECT_EQ(b.Length(), 0);

  // One buffer takes all the refused texts. "0x7F" has an even length, so it is the x that fails,
  // and "01 02" is valid text that exceeds its count.
  ByteBuffer c = FromHex("01 02");
  EXPECT_EQ(VbNumberOf([&] { c.SetHexText(0, -1, "7G"); }), 13);
  EXPECT_EQ(VbNumberOf([&] { c.SetHexText(0, -1, "7 A0"); }), 13);   // a group of odd length
  EXPECT_EQ(VbNumberOf([&] { c.SetHexText(0, -1, "0x7F"); }), 13);
  EXPECT_EQ(VbNumberOf([&] { c.SetHexText(0, 1, "01 02"); }), 5);   // more bytes than counted
  EXPECT_EQ(VbNumberOf([&] { c.HexText(0, -2); }), 5);
  EXPECT_EQ(c.HexText(0, -1), "01 02");  // unchanged by the failed writes
}

TEST(ByteBuffer, MaskedValues) {
  // Two masked items sharing a byte: 0xF0 <- 5, 0x0F <- 3 gives 53.
  ByteBuffer b;
  b.SetMaskedValue(0, 1, 0xF0, 5);
  b.SetMaskedValue(0, 1, 0x0F, 3);
  EXPECT_EQ(b.HexText(0, -1), "53");
  EXPECT_EQ(b.MaskedValue(0, 1, 0xF0), 5u);
  EXPECT_EQ(b.MaskedValue(0, 1, 0x0F), 3u);
  EXPECT_EQ(b.MaskedValue(0, 1, 0x0C), 0u);
  EXPECT_EQ(b.MaskedValue(0, 1, 0x00), 0u);

  // Only the mask's bits change; a value wider than the mask is cut to it.
  ByteBuffer r = FromHex("12 34");
  // The mask's lowest bit is 4, so 0xAB becomes 0x0AB0. The field 0x1234 keeps 0x1004 outside the
  // mask, and together they give 0x1AB4.
  r.SetMaskedValue(0, 2, 0x0FF0, 0xAB);
  EXPECT_EQ(r.HexText(0, -1), "1A B4");
  // 0xFF shifted by 7 is 0x7F80, cut to 0x0080. That bit is already set in B4, so the bytes stay
  // the same; the next write clears it and B4 becomes 34.
  r.SetMaskedValue(0, 2, 0x0080, 0xFF);
  EXPECT_EQ(r.HexText(0, -1), "1A B4");
  r.SetMaskedValue(0, 2, 0x0080, 0);
  EXPECT_EQ(r.HexText(0, -1), "1A 34");
  EXPECT_EQ(r.MaskedValue(0, 2, 0xFF00), 0x1Au);

  // A field behind the end extends the buffer before the bits are set.
  ByteBuffer e = FromHex("01");
  e.SetMaskedValue(1, 2, 0x01FF00, 0x7E);  // width 2 field at 1, mask bits above the field ignored
  EXPECT_EQ(e.HexText(0, -1), "01 7E 00");
  EXPECT_EQ(VbNumberOf([&] { e.MaskedValue(0, 0, 1); }), 5);
  EXPECT_EQ(VbNumberOf([&] { e.SetMaskedValue(0, 9, 1, 1); }), 5);
}

TEST(ByteBuffer, BitHelpers) {
  EXPECT_EQ(ByteBuffer::BitText(5, 8), "00000101");
  EXPECT_EQ(ByteBuffer::BitText(0x1FF, 4), "1111");
  EXPECT_EQ(ByteBuffer::BitText(-1, 12), "111111111111");
  EXPECT_EQ(ByteBuffer::BitText(3, 0), "");
  EXPECT_EQ(ByteBuffer::BitAnd(0x0F0F, 0x00FF), 0x000F);
  EXPECT_EQ(ByteBuffer::BitOr(0x0F00, 0x00F0), 0x0FF0);
  EXPECT_EQ(ByteBuffer::BitNot(0), -1);
  EXPECT_EQ(ByteBuffer::ShiftRight(0x80, 7), 1);
  // An arithmetic shift would keep the sign and give -1. The count of 32 below needs its own
  // handling, since C++ leaves a 32-bit shift by 32 undefined.
  EXPECT_EQ(ByteBuffer::ShiftRight(-1, 28), 0xF);  // zeros come in from the left
  EXPECT_EQ(ByteBuffer::ShiftRight(-1, 32), 0);
  EXPECT_EQ(ByteBuffer::LowestSetBit(0), 0);
  EXPECT_EQ(ByteBuffer::LowestSetBit(0x00FF00), 8);
  EXPECT_EQ(VbNumberOf([] { ByteBuffer::BitText(1, 65); }), 5);
  EXPECT_EQ(VbNumberOf([] { ByteBuffer::ShiftRight(1, -1); }), 5);
}

TEST(ByteBuffer, ContentFromBytesAndVariants) {
  ByteBuffer b(ByteBuffer::Bytes{0x7F, 0xA0});
  EXPECT_EQ(b.HexText(0, -1), "7F A0");
  b.SetContent(Variant::Bytes({1, 2, 3}));
  EXPECT_EQ(b.Content(), (ByteBuffer::Bytes{1, 2, 3}));
  b.SetContent(Variant(""));
  EXPECT_EQ(b.Length(), 0);
  // Puts a byte back first, so that the Empty variant has something to remove. Text other than ""
  // is refused even if it looks like hexadecimal digits.
  b.SetContent(ByteBuffer::Bytes{9});
  b.SetContent(Variant());
  EXPECT_EQ(b.Length(), 0);
  EXPECT_EQ(VbNumberOf([&] { b.SetContent(Variant("7F")); }), 13);
  EXPECT_EQ(VbNumberOf([&] { b.SetContent(Variant(std::int32_t{1})); }), 13);
}

}  // namespace
}  // namespace qv
