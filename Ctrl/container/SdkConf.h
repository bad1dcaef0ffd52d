#pragma once
// "SDKConf.xml": the SDK user interfaces of the device data model. Below a root of any name, one
// element "GUI" per user interface with the attribute "functionID" (the SDK function identifier)
// and child elements "Label", "ProgID", "IsOnline", "RequiresOnline", "BottomBarStyle" and "Modal",
// each with its value in the attribute "value". Comments, text and unknown children are skipped.

#include <cstdint>
#include <optional>
#include <string>

namespace qv::guicontainer {

struct SdkGuiEntry {
  std::string label;
  std::string progId;
  bool isOnline = true;
  bool requiresOnline = true;
  std::optional<std::int32_t> bottomBarStyle;
};

// The folder beside the device data model named like its file without the extension.
std::string ModelFolder(const std::string& serverPath, const std::string& serverName);
// The file in that folder.
std::string SdkConfPath(const std::string& serverPath, const std::string& serverName);

// The file's text, "" when it cannot be read or is not a regular file (never blocking on a FIFO).
std::string ReadSdkConf(const std::string& path);

// The first "GUI" directly below the root whose functionID text equals sdkFunctionId. Raises
// ComError E_FAIL ("XML Parser Error ...") when the text is not well-formed XML.
std::optional<SdkGuiEntry> FindSdkGui(const std::string& xmlText, const std::string& sdkFunctionId);

// The label of the first "GUI" of the document whose functionID is numerically sdkFunctionId and
// whose "Modal" is 1; "" when there is none or the text is empty. Raises as FindSdkGui.
std::string ModalFunctionLabel(const std::string& xmlText, const std::string& sdkFunctionId);

}  // namespace qv::guicontainer
