#pragma once
// SdkConfiguration: the SDK user-interface functions listed in "SDKConf.xml" of the device data
// model's folder ("GUI" children of the root, functionID 20000 to 23000), each with its label and
// flags as the file gives them.

#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/InterfacesFwd.h"

namespace qv {

struct SdkGuiEntry {
  std::int32_t FunctionID = 0;
  std::string ID;
  std::string Label;  // all languages; "" when the entry has none
  bool Printable = false;
  bool HasPrintable = false;  // an "IsPrintable" child gives the printable flag
  bool RequiresOnline = false;
  bool Modal = false;
};

namespace SdkConfiguration {

inline constexpr const char* kFileName = "SDKConf.xml";
inline constexpr std::int32_t kFirstFunctionId = 20000;
inline constexpr std::int32_t kLastFunctionId = 23000;

// The file's text from the device data model's folder; "" when it cannot be read.
std::string ReadFile(const IKernelInformationPtr& Information);
// The functions of the file's text in document order; none when the text does not parse (the XML
// reader shows its message first).
std::vector<SdkGuiEntry> Parse(const std::string& Text, const std::string& SchemaPath);
// The functions of the device data model's file.
std::vector<SdkGuiEntry> Read(const IKernelInformationPtr& Information, const std::string& SchemaPath);
// Whether a number value is not 0: its leading decimal number after blanks; a text without one is 0.
bool NumberNotZero(const std::string& Text);

}  // namespace SdkConfiguration
}  // namespace qv
