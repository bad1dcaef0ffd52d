/*
 * Offers the GUI container's free functions as a class that can be created by its ProgID or class
 * identifier. It keeps no state, and each method passes its arguments straight on.
 */
#include "Ctrl/container/GuiContainerInformation.h"

#include "Ctrl/container/GuiContainerFiles.h"
#include "Ctrl/container/GuiContainerSettings.h"
#include "Ctrl/container/GuiContainerText.h"
#include "platform/com/ClassRegistry.h"

QV_REGISTER_CLASS(qv::IGuiContainerInformation::kProgId, qv::GuiContainerInformation::kClsid,
                  qv::GuiContainerInformation)

namespace qv {

std::optional<std::int32_t> GuiContainerInformation::ParseFunctionId(const std::string& functionCall) const {
  // The namespace is needed: without it the name would mean this method, which would call itself
  // without end. A ComError for a number out of range passes through to the caller.
  return guicontainer::ParseFunctionId(functionCall);
}

std::string GuiContainerInformation::DDClassSubKey(const std::string& serverName) const {
  return guicontainer::DDClassSubKey(serverName);
}

Variant GuiContainerInformation::ReadKeyValue(const std::string& key, const std::string& valueName,
                                              const Variant& defaultValue) const {
  return guicontainer::ReadKeyValue(key, valueName, defaultValue);
}

std::string GuiContainerInformation::ControlLibraryFolder() const { return guicontainer::ControlLibraryFolder(); }

}  // namespace qv
