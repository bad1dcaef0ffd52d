/*
 * Stores a variant as a type entry and a text entry, and rebuilds it from the two. Single reads
 * ask the INI file for each entry, while ReadIniFile fetches a whole section once and searches its
 * text; both then go through ConvertTypedText. That method picks the conversion by type code and
 * falls back to the type's default. The only state is the decimal-point rule, set at construction
 * and used when texts become floating-point numbers.
 */
#include "Lib/common/CIniCollection.h"

#include <algorithm>
#include <string_view>

#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/OleDate.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/ini/PrivateProfile.h"

namespace qv {

QV_REGISTER_CLASS("DtmCoreLib.CIniCollection", "{11033614-E89F-4F4D-94A9-E35C72FA60BF}", CIniCollection);

namespace {


// An empty or unreadable type text gives 0, which ConvertTypedText turns into an empty variant.
std::int32_t TypeCodeOfText(const std::string& text) {
  if (text.empty()) return 0;
  return TryValue([&] { return CLng(Variant(text)); }).value_or(0);
}

}  // namespace

// The locale is looked at once, here; a later change of locale does not alter how this object
// converts texts.
CIniCollection::CIniCollection() : decimalPointIsDot_(CStr(Variant(1.1)).find('.') != std::string::npos) {}

CIniCollection::CIniCollection(bool decimalPointIsDot) : decimalPointIsDot_(decimalPointIsDot) {}

std::string CIniCollection::ApplicationToInifileName(std::string ApplicationFileName) const {
  // Folders end at the last "\" (or "/" for paths of this system).
  const std::size_t sep = ApplicationFileName.find_last_of("\\/");
  // The folder is split off before the extension is sought, so a dot in a folder name is not
  // mistaken for one: "C:\v1.2\tool" gives "C:\v1.2\tool.ini".
  const std::size_t fileStart = sep == std::string::npos ? 0 : sep + 1;
  const std::string folder = ApplicationFileName.substr(0, fileStart);
  const std::string file = ApplicationFileName.substr(fileStart);
  if (file.empty()) return folder + "$$$.ini";
  const std::size_t dot = file.rfind('.');
  if (dot == std::string::npos) return folder + file + "." + "ini";
  return folder + file.substr(0, dot + 1) + "ini";
}

bool CIniCollection::WriteIniFileTypedEntry(const std::string& filename, const std::string& key,
                                            const std::string& Name, Variant Value) const {
  const auto written = TryValue([&] {
    const int code = Value.VarType();
    // The type goes first, and when it cannot be written the value is not attempted.
    if (!WritePrivateProfileString(key, Name + ".TYPE", std::to_string(code), filename)) return false;
    // A date is stored as its number, not as a formatted date, because ConvertTypedText reads it
    // back with CDbl.
    if (code == VT_DATE) Value = Variant(Value.DateValue());
    const std::string text = CStr(Value);
    return WritePrivateProfileString(key, Name + ".Value", text, filename);
  });
  return written.value_or(false);
}

bool CIniCollection::ReadIniFileTypedEntry(const std::string& filename, const std::string& key,
                                           const std::string& Name, Variant& Value) const {
  // With no type entry the text "-1" gives code -1 and so an empty variant, though the result is
  // still true when a value text exists.
  const std::string typeText = GetPrivateProfileString(key, Name + ".TYPE", "-1", filename);
  const std::int32_t code = TypeCodeOfText(typeText);
  const std::string valueText = GetPrivateProfileString(key, Name + ".Value", "", filename);
  Value = ConvertTypedText(code, valueText);
  return !valueText.empty();
}

bool CIniCollection::ReadIniFile(const std::string& filename, const std::string& key,
                                 std::shared_ptr<Collection>& col) const {
  // The caller's list is replaced before anything is read, so a failure leaves a new list holding
  // the pairs read so far, perhaps none.
  col = std::make_shared<Collection>();
  return TryStep([&] {
    const std::string section = GetPrivateProfileSection(key, filename);
    std::string previousBase;
    std::size_t pos = 0;
    // The section is a run of entries each ended by a null character, such as "a.TYPE=3",
    // "a.Value=42"; an empty entry ends the walk.
    while (pos < section.size() && section[pos] != '\0') {
      std::size_t end = section.find('\0', pos);
      if (end == std::string::npos) end = section.size();
      const std::string entry = section.substr(pos, end - pos);
      const std::size_t dot = entry.find('.');
      const std::string base = (dot != std::string::npos && dot >= 1) ? entry.substr(0, dot) : entry;
      // The second entry of a pair has the same base as the first and is skipped here; Exists
      // catches a name that returns later in the section, which Add would otherwise meet as a
      // duplicate key.
      if (!base.empty() && base != previousBase && !col->Exists(base)) {
        Variant value;
        // The search runs from the current entry onward, so the two halves of a pair may come in
        // either order. A name without a value entry is left out of the list.
        if (ReadSectionTypedEntry(section.substr(pos), base, value)) col->Add(value, Variant(base));
      }
      previousBase = base;
      pos = end + 1;
    }
  });
}

Variant CIniCollection::DefaultForType(std::int32_t code) {
  switch (code) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DECIMAL:
    case VT_UI1:
      // All number types share this Integer 0, so a failed Double comes back as an Integer, not as
      // a Double.
      return Variant(static_cast<std::int16_t>(0));
    case VT_DATE:
      return Variant::Date(DateSerial(2000, 1, 1));
    case VT_BSTR:
      return Variant(std::string());
    case VT_BOOL:
      return Variant(false);
    default:
      return Variant();
  }
}

