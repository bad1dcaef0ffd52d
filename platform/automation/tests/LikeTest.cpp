/*
 * Checks Like, which matches a UTF-8 text against a wildcard pattern, from three sides. One table
 * pairs texts and patterns with the expected answer, a second test feeds malformed patterns that
 * must raise a ComError, and the last gives a long text to a pattern with many stars.
 */
#include "platform/automation/Like.h"

#include <gtest/gtest.h>

#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

TEST(LikeTest, PatternTable) {
  struct Case { const char* text; const char* pattern; bool match; };
  const Case cases[] = {
      {"", "", true},
      {"", "*", true},
      {"", "?", false},
      {"abc", "abc", true},
      {"abc", "ABC", false},  // binary compare
      {"abc", "a*", true},
      {"abc", "*c", true},
      {"abc", "*b*", true},
      {"abc", "a*b*c", true},
      {"abc", "a*d", false},
      {"aXbXc", "*X*c", true},
      {"abcabd", "*ab?", true},
      {"mississippi", "*sip*", true},
      {"mississippi", "m*iss*ppi", true},
      {"abc", "a?c", true},
      {"ac", "a?c", false},
      {"a1c", "a#c", true},
      {"abc", "a#c", false},
      {"F5", "[A-Z]#", true},
      {"f5", "[A-Z]#", false},
      {"f5", "[!A-Z]#", true},
      {"-", "[a-]", true},
      {"-", "[-a]", true},
      {"b", "[a-c-]", true},
      {"*", "[*]", true},
      {"x", "[*]", false},
      {"?", "[?]", true},
      {"#", "[#]", true},
      {"[", "[[]", true},
      {"a]", "a]", true},
      {"ab", "a[]b", true},  // "[]" stands for no character
      {"a", "[!]", true},
      {"abc", "[abc][abc][abc]", true},
      {"abd", "[abc][abc][abc]", false},
      {"Q480", "Q###", true},
      {"Q48", "Q###", false},
      {"\xC3\xA4", "?", true},           // "ä" is one character
      {"\xC3\xA4x", "[\xC3\xA0-\xC3\xBF]x", true},  // range of Latin-1 letters
      {"\xE2\x82\xAC", "[!a-z]", true},  // "€"
      {"a\xFF", "a?", true},            // a stray byte counts as one character
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Like(c.text, c.pattern), c.match) << '"' << c.text << "\" Like \"" << c.pattern << '"';
  }
}

TEST(LikeTest, InvalidPatternsRaiseError93) {
  // With "a[" the text is used up before the bracket is reached, and the error still has to come.
  for (const char* pattern : {"[abc", "a[", "[z-a]"}) {
    try {
      Like("a", pattern);
      // Reached only when Like returns without raising, so an accepted pattern can't pass
      // unnoticed.
      ADD_FAILURE() << pattern;
    } catch (const ComError& error) {
      EXPECT_EQ(error.VbNumber(), 93) << pattern;
      EXPECT_EQ(error.Description(), "Invalid pattern string");
    }
  }
}

TEST(LikeTest, LongRunsOfStarsStayFast) {
  // No time is measured here. A matcher that retried each star at each position would simply not
  // finish, since the first text holds no b and makes it try every combination.
  const std::string text(5000, 'a');
  EXPECT_FALSE(Like(text, "*a*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(Like(text + "b", "*a*a*a*a*a*a*a*a*b"));
}

}  // namespace
}  // namespace qv
