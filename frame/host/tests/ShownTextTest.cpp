// The console's columns by the characters shown and a method message's texts escaped with its line
// layout kept.

#include <gtest/gtest.h>

#include <string>

#include "frame/host/common/ShownText.h"

namespace qv {
namespace {

// "Référence" takes 11 bytes in UTF-8 but shows 9 characters, so a byte count would misalign the
// columns. Bytes that form no whole character count one each: the cut-off sequence E2 82 gives 2.
TEST(ShownText, WidthCountsCharactersNotBytes) {
  struct Case {
    const char* text;
    std::size_t width;
  };
  for (const Case& c :
       {Case{"", 0}, Case{"Tag", 3}, Case{"R\u00E9f\u00E9rence", 9}, Case{"Info \u00FCber", 9}, Case{"20 \u00B0C", 5},
        Case{"\u20AC", 1}, Case{"\U0001F600", 1}, Case{"\\x1B[2J", 7}, Case{"\xFF\xC3", 2}, Case{"\xE2\x82", 2}}) {
    EXPECT_EQ(ShownWidth(c.text), c.width) << c.text;
  }
}

TEST(ShownText, PaddingFillsToTheCharactersShownAndKeepsAWiderTextWhole) {
  // "Réf" is 4 bytes but 3 characters, so a width of 5 needs two spaces; padding by bytes would
  // add one.
  EXPECT_EQ(PaddedRight("R\u00E9f", 5), "R\u00E9f  ");
  EXPECT_EQ(PaddedLeft("\u00B0C", 4), "  \u00B0C");
  EXPECT_EQ(PaddedRight("abcdef", 3), "abcdef");
  const std::string wide(600, 'x');
  EXPECT_EQ(PaddedRight(wide, 32), wide);
  EXPECT_EQ(PaddedLeft(wide, 7), wide);
}

TEST(ShownText, AMessageIsEscapedWithItsTabsAndLineEndsKept) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // A CR stays only as part of a CRLF; alone it would send the cursor back over text already
  // shown, so it becomes \x0D.
  for (const Case& c : {Case{"High Alarm:\t\t21.75 mA\r\nLow", "High Alarm:\t\t21.75 mA\r\nLow"},
                        Case{"one\ntwo\n", "one\ntwo\n"}, Case{"\x1b]0;title\x07\x1b[2J", "\\x1B]0;title\\x07\\x1B[2J"},
                        Case{"over\rwritten", "over\\x0Dwritten"}, Case{"T\x1b[31m\nR\xFF", "T\\x1B[31m\nR\\xFF"}}) {
    EXPECT_EQ(EscapedLines(c.text), c.shown) << c.text;
  }
}

}  // namespace
}  // namespace qv