Variant CIniCollection::ConvertTypedText(std::int32_t code, const std::string& text) const {
  // Codes of 0 and below mean that no usable type was found, so the text is dropped.
  if (code <= 0) return Variant();
  if (text.empty()) return DefaultForType(code);
  const auto value = TryValue([&]() -> Variant {
    const Variant t(text);
    switch (code) {
      case VT_I2: return Variant(CInt(t));
      case VT_I4: return Variant(CLng(t));
      case VT_R4: return Variant(TextToSingle(text));
      case VT_R8: return Variant(TextToDouble(text));
      case VT_CY: return CCur(t);
      case VT_DATE: return Variant::Date(CDbl(t));
      case VT_BSTR: return t;
      case VT_BOOL: return Variant(CBool(t));
      // A decimal comes back as a Single, so its type and precision are not those it was written
      // with.
      case VT_DECIMAL: return Variant(DecimalTextToSingle(text));
      case VT_UI1: return Variant(CByte(t));
      default: return Variant();
    }
  });
  return value ? *value : DefaultForType(code);
}

std::string CIniCollection::WithDecimalPoint(std::string text) const {
  // With a dot locale "1,5" becomes "1.5". Every comma is replaced, so thousands separators are
  // not supported in these texts.
  if (decimalPointIsDot_) std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

double CIniCollection::TextToDouble(std::string text) const { return CDbl(Variant(WithDecimalPoint(std::move(text)))); }

float CIniCollection::TextToSingle(std::string text) const { return CSng(Variant(WithDecimalPoint(std::move(text)))); }

float CIniCollection::DecimalTextToSingle(std::string text) const {
  return CSng(Variant(WithDecimalPoint(std::move(text))));
}

bool CIniCollection::FindSectionEntry(const std::string& sectionText, const std::string& entryName,
                                      std::string& text) {
  const std::size_t at = sectionText.find(entryName + "=");
  if (at == std::string::npos) return false;
  // For "a.TYPE=3" the name starts at 0 and "=" is at 6, so the text starts at 7 and runs to the
  // next null character or the end.
  const std::size_t start = sectionText.find('=', at) + 1;
  const std::size_t end = sectionText.find('\0', start);
  text = sectionText.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return true;
}

bool CIniCollection::ReadSectionTypedEntry(const std::string& sectionText, const std::string& name,
                                           Variant& value) const {
  std::string typeText;
  std::int32_t code = 0;
  // A missing type is tolerated and leaves code 0, giving an empty variant; a missing value makes
  // the read fail.
  if (FindSectionEntry(sectionText, name + ".TYPE", typeText)) code = TypeCodeOfText(typeText);
  std::string valueText;
  if (!FindSectionEntry(sectionText, name + ".Value", valueText)) return false;
  value = ConvertTypedText(code, valueText);
  return true;
}

}  // namespace qv
