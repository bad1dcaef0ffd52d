// Text as a terminal may show it: what could steer the terminal escaped, cut where asked.

#include <gtest/gtest.h>

#include <string>

#include "platform/terminaltext/TerminalText.h"

namespace qv {
namespace {

// Checks both results of TerminalText for each row: the text returned and the flag set through the
// pointer.
TEST(TerminalText, EscapesWhatCouldSteerATerminalAndCutsWhereAsked) {
  // The strings are built from literals, so a row's text would end at a NUL byte and none can be
  // tested this way.
  struct Case {
    const char* name;
    std::string text;
    TerminalTextForm form;
    std::string shown;
  };
  const Case cases[] = {
      {"plain", "TT-480", {}, "TT-480"},
      {"C0 and DEL", "a\x01\x1b\x7f", {}, "a\\x01\\x1B\\x7F"},
      {"line end escaped", "a\nb", {}, "a\\x0Ab"},
      {"line end kept", "a\nb\t", {.keepLineEnds = true}, "a\nb\\x09"},
      {"C1 first and last", "\xc2\x80\xc2\x9f", {}, "\\xC2\\x80\\xC2\\x9F"},
      {"no-break space kept", "\xc2\xa0", {}, "\xc2\xa0"},
      {"overlong lead C0 and C1", "\xc0\x80\xc1\xbf", {}, "\\xC0\\x80\\xC1\\xBF"},
      {"overlong three bytes", "\xe0\x80\xaf", {}, "\\xE0\\x80\\xAF"},
      {"surrogate", "\xed\xa0\x80", {}, "\\xED\\xA0\\x80"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", {}, "\\xF4\\x90\\x80\\x80"},
      {"stray continuation and cut sequence", "\x80\xe2\x82", {}, "\\x80\\xE2\\x82"},
      {"letters kept",
       "Gr\xc3\xbc\xc3\x9f"
       "e \xe2\x82\xac \xf0\x9f\x98\x80",
       {},
       "Gr\xc3\xbc\xc3\x9f"
       "e \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"cut by characters", "\xc3\xa4\xc3\xa4\xc3\xa4", {.characters = 2}, "\xc3\xa4\xc3\xa4..."},
      {"an escape counts as one", "\x1b\x1b\x1b", {.characters = 2}, "\\x1B\\x1B..."},
      {"not cut at the limit", "ab", {.characters = 2}, "ab"},
  };
  for (const auto& c : cases) {
    // Declared anew for each row because TerminalText sets the flag to true but never back to
    // false.
    bool escaped = false;
    EXPECT_EQ(TerminalText(c.text, c.form, &escaped), c.shown) << c.name;
    // The expected flag is read from the expected text, which works as long as no row's input
    // itself holds a backslash followed by x. A cut alone leaves it false, as in the row cut by
    // characters.
    EXPECT_EQ(escaped, c.shown.find("\\x") != std::string::npos) << c.name;
  }
}

}  // namespace
}  // namespace qv
