/*
 * Picks one wording out of a text in which "|tag|" marks the language of what follows.
 * LanguageSegment scans for the exact language, then again for "en", and leaves the text to the
 * library's language rule when both scans find nothing.
 */
#include "Ctrl/common/LanguageSegment.h"

#include <optional>

#include "Ctrl/common/StdCodeCtlCompat.h"

namespace qv {
namespace {

// The first non-empty segment behind the tag wanted; an untagged start is "en".
std::optional<std::string> TaggedSegment(const std::string& text, const std::string& wanted) {
  std::size_t pos = 0;
  std::string tag = "en";
  while (pos <= text.size()) {
    if (pos < text.size() && text[pos] == '|') {
      const std::size_t close = text.find('|', pos + 1);
      if (close == std::string::npos) return std::nullopt;
      tag = text.substr(pos + 1, close - pos - 1);
      pos = close + 1;
    }
    // An empty segment is passed over: in "|de||en|X" the tag "de" has end equal to pos, so the
    // scan goes on to "en" and "de" ends up with "X".
    const std::size_t end = std::min(text.find('|', pos), text.size());
    if (tag == wanted && end > pos) return text.substr(pos, end - pos);
    if (end == text.size()) return std::nullopt;
    pos = end;
  }
  return std::nullopt;
}

}  // namespace

std::string LanguageSegment(const std::string& text, const std::string& languageId) {
  if (auto segment = TaggedSegment(text, languageId)) return *segment;
  if (auto english = TaggedSegment(text, "en")) return *english;
  return StdCodeCtlCompat::LangText(text, languageId);
}

}  // namespace qv
