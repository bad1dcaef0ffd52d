#include "Lib/documents/DtmClassInformation.h"

#include <chrono>
#include <filesystem>

#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/OleDate.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/registry/RegUtil.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"

namespace qv::DtmClassInformation {

namespace {

constexpr const char* kFrameComponentsKey = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Hallmoor Edition 2\\Components";
constexpr const char* kClassifications =
    " flow level pressure temperature valve positioner actuator nc_rc encoder speedDrive hmi analogInput analogOutput "
    "digitalInput digitalOutput electrochemicalAnalyser dtmSpecific ";

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

RegistryKey OpenClassKey(const std::string& DataModelClass) {
  return RegistryHive::Default()->OpenKey(std::string(kDtmRegistryKey) + "\\" + DataModelClass);
}

std::string Value(const RegistryKey& Key, const char* Name, const std::string& Default) {
  const Variant value = GetRegValue(Key, Name, Variant(Default));
  return TryValue([&] { return CStr(value); }).value_or(Default);
}

std::string Trimmed(const std::string& Text) {
  const auto first = Text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return Text.substr(first, Text.find_last_not_of(' ') - first + 1);
}

std::string Classify(const std::string& DeviceDescription, bool IgnoreCase) {
  std::string word = Trimmed(DeviceDescription);
  if (word.empty()) return "dtmSpecific";
  word = word.substr(0, word.find(' '));
  const std::string list = IgnoreCase ? Lower(kClassifications) : std::string(kClassifications);
  std::string needle(1, ' ');
  needle.append(Lower(word)).push_back(' ');
  const auto at = list.find(needle);
  if (at == std::string::npos) return "dtmSpecific";
  return std::string(kClassifications).substr(at + 1, word.size());
}

std::string VersionText(const RegistryKey& Key, const IKernelInformationPtr& Information) {
  std::string version = Value(Key, "DDVersion");
  if (!version.empty() || !Information) return version;
  const Variant technical = GetRegValue(std::string(kFrameComponentsKey) + "\\" + Information->DeviceName(),
                                        "TechnicalDescription", Variant(std::string()));
  version = TryValue([&] { return CStr(technical); }).value_or("");
  for (char& c : version)
    if (c == ':' || c == ';') c = '-';
  return version;
}

std::string VersionField(const std::string& Version, int Index) {
  if (Version.empty()) return "255";
  std::size_t start = 0;
  for (int field = 0;; ++field) {
    const std::size_t end = Version.find('-', start);
    if (field == Index) return Version.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end == std::string::npos) return "255";
    start = end + 1;
  }
}

std::string DeviceModelFolder(const IKernelInformationPtr& Information) {
  std::string name = Information->ServerName();
  if (name.size() >= 5) {
    const auto dot = name.find('.', name.size() - 5);
    if (dot != std::string::npos) name.resize(dot);
  }
  return Information->ServerPath() + "/" + name;
}

std::string LibraryDate(const IKernelInformationPtr& Information) {
  std::error_code error;
  const auto written =
      std::filesystem::last_write_time(Information->ServerPath() + "/" + Information->ServerName(), error);
  if (error) return FormatIsoDate(Today());
  const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(written));
  return FormatIsoDate(OleDateFromTimePoint(system));
}

void Fill(std::string& Template, const std::string& Placeholder, const std::string& Value) {
  std::size_t at = 0;
  while ((at = Template.find(Placeholder, at)) != std::string::npos) {
    Template.replace(at, Placeholder.size(), Value);
    at += Value.size();
  }
}

}  // namespace qv::DtmClassInformation
