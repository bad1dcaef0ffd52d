#pragma once
// The display controls' one rule for multi-language texts from the SDK layer: the English text
// first, each further language behind its tag "|de|", "|fr|" ... The segment of a language is the
// text behind its tag up to the next "|"; without the tag the "|en|" segment, else the text before
// the first "|". Russian segments arrive in code page 1251 and are turned into Unicode.

#include <string>

namespace qv::display {

std::string SelectLanguageSegment(const std::string& text, const std::string& language);

}  // namespace qv::display
