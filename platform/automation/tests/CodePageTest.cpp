#include <gtest/gtest.h>

#include <string>

#include "platform/automation/CodePage.h"
#include "platform/automation/Utf8Text.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

std::string AllBytes() {
  std::string bytes;
  for (int i = 1; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

TEST(CodePageTest, AnsiRoundTripsEveryByte) {
  const std::string bytes = AllBytes();
  const std::string utf8 = AnsiToUtf8(bytes);
  EXPECT_EQ(CodePointCount(utf8), bytes.size());
  EXPECT_EQ(Utf8ToAnsi(utf8), bytes);
}

TEST(CodePageTest, HighControlRange) {
  EXPECT_EQ(AnsiToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(Utf8ToAnsi("\xE2\x82\xAC"), "\x80");
  EXPECT_EQ(AnsiByteToCodePoint(0x8A), U'\u0160');
  EXPECT_EQ(AnsiByteToCodePoint(0x9F), U'\u0178');
  EXPECT_EQ(AnsiByteToCodePoint(0x99), U'\u2122');
  for (std::uint8_t undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(AnsiByteToCodePoint(undefined), static_cast<char32_t>(undefined));
    EXPECT_EQ(AnsiCodeOf(undefined), undefined);
  }
  EXPECT_EQ(AnsiCodeOf(U'\u00E9'), 233);
  EXPECT_EQ(AnsiCodeOf(U'\u0080'), -1);  // U+0080 is not in the code page: 0x80 is the euro
  EXPECT_EQ(AnsiCodeOf(U'\u0410'), -1);
}

TEST(CodePageTest, CharactersOutsideBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToAnsi("Caf\xC3\xA9 \xD0\x96 \xF0\x9F\x98\x80!"), "Caf\xE9 ? ?!");
  EXPECT_EQ(Utf8ToAnsi("a\xFF"
                       "b"),
            "a?b");  // ill-formed UTF-8
  EXPECT_EQ(Utf8ToAnsi(""), "");
}

TEST(CodePageTest, LowBytesToAnsi) {
  EXPECT_EQ(LowBytesToAnsi("abc"), "abc");
  EXPECT_EQ(LowBytesToAnsi("\xC3\xA9"), "\xC3\xA9");  // U+00E9 stays
  // U+0416 (low byte 0x16), U+20AC (0xAC), U+0100 (0x00: dropped).
  EXPECT_EQ(LowBytesToAnsi("\xD0\x96\xE2\x82\xAC\xC4\x80"), "\x16\xC2\xAC");
  // U+0180 has the low byte 0x80, the euro sign of the code page.
  EXPECT_EQ(LowBytesToAnsi("\xC6\x80"), "\xE2\x82\xAC");
  // U+1F600 is the surrogate pair D83D DE00: low bytes 0x3D and nothing.
  EXPECT_EQ(LowBytesToAnsi("\xF0\x9F\x98\x80"), "=");
  const std::string reduced = LowBytesToAnsi("\xE4\xB8\xAD\xE6\x96\x87 text");
  for (char32_t cp : DecodeUtf8(reduced)) EXPECT_GE(AnsiCodeOf(cp), 0);
}

TEST(CodePageTest, Cyrillic) {
  EXPECT_EQ(Cp1251ByteToCodePoint(0xC0), U'\u0410');
  EXPECT_EQ(Cp1251ByteToCodePoint(0xFF), U'\u044F');
  EXPECT_EQ(Cp1251ByteToCodePoint(0x82), U'\u201A');
  EXPECT_EQ(Cp1251ByteToCodePoint(0xA8), U'\u0401');
  EXPECT_EQ(Cp1251ByteToCodePoint(0xB9), U'\u2116');
  EXPECT_EQ(Cp1251ByteToCodePoint(0x98), U'\u0098');
  EXPECT_EQ(Cp1251ByteToCodePoint(0x41), U'A');
  EXPECT_EQ(Cp1251ToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2"),
            "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
}

TEST(Utf8TextTest, CountsCodePoints) {
  EXPECT_EQ(CodePointCount(""), 0u);
  EXPECT_EQ(CodePointCount("abc"), 3u);
  EXPECT_EQ(CodePointCount("\xC2\xB0"
                           "C"),
            2u);
  EXPECT_EQ(CodePointCount("\xE2\x82\xAC\xF0\x9F\x98\x80"), 2u);
  EXPECT_EQ(CodePointCount("a\x80\xC3"), 3u);     // stray bytes count one each
  EXPECT_EQ(CodePointCount("\xED\xA0\x80"), 3u);  // encoded surrogate: ill-formed
  EXPECT_EQ(CodePointCount("\xC0\xAF"), 2u);      // overlong form: ill-formed
}

TEST(Utf8TextTest, LeftMidRight) {
  const std::string text =
      "\xC3\xA4"
      "bc\xE2\x82\xAC"
      "d";  // "äbc€d"
  EXPECT_EQ(Utf8Left(text, 1), "\xC3\xA4");
  EXPECT_EQ(Utf8Left(text, 4),
            "\xC3\xA4"
            "bc\xE2\x82\xAC");
  EXPECT_EQ(Utf8Left(text, 99), text);
  EXPECT_EQ(Utf8Left(text, 0), "");
  EXPECT_EQ(Utf8Right(text, 2),
            "\xE2\x82\xAC"
            "d");
  EXPECT_EQ(Utf8Right(text, 99), text);
  EXPECT_EQ(Utf8Mid(text, 2, 3), "bc\xE2\x82\xAC");
  EXPECT_EQ(Utf8Mid(text, 4),
            "\xE2\x82\xAC"
            "d");
  EXPECT_EQ(Utf8Mid(text, 6), "");
  EXPECT_EQ(Utf8Mid(text, 1, 0), "");
  try {
    Utf8Mid(text, 0);
    FAIL() << "start 0 must raise";
  } catch (const ComError& e) {
    EXPECT_EQ(e.VbNumber(), 5);
  }
}

TEST(Utf8TextTest, EncodeDecode) {
  EXPECT_EQ(EncodeUtf8(U'\u20AC'), "\xE2\x82\xAC");
  EXPECT_EQ(EncodeUtf8(U'\U0001F600'), "\xF0\x9F\x98\x80");
  EXPECT_EQ(EncodeUtf8(static_cast<char32_t>(0xD800)), "\xEF\xBF\xBD");
  EXPECT_EQ(DecodeUtf8("a\xE2\x82\xAC"), U"a\u20AC");
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("x\xC3\xA9y")), "x\xC3\xA9y");
}

TEST(Utf8TextTest, Utf16Forms) {
  EXPECT_EQ(Utf8ToUtf16("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), u"a\u00E9\u20AC\U0001F600");
  EXPECT_EQ(Utf16ToUtf8(u"a\u00E9\u20AC\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8ToUtf16(""), u"");
  EXPECT_EQ(Utf16ToUtf8(u""), "");
  // Each ill-formed byte is one U+FFFD: cut off, overlong, an encoded surrogate, beyond U+10FFFF.
  EXPECT_EQ(Utf8ToUtf16("x\xE2\x82"), u"x\uFFFD\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xC0\x80"), u"\uFFFD\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xF4\x90\x80\x80z"), u"\uFFFD\uFFFD\uFFFD\uFFFDz");
  // Unpaired surrogates: alone, reversed, a high one at the end.
  const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0xDC00, 0xD800, 0xD83D};
  EXPECT_EQ(Utf16ToUtf8(std::u16string_view(lone, 7)),
            "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace qv
