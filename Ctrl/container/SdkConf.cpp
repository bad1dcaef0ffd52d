#include "Ctrl/container/SdkConf.h"

#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"
#include "platform/files/RegularFile.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"
#include "platform/xml/XmlParseError.h"

namespace qv::guicontainer {
namespace {

std::shared_ptr<XmlDocument> Load(const std::string& xmlText) {
  auto document = XmlDocument::Create();
  if (!document->LoadXml(xmlText)) {
    const auto& error = document->parseError();
    throw ComError(E_FAIL, "SDKConf.xml",
                   "XML Parser Error " + std::to_string(error.errorCode) + "\r\nDesc: " + error.reason +
                       "\r\nFile: " + error.url);
  }
  return document;
}

// The "value" of a setting element; nothing for other nodes or an element without it.
std::optional<std::string> SettingValue(const std::shared_ptr<XmlNode>& node) {
  if (!node || node->nodeType() != XmlNodeType::Element) return std::nullopt;
  const auto element = std::dynamic_pointer_cast<XmlElement>(node);
  return element ? element->getAttribute("value") : std::nullopt;
}

bool NotZero(const std::string& text) { return Val(text) != 0; }

SdkGuiEntry ReadEntry(const XmlNode& gui) {
  SdkGuiEntry entry;
  for (auto child = gui.firstChild(); child; child = child->nextSibling()) {
    const auto value = SettingValue(child);
    if (!value) continue;
    const std::string name = child->nodeName();
    if (name == "Label") {
      entry.label = *value;
    } else if (name == "ProgID") {
      entry.progId = *value;
    } else if (name == "IsOnline") {
      entry.isOnline = NotZero(*value);
    } else if (name == "RequiresOnline") {
      entry.requiresOnline = NotZero(*value);
    } else if (name == "BottomBarStyle") {
      entry.bottomBarStyle = static_cast<std::int32_t>(RoundHalfEven(Val(*value)));
    }
  }
  return entry;
}

std::optional<std::string> ChildValue(const XmlNode& gui, const std::string& name) {
  std::optional<std::string> found;
  for (auto child = gui.firstChild(); child; child = child->nextSibling()) {
    if (child->nodeType() == XmlNodeType::Element && child->nodeName() == name) found = SettingValue(child);
  }
  return found;
}

}  // namespace

std::string ModelFolder(const std::string& serverPath, const std::string& serverName) {
  return serverPath + "/" + serverName.substr(0, serverName.rfind('.'));
}

std::string SdkConfPath(const std::string& serverPath, const std::string& serverName) {
  return ModelFolder(serverPath, serverName) + "/SDKConf.xml";
}

std::string ReadSdkConf(const std::string& path) { return ReadRegularFile(path).value_or(std::string()); }

std::optional<SdkGuiEntry> FindSdkGui(const std::string& xmlText, const std::string& sdkFunctionId) {
  if (xmlText.empty()) return std::nullopt;
  const auto root = Load(xmlText)->documentElement();
  if (!root) return std::nullopt;
  for (auto child = root->firstChild(); child; child = child->nextSibling()) {
    if (child->nodeType() != XmlNodeType::Element || child->nodeName() != "GUI") continue;
    const auto element = std::dynamic_pointer_cast<XmlElement>(child);
    if (element && element->getAttribute("functionID").value_or("") == sdkFunctionId) return ReadEntry(*child);
  }
  return std::nullopt;
}

std::string ModalFunctionLabel(const std::string& xmlText, const std::string& sdkFunctionId) {
  if (xmlText.empty()) return {};
  const auto guis = Load(xmlText)->getElementsByTagName("GUI");
  for (long i = 0; i < guis->length(); ++i) {
    const auto element = std::dynamic_pointer_cast<XmlElement>(guis->item(i));
    if (!element) continue;
    const std::string id = element->getAttribute("functionID").value_or("");
    double number = 0;
    if (!TryParseNumber(id, number) || number != Val(sdkFunctionId)) continue;
    if (Val(ChildValue(*element, "Modal").value_or("0")) == 1) return ChildValue(*element, "Label").value_or("");
  }
  return {};
}

}  // namespace qv::guicontainer
