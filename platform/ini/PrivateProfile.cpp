#include "platform/ini/PrivateProfile.h"

#include <filesystem>
#include <system_error>

#include "platform/automation/Utf8Text.h"
#include "platform/ini/IniDocument.h"

namespace qv {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view StripQuotes(std::string_view text) {
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

std::string FitBuffer(std::string_view text, std::size_t bufferSize) {
  std::string result = bufferSize == 0 ? std::string() : Utf8Left(text, bufferSize - 1);
  const std::size_t nul = result.find('\0');
  if (nul != std::string::npos) result.resize(nul);
  return result;
}

bool Breaks(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

std::string EntryText(const IniDocument::Entry& entry) {
  return entry.value ? entry.key + "=" + *entry.value : entry.key;
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultText,
                                    const std::string& fileName, std::size_t bufferSize) {
  if (const auto doc = IniDocument::Load(fileName)) {
    if (const auto value = doc->Value(section, key)) return FitBuffer(StripQuotes(*value), bufferSize);
  }
  return FitBuffer(TrimRight(defaultText), bufferSize);
}

std::vector<std::string> GetPrivateProfileSectionLines(std::string_view section, const std::string& fileName) {
  std::vector<std::string> lines;
  if (const auto doc = IniDocument::Load(fileName)) {
    for (const auto& entry : doc->Entries(section)) lines.push_back(EntryText(entry));
  }
  return lines;
}

std::string GetPrivateProfileSection(std::string_view section, const std::string& fileName) {
  std::string text;
  for (const auto& line : GetPrivateProfileSectionLines(section, fileName)) {
    text += line;
    text += '\0';
  }
  if (!text.empty()) text += '\0';
  return text;
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::string& fileName) {
  if (const auto doc = IniDocument::Load(fileName)) return doc->SectionNames();
  return {};
}

std::vector<std::string> GetPrivateProfileKeys(std::string_view section, const std::string& fileName) {
  std::vector<std::string> keys;
  if (const auto doc = IniDocument::Load(fileName)) {
    for (const auto& entry : doc->Entries(section)) keys.push_back(entry.key);
  }
  return keys;
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const std::string& fileName) {
  if (Breaks(section) || section.find(']') != std::string_view::npos) return false;
  if (key) {
    const std::string_view k = *key;
    if (Breaks(k) || k.find('=') != std::string_view::npos) return false;
    const auto first = k.find_first_not_of(" \t");
    if (first != std::string_view::npos && (k[first] == ';' || k[first] == '[')) return false;
  }
  if (value && Breaks(*value)) return false;

  auto doc = IniDocument::Load(fileName);
  if (!doc) {
    std::error_code error;
    if (std::filesystem::exists(fileName, error) || error) return false;  // there, but not readable
    if (!key || !value) return true;                                      // nothing to delete
    doc = IniDocument();
  }
  if (!key) return doc->DeleteSection(section) ? doc->Save(fileName) : true;
  if (!value) return doc->DeleteKey(section, *key) ? doc->Save(fileName) : true;
  doc->SetValue(section, *key, *value);
  return doc->Save(fileName);
}

}  // namespace qv
