/*
 * Matches a text against a wildcard pattern in three steps: both strings are decoded to code
 * points, the pattern is compiled to a list of tokens, and Like walks text and tokens side by
 * side. Each token except a run takes exactly one code point, which keeps the walk simple. A
 * malformed pattern raises its error during compiling, before any text is compared, so it fails
 * even for an empty text.
 */
#include "platform/automation/Like.h"

#include <string>
#include <vector>

#include "platform/com/errors/ComError.h"

namespace qv {

namespace {

constexpr int kInvalidPattern = 93;

[[noreturn]] void InvalidPattern() {
  throw ComError(VbError(kInvalidPattern), "", "Invalid pattern string");
}

// UTF-8 to code points; a byte that starts no valid sequence stands for itself.
std::u32string Decode(std::string_view text) {
  std::u32string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 1;
    char32_t value = lead;
    // The lead byte gives the length and the top bits. For the bytes C3 A9 the value starts as 3
    // and becomes (3 << 6) | 0x29 = 0xE9, one code point that a single "?" covers.
    if (lead >= 0xF0 && lead <= 0xF4) { length = 4; value = lead & 0x07u; }
    else if (lead >= 0xE0) { length = 3; value = lead & 0x0Fu; }
    else if (lead >= 0xC2 && lead < 0xE0) { length = 2; value = lead & 0x1Fu; }
    if (lead >= 0xF5) length = 1, value = lead;
    bool valid = length > 1 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0u) != 0x80u) valid = false;
      else value = (value << 6) | (next & 0x3Fu);
    }
    // Only the lead byte is consumed here; the bytes after it are examined again on their own
    // turn.
    if (length > 1 && !valid) {
      length = 1;
      value = lead;
    }
    result += value;
    i += static_cast<std::size_t>(length);
  }
  return result;
}

struct Token {
  enum Kind { Literal, AnyOne, AnyRun, Digit, Set } kind = Literal;
  char32_t literal = 0;
  bool negated = false;
  std::vector<std::pair<char32_t, char32_t>> ranges;

  bool Matches(char32_t c) const {
    switch (kind) {
      case Literal: return c == literal;
      case AnyOne: return true;
      case Digit: return c >= U'0' && c <= U'9';
      case Set: {
        bool inSet = false;
        for (const auto& [low, high] : ranges) {
          if (c >= low && c <= high) {
            inSet = true;
            break;
          }
        }
        return inSet != negated;
      }
      case AnyRun: return true;
    }
    return false;
  }
};

std::vector<Token> Compile(const std::u32string& pattern) {
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char32_t c = pattern[i];
    Token token;
    if (c == U'*') {
      if (!tokens.empty() && tokens.back().kind == Token::AnyRun) continue;
      token.kind = Token::AnyRun;
    } else if (c == U'?') {
      token.kind = Token::AnyOne;
    } else if (c == U'#') {
      token.kind = Token::Digit;
    } else if (c == U'[') {
      // The first "]" closes the list, so a list cannot hold "]" itself.
      const std::size_t close = pattern.find(U']', i + 1);
      if (close == std::u32string::npos) InvalidPattern();
      std::size_t j = i + 1;
      if (j < close && pattern[j] == U'!') {
        token.negated = true;
        ++j;
      }
      // "[!]" does not stop here: it becomes a negated set without ranges, which matches any one
      // character.
      if (j == close && !token.negated) {
        i = close;  // "[]" stands for no character
        continue;
      }
      while (j < close) {
        const char32_t low = pattern[j];
        // A range needs a character after the "-" inside the list: "[a-]" fails this test at "a"
        // and yields two single characters.
        if (j + 2 < close && pattern[j + 1] == U'-') {
          const char32_t high = pattern[j + 2];
          if (high < low) InvalidPattern();
          token.ranges.emplace_back(low, high);
          j += 3;
        } else {
          token.ranges.emplace_back(low, low);  // "-" first or last is a plain character
          ++j;
        }
      }
      token.kind = Token::Set;
      i = close;
    } else {
      token.literal = c;
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace

bool Like(std::string_view text, std::string_view pattern) {
  const std::u32string subject = Decode(text);
  const std::vector<Token> tokens = Compile(Decode(pattern));
  // Greedy matching that returns to the last "*" on a mismatch; enough because "*" is the only
  // token of variable length.
  std::size_t s = 0;
  std::size_t t = 0;
  std::size_t starToken = std::u32string::npos;
  std::size_t starSubject = 0;
  while (s < subject.size()) {
    if (t < tokens.size() && tokens[t].kind == Token::AnyRun) {
      starToken = t++;
      starSubject = s;
    } else if (t < tokens.size() && tokens[t].Matches(subject[s])) {
      ++t;
      ++s;
    } else if (starToken != std::u32string::npos) {
      // The last run takes one more character and matching restarts behind it. For "aab" and
      // "*ab", the "ab" is tried at position 0, fails at the second "a", and succeeds from
      // position 1.
      t = starToken + 1;
      s = ++starSubject;
    } else {
      return false;
    }
  }
  while (t < tokens.size() && tokens[t].kind == Token::AnyRun) ++t;
  // Tokens left over after the text ends mean no match: "a" against "a?" stops with one token
  // unused.
  return t == tokens.size();
}

}  // namespace qv
