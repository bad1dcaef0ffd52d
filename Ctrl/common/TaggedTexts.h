#pragma once
// The texts of the observe and simulation views' forms: every widget whose "tag" property is a
// whole number other than 0 takes string 4000 + tag of the library's table in that language, as
// its tool tip when its "style" property is 1, else as its caption. Widgets without a tag, or
// whose string is empty, keep their texts.

#include <string>

class QWidget;

namespace qv {

void ApplyTaggedTexts(QWidget& root, const std::string& languageId);

}  // namespace qv
