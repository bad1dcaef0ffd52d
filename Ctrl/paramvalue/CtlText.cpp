/*
 * Picks the wanted language out of multi-language texts and prepares texts and number formats for
 * display. A text is split into tagged segments, the segments for one language are chosen with
 * English and then the first segment as fallback, and control characters are filtered last. The
 * standard strings are stored in the same multi-language form and take the same path. The current
 * language is not kept here but in StdCodeCtlCompat, so a change made there affects the next
 * lookup.
 */
#include "Ctrl/paramvalue/CtlText.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "Ctrl/common/StdCodeCtlCompat.h"

namespace qv::ctl {
namespace {

// Turns the numeric tags into the two-letter ones, "049" into "de", so both spellings match the
// same identifier. Other tags pass unchanged.
std::string TagName(const std::string& tag) {
  static const std::map<std::string, std::string> numeric = {
      {"001", "en"}, {"033", "fr"}, {"034", "es"}, {"039", "it"}, {"049", "de"}};
  const auto found = numeric.find(tag);
  return found == numeric.end() ? tag : found->second;
}

// (tag, text) of every segment up to the first empty one.
std::vector<std::pair<std::string, std::string>> Segments(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::vector<std::pair<std::string, std::string>> segments;
  // A text that does not begin with a bar starts with an untagged English segment. In "|de|Wert"
  // the part before the bar is empty and is skipped, since the pairs start at index 1 either way.
  if (text.empty() || text.front() != '|') {
    segments.emplace_back("en", parts[0]);
    if (parts[0].empty()) return segments;
  }
  for (std::size_t i = 1; i < parts.size(); i += 2) {
    const std::string tag = TagName(parts[i]);
    // A tag at the very end has no text after it and gets an empty one.
    const std::string body = i + 1 < parts.size() ? parts[i + 1] : std::string();
    // An empty pair ends the text: in "a|||de|b" the German segment is never reached.
    if (tag.empty() && body.empty()) break;
    segments.emplace_back(tag, body);
  }
  return segments;
}

// Built on the first call and then shared. An entry without a segment for the current language,
// such as idsStatus in German, comes out in English.
const std::map<std::int32_t, std::string>& StringTable() {
  static const std::map<std::int32_t, std::string> table = {
      {idsValueChanged, "value changed by user|de|Der Wert wurde geändert"},
      {idsHasToBeEdited, "has to be edited|de|Eingabe erforderlich"},
      {idsDynamicValue, "dynamic value|de|Der Wert ist dynamisch"},
      {idsReadOnly, "value is read only|de|Der Wert ist gesperrt"},
      {idsClickIcon,
       "click the icon or press <F1>|de|Klicken Sie das Icon oder drücken Sie F1, um mehr Hilfe zu erhalten."},
      {idsInitialValue, "initial value|de|Initialisierungswert"},
      {idsSpecificError, "specific error|de|Unbekannter Fehler"},
      {idsDataTypeError, "data type error|de|Datentypfehler"},
      {idsSyntaxError, "syntax error|de|Syntaxfehler"},
      {idsRangeCheckFailed, "range check failed|de|Bereichsverletzung"},
      {idsTooManyCharacters, "to many chanracters|de|Zeichenkette zu lang"},
      {idsIllegalCharacter, "string contains a non legal character|de|Ungültige Zeichen in der Zeichenkette"},
      {idsTitleAction, "Action|de|Aktion|ru|Äåéñòâèå"},
      {idsTitleParameter, "Parameter|de|Parameter|ru|Ïàðàìåòð"},
      {idsValue, "Value|de|Wert|ru|Çíà÷åíèå"},
      {idsStatus, "Status|ru|Ñòàòóñ"},
      {idsNormal, "normal|ru|íîðìàëüíûé"},
      {idsDescription, "Description|de|Beschreibung|ru|Îïèñàíèå"},
      {idsOK, "OK"},
      {idsCancel, "Cancel Method|de|Abbruch Methode"},
      {idsError, "Error|de|Fehler|ru|Îøèáêà"},
      {idsNotWritable, "impossible to write variable to device|de|Variable kann nicht in das Gerät geschrieben werden"},
  };
  return table;
}

}  // namespace

// The library keeps one current language: the one the container and the message object set.
std::string CurrentLanguageText() { return StdCodeCtlCompat::GetLanguageID(); }

// Stored with a bar in front, which GetLangText takes off again before matching.
void SetLanguageID(const std::string& languageId) { StdCodeCtlCompat::SetLanguageID("|" + languageId); }

std::string LangText(const std::string& text, const std::string& languageId) {
  const auto segments = Segments(text);
  // A text of a single bar yields no segments, and the last fallback below needs at least one.
  if (segments.empty()) return {};
  auto joined = [&](const std::string& id) {
    std::string out;
    bool any = false;
    for (const auto& [tag, body] : segments) {
      // An empty identifier is found in every tag, which is how all segments come to be joined.
      if (tag.find(id) != std::string::npos) {
        out += body;
        any = true;
      }
    }
    // Tells a matching segment with empty text from no match: "Wert|de|" in German gives an empty
    // text, not the English one.
    return any ? std::optional<std::string>(out) : std::nullopt;
  };
  if (auto chosen = joined(languageId)) return *chosen;
  if (auto english = joined("en")) return *english;
  return segments.front().second;
}

std::string GetLangText(const std::string& text, const std::string& languageId) {
  std::string language = languageId.empty() ? CurrentLanguageText() : languageId;
  // With no language set yet, "Value|de|Wert" comes out as "ValueWert".
  if (language.empty()) return LangText(text, {});
  if (language.front() == '|') language.erase(0, 1);
  return LangText(text, language);
}

std::string FilterCtrlChars(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Without the cast, bytes of UTF-8 characters could be negative where char is signed and would
    // be taken for control characters.
    const auto code = static_cast<unsigned char>(c);
    if (code == 0) break;
    if (code < 32) {
      // "a\r\nb" becomes "a b". Blanks in the text itself are always kept, so a line feed followed
      // by a blank still gives two.
      if (out.empty() || out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::string ShownText(const std::string& ddText) { return FilterCtrlChars(GetLangText(ddText)); }

// Qt reads a single "&" in labels and buttons as a shortcut mark; a doubled one is shown as "&".
std::string DoubleAmpersands(const std::string& text) {
  std::string out;
  for (const char c : text) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

std::string CFormatToVBFormat(const std::string& format) {
  std::size_t i = 0;
  const bool zeroFlag = i < format.size() && format[i] == '0';
  if (zeroFlag) ++i;
  int width = 0;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') width = width * 10 + (format[i++] - '0');
  int precision = -1;
  if (i < format.size() && format[i] == '.') {
    ++i;
    precision = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') precision = precision * 10 + (format[i++] - '0');
  }
  // Skips one length letter; "lld" has one too many and is refused below.
  if (i < format.size() && (format[i] == 'l' || format[i] == 'h' || format[i] == 'L')) ++i;
  // Exactly one character, the conversion, may remain. This refuses flags such as "-" and also the
  // empty format, so the next read stays in range.
  if (i + 1 != format.size()) return {};
  const char type = format[i];
  static const std::string known = "diufFeE";
  if (known.find(type) == std::string::npos) return {};
  const int fraction = precision > 0 ? precision : 0;
  // The width includes the point and the decimals: "6.2f" leaves 6 - 3 = 3 places, "##0".
  int whole = width - (fraction > 0 ? fraction + 1 : 0);
  // At least one digit before the point: ".2f" gives "0.00". It also keeps the lengths below from
  // going negative.
  if (whole < 1) whole = 1;
  std::string pattern = zeroFlag ? std::string(static_cast<std::size_t>(whole), '0')
                                 : std::string(static_cast<std::size_t>(whole - 1), '#') + "0";
  if (fraction > 0) {
    pattern += '.';
    pattern.append(static_cast<std::size_t>(fraction), '0');
  }
  if (type == 'e' || type == 'E') pattern += "E+00";
  return pattern;
}

std::size_t CharCount(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text) {
    // Bytes of the form 10xxxxxx continue a character and are not counted: "Fühler" has seven
    // bytes and six characters.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string LeftChars(const std::string& text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // Cuts where the next character begins, so no character is split. A text with no more than
      // count characters is returned whole.
      if (seen == count) return text.substr(0, i);
      ++seen;
    }
  }
  return text;
}

std::string StandardString(std::int32_t id) {
  const auto& table = StringTable();
  const auto found = table.find(id);
  return found == table.end() ? std::string() : found->second;
}

std::string StandardText(std::int32_t id) { return GetLangText(StandardString(id)); }

}  // namespace qv::ctl
