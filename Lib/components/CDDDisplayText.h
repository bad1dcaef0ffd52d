#pragma once
// CDDDisplayText: the library's display strings of values, language selection of multi-language
// texts and string resources, for hosts that show values without the library's GUI manager.

#include "interfaces/gui/IDDDisplayText.h"

namespace qv {

class CDDDisplayText : public IDDDisplayText {
public:
  static constexpr const char* kProgId = "DtmCoreLib.CDDDisplayText";
  static constexpr const char* kClsid = "{A41F6C2D-93B7-4E05-8C1A-7D2E5B9F0364}";

  std::string VariableDisplayString(const DDVariablePtr& Variable) override;
  std::string LanguageText(const std::string& Text, const std::string& LanguageID) override;
  std::string ResourceString(std::int32_t Id) override;
};

}  // namespace qv
