#pragma once
// The control library's text services: its current language, the language segment of a
// multi-language text, control-character filtering, its own standard strings and the number
// pattern of a DD display format.

#include <cstdint>
#include <string>

namespace qv::ctl {

// "|" and the language identifier last given to the library; empty until one is given. The one
// store is StdCodeCtlCompat's, which the container and the message object set.
std::string CurrentLanguageText();
void SetLanguageID(const std::string& languageId);

// The segments of a multi-language text whose tag contains languageId, joined; else the "en"
// segments; else the first one. An empty identifier gives every segment, joined.
std::string LangText(const std::string& text, const std::string& languageId);
// LangText for the identifier given, or for the current language when it is empty.
std::string GetLangText(const std::string& text, const std::string& languageId = {});
// A character below 32 becomes one blank (none after a blank); NUL ends the text.
std::string FilterCtrlChars(const std::string& text);
// GetLangText in the current language, then FilterCtrlChars: every DD text the controls show.
std::string ShownText(const std::string& ddText);
std::string DoubleAmpersands(const std::string& text);
// The text of a C conversion without "%" ("6.2f") as a number pattern ("##0.00"); empty for g, G
// and conversions it does not know.
std::string CFormatToVBFormat(const std::string& format);
// The first `count` characters of a UTF-8 text, and its length in characters.
std::string LeftChars(const std::string& text, std::size_t count);
std::size_t CharCount(const std::string& text);

// Standard strings of the control library (all languages in one text; empty for an unknown id).
std::string StandardString(std::int32_t id);
// The standard string in the current language.
std::string StandardText(std::int32_t id);

enum enumCtlStringIds : std::int32_t {
  idsValueChanged = 1300,
  idsHasToBeEdited = 1301,
  idsDynamicValue = 1302,
  idsReadOnly = 1303,
  idsClickIcon = 1304,
  idsInitialValue = 1305,
  idsSpecificError = 1350,
  idsDataTypeError = 1351,
  idsSyntaxError = 1352,
  idsRangeCheckFailed = 1353,
  idsTooManyCharacters = 1354,
  idsIllegalCharacter = 1355,
  idsTitleAction = 1356,
  idsTitleParameter = 1357,
  idsValue = 1358,
  idsStatus = 1359,
  idsNormal = 1360,
  idsDescription = 1361,
  idsOK = 1362,
  idsCancel = 1363,
  idsError = 1364,
  idsNotWritable = 1365,
};

}  // namespace qv::ctl
