/*
 * Makes three shared text helpers callable through a registered class; the methods keep no state
 * and only pass their arguments on.
 */
#include "Lib/components/CDDDisplayText.h"

#include "Lib/common/API32Helpers.h"
#include "Lib/common/modDDPrintF.h"
#include "platform/automation/Variant.h"
#include "platform/com/ClassRegistry.h"

QV_REGISTER_CLASS(qv::CDDDisplayText::kProgId, qv::CDDDisplayText::kClsid, qv::CDDDisplayText)

namespace qv {

std::string CDDDisplayText::VariableDisplayString(const DDVariablePtr& Variable) {
  return GetVariableDisplayString(Variable);
}

std::string CDDDisplayText::LanguageText(const std::string& Text, const std::string& LanguageID) {
  // LangText takes the language as a Variant, so the string is wrapped first.
  return LangText(Text, Variant(LanguageID));
}

std::string CDDDisplayText::ResourceString(std::int32_t Id) { return GetResourceString(Id); }

}  // namespace qv
