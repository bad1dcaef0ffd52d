/*
 * Turns values into text that can stand inside an XML attribute, and finds and loads template
 * files. Encoding picks a form by the value's type and sends free text through an escaper that
 * leaves pure ASCII in the output. Template reading uses the folder passed in, else the one set
 * for the process, else a folder beside the module.
 */
#include "Lib/documents/xmlTools.h"

#include "platform/automation/CodePage.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/OleDate.h"
#include "platform/automation/Utf8Text.h"
#include "platform/com/ModulePath.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/files/RegularFile.h"

namespace qv::xmlTools {

namespace {

// Strips spaces only, not tabs or line breaks.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Infinity and NaN are printed with a '#', and such text is dropped so that no unreadable number
// gets into the XML.
std::string NumberText(std::string text) {
  text = Trimmed(text);
  return text.find('#') == std::string::npos ? text : std::string();
}

std::string EscapedText(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  std::size_t at = 0;
  while (at < text.size()) {
    // Decoding also moves the position past the character; the loop has no other step.
    const char32_t c = DecodeUtf8At(text, at);
    switch (c) {
      case U'"': out += "&quot;"; break;
      case U'&': out += "&amp;"; break;
      case U'\'': out += "&apos;"; break;
      case U'/': out += "&#47;"; break;
      case U'<': out += "&lt;"; break;
      case U'=': out += "&#61;"; break;
      case U'>': out += "&gt;"; break;
      default:
        // Control characters become spaces, and from 128 on the code point is written as a number,
        // so the euro sign gives &#8364;.
        if (c < 32) out += ' ';
        else if (c < 128) out += static_cast<char>(c);
        else out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
    }
  }
  return out;
}

}  // namespace

std::string EncodeXmlValue(const Variant& value) {
  switch (value.VarType()) {
    case VT_EMPTY: case VT_NULL: return {};
    case VT_I2: case VT_I4: return std::to_string(value.WholeValue());
    case VT_R4: return NumberText(Str(static_cast<float>(value.RealValue())));
    case VT_R8: return NumberText(Str(value.RealValue()));
    case VT_DATE: return FormatIsoDate(value.DateValue());
    case VT_UI1: return std::string(1, ' ').append(std::to_string(value.WholeValue()));
    // Text that depends on the locale is escaped too; a failed conversion gives an empty value.
    case VT_CY: case VT_DECIMAL: return EscapedText(Trimmed(TryValue([&] { return CStr(value); }).value_or("")));
    default:
      // Tested before the conversion to text, so objects and arrays give nothing.
      if (value.IsObject() || value.IsArray()) return {};
      return EscapedText(TryValue([&] { return CStr(value); }).value_or(""));
  }
}

namespace {
// Created on first use, so it can be set even while other static objects are still being built.
std::string& TemplateFolderSetting() {
  static std::string folder;
  return folder;
}
}  // namespace

void SetTemplateFolder(const std::string& folder) { TemplateFolderSetting() = folder; }

std::string TemplateFolder() {
  // Setting an empty folder brings back the default.
  if (!TemplateFolderSetting().empty()) return TemplateFolderSetting();
  // The function's own address identifies the module that contains this code, which need not be
  // the running program.
  const std::string folder = ModuleFolder(reinterpret_cast<const void*>(&TemplateFolder));
  return (folder.empty() ? std::string(".") : folder) + "/DtmCoreLib";
}

std::string ReadTemplateFile(const std::string& fileName, const std::string& folder) {
  const std::string path = (folder.empty() ? TemplateFolder() : folder) + "/" + fileName;
  const auto bytes = ReadRegularFile(path);
  // A file that cannot be read gives the same empty text as an empty file.
  return bytes ? AnsiToUtf8(*bytes) : std::string();
}

}  // namespace qv::xmlTools
