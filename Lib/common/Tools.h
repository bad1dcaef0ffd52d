#pragma once
// The public text services for the control library: DD printf, standard strings, DD error texts,
// language selection, control-character filtering, menu-entry parsing and display strings.
// ProgID "DtmCoreLib.Tools". No state.

#include <cstdint>
#include <memory>
#include <string>

#include "Lib/common/enumDDResourceIDs.h"
#include "interfaces/FieldTypesFwd.h"
#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class Collection;

class Tools : public Object {
public:
  Tools() = default;

  std::string FormatDDString(const std::string& Prompt, const std::shared_ptr<Collection>& colData) const;
  // A String variant holding the whole multi-language text of the id ("" when there is none).
  Variant AccessStandardString(const enumDDResourceIDs& ID) const;
  // The whole text of resource 1200 + ID.
  std::string GetDDErrorCode(const std::int32_t& ID) const;
  std::string LangText(const std::string& Text, const Variant& strLangID) const;
  // Consumes str (it keeps only what followed a NUL).
  std::string FilterCtrlChars(std::string& str) const;
  std::string StripMenuName(const std::string& MenuEntry) const;
  std::string StripMenuGuiClass(const std::string& MenuEntry, const std::string& DefaultVal) const;
  std::string CFormatToVBFormat(const std::string& Format) const;
  std::string GetVariableDisplayString(const DDVariablePtr& Variable) const;
  std::string GetValueDisplayString(Variant& Value, const DDTypeInfoPtr& TypeInfo) const;
};

using ToolsPtr = std::shared_ptr<Tools>;

}  // namespace qv
