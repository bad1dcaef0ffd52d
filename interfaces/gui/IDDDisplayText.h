#pragma once
// IDDDisplayText: the library's texts for showing values outside a GUI manager: a variable's
// display string by its DD type, the segment of a multi-language text for a language, and the
// library's string resources.

#include <cstdint>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IDDDisplayText : public virtual Object {
public:
  ~IDDDisplayText() override;

  // The display string of the variable's value (all languages); raises what the formatting raises.
  virtual std::string VariableDisplayString(const DDVariablePtr& Variable) = 0;
  // The segments of a multi-language text for LanguageID, else "en", else the first one.
  virtual std::string LanguageText(const std::string& Text, const std::string& LanguageID) = 0;
  // The text of a string resource, "" when it has none.
  virtual std::string ResourceString(std::int32_t Id) = 0;
};

}  // namespace qv
