#pragma once
// GuiContainerInformation ("DtmCoreCtrl.GuiContainerInformation"): the GUI container's text rules,
// registry settings and files, as the about view reads them.

#include "interfaces/gui/IGuiContainerInformation.h"

namespace qv {

class GuiContainerInformation : public IGuiContainerInformation {
public:
  static constexpr const char* kClsid = "{8D2F4A63-1C7E-4B95-A0D8-5E3B6C9F2A17}";

  std::optional<std::int32_t> ParseFunctionId(const std::string& functionCall) const override;
  std::string DDClassSubKey(const std::string& serverName) const override;
  Variant ReadKeyValue(const std::string& key, const std::string& valueName,
                       const Variant& defaultValue) const override;
  std::string ControlLibraryFolder() const override;
};

}  // namespace qv
