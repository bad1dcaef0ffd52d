// A bound of a float's range, typed as it is shown, is within the range: at `set` and at a
// method's value prompt alike.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/host/console/PromptValue.h"
#include "frame/host/dataset/EnteredValue.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

// Only the emptiness of a refusal's reason is checked below, so the texts need no real content.
// LanguageText hands its input back so that a reason is not blanked here and mistaken for an
// accepted value.
class PlainTexts : public IDDDisplayText {
public:
  std::string VariableDisplayString(const DDVariablePtr&) override { return ""; }
  std::string LanguageText(const std::string& text, const std::string&) override { return text; }
  std::string ResourceString(std::int32_t) override { return ""; }
};

// The bounds are stored as the Variants come, double or float, whatever typeCode says: the cases
// vary this mix. Only the range at index 0 is set.
DDVariablePtr Ranged(std::int32_t typeCode, const Variant& low, const Variant& high) {
  auto variable = std::make_shared<DDVariable>();
  auto type = std::make_shared<DDTypeInfo>();
  type->SetTypeCode(typeCode);
  type->SetDisplayFormat("%4.2f");
  type->SetMinValue(0, low);
  type->SetMaxValue(0, high);
  variable->SetTypeInfo(type);
  return variable;
}

// A refusal arrives as a ComError and the converted value is dropped. An exception of another type
// escapes and fails the test.
bool SetTakes(const DDVariablePtr& variable, const std::string& text) {
  try {
    EnteredValue(*variable, "level", text, [](const std::string& label) { return label; });
    return true;
  } catch (const ComError&) {
    return false;
  }
}

TEST(FloatBoundEntry, ABoundTypedAsShownIsTakenByEveryEntry) {
  struct Case {
    std::int32_t typeCode;
    // As a float, 3.9 is about 3.9000001, above the double 3.9, and 3.3 is about 3.29999995, below
    // the double 3.3: a plain comparison would refuse both bounds. 3.91, 3.39 and 3.2999 lie
    // further out than that rounding and stay refused. For a Double even 3.9000001 is outside, so
    // the leniency must not reach that type.
    Variant low, high;
    std::string text;
    bool taken;
  };
  // Bounds given as doubles (as the device data gives them) and as floats (as a device reports them).
  const std::vector<Case> cases = {
      {DDTypeCode::Float, Variant(3.4), Variant(3.9), "3.9", true},
      {DDTypeCode::Float, Variant(3.4), Variant(3.9), "3.4", true},
      {DDTypeCode::Float, Variant(3.3), Variant(3.75), "3.3", true},
      {DDTypeCode::Float, Variant(3.4f), Variant(3.9f), "3.4", true},
      {DDTypeCode::Float, Variant(3.4f), Variant(3.9f), "3.9", true},
      {DDTypeCode::Float, Variant(3.4), Variant(3.9), "3.91", false},
      {DDTypeCode::Float, Variant(3.4), Variant(3.9), "3.39", false},
      {DDTypeCode::Float, Variant(3.3), Variant(3.75), "3.2999", false},
      {DDTypeCode::Double, Variant(3.4), Variant(3.9), "3.9", true},
      {DDTypeCode::Double, Variant(3.4), Variant(3.9), "3.9000001", false},
  };
  const auto texts = std::make_shared<PlainTexts>();
  for (const auto& c : cases) {
    const auto variable = Ranged(c.typeCode, c.low, c.high);
    const std::string what = c.text + " in " + c.low.ToString() + " .. " + c.high.ToString();
    EXPECT_EQ(SetTakes(variable, c.text), c.taken) << "set " << what;
    // The prompt reports a refusal as a reason instead of throwing; an empty reason means the
    // value was taken.
    EXPECT_EQ(PromptEnteredValue(variable, texts, c.text, "en").reason.empty(), c.taken) << "prompt " << what;
  }
}

}  // namespace
}  // namespace qv
