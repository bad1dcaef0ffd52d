#include "Lib/common/Tools.h"

#include "Lib/common/API32Helpers.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/common/modDDPrintF.h"
#include "interfaces/gui/ObjectErrorKind.h"
#include "platform/com/ClassRegistry.h"

namespace qv {

QV_REGISTER_CLASS("DtmCoreLib.Tools", "{3898B68B-7AF8-4E81-8232-862CC0CBA537}", Tools);

std::string Tools::FormatDDString(const std::string& Prompt, const std::shared_ptr<Collection>& colData) const {
  return qv::FormatDDString(Prompt, colData);
}

Variant Tools::AccessStandardString(const enumDDResourceIDs& ID) const { return qv::AccessStandardString(ID); }

std::string Tools::GetDDErrorCode(const std::int32_t& ID) const { return GetResourceString(ObjectErrorTextId(ID)); }

std::string Tools::LangText(const std::string& Text, const Variant& strLangID) const {
  return qv::LangText(Text, strLangID);
}

std::string Tools::FilterCtrlChars(std::string& str) const { return qv::FilterCtrlChars(str); }

std::string Tools::StripMenuName(const std::string& MenuEntry) const { return qv::StripMenuName(MenuEntry); }

std::string Tools::StripMenuGuiClass(const std::string& MenuEntry, const std::string& DefaultVal) const {
  return qv::StripMenuGuiClass(MenuEntry, DefaultVal);
}

std::string Tools::CFormatToVBFormat(const std::string& Format) const { return qv::CFormatToVBFormat(Format); }

std::string Tools::GetVariableDisplayString(const DDVariablePtr& Variable) const {
  return qv::GetVariableDisplayString(Variable);
}

std::string Tools::GetValueDisplayString(Variant& Value, const DDTypeInfoPtr& TypeInfo) const {
  return qv::GetValueDisplayString(Value, TypeInfo);
}

}  // namespace qv
