// A method's value prompt shows a number's unit, and names it in a refusal, in the language it is
// given: the unit text's segment of that language.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/host/console/PromptValue.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

// The segment of a tagged text ("degC|de|Grad C") in the language; the first one for "en".
class SegmentTexts : public IDDDisplayText {
public:
  std::string VariableDisplayString(const DDVariablePtr& variable) override { return variable->Value().ToString(); }
  std::string LanguageText(const std::string& text, const std::string& language) override {
    const auto tag = text.find("|" + language + "|");
    const auto from = tag == std::string::npos ? 0 : tag + language.size() + 2;
    return text.substr(from, text.find('|', from) - from);
  }
  std::string ResourceString(std::int32_t) override { return ""; }
};

TEST(PromptValueLanguage, TheUnitIsShownAndNamedInTheGivenLanguage) {
  auto variable = std::make_shared<DDVariable>();
  auto type = std::make_shared<DDTypeInfo>();
  type->SetTypeCode(DDTypeCode::Integer);
  type->SetSize(1);
  type->SetMinValue(0, Variant(std::int32_t{0}));
  type->SetMaxValue(0, Variant(std::int32_t{100}));
  variable->SetTypeInfo(type);
  variable->SetUnitText("degC|fr|Celsius|de|Grad C");
  variable->SetValue(Variant(std::int32_t{20}));
  const auto texts = std::make_shared<SegmentTexts>();
  struct Case {
    const char* language;
    const char* unit;
  } cases[] = {{"en", "degC"}, {"de", "Grad C"}, {"fr", "Celsius"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(PromptShownValue(variable, texts, c.language), std::string("20 ") + c.unit);
    const auto refused = PromptEnteredValue(variable, texts, "200", c.language).reason;
    EXPECT_NE(refused.find(std::string(" ") + c.unit), std::string::npos) << refused;
  }
}

}  // namespace
}  // namespace qv
