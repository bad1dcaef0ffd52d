// A compare judges a packed-ASCII text as the device stores it: its padding blanks are no
// difference; every other text and kind is compared as it stands.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/automation/Variant.h"
#include "platform/fieldtypes/ComparedVariable.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

// Makes one side of a comparison, with size 8 to match the padded texts in the cases. No
// definition is set, so the comparison must manage with type and value.
std::shared_ptr<DDVariable> Typed(std::int32_t typeCode, const Variant& value) {
  auto variable = std::make_shared<DDVariable>();
  variable->MutableTypeInfo()->SetTypeCode(typeCode);
  variable->MutableTypeInfo()->SetSize(8);
  variable->SetValue(value);
  return variable;
}

// For packed ASCII, "TT-4" must equal "TT-4" with four blanks behind it, but a blank in front
// counts. A variable without a value is not the same as eight blanks, although an empty text is.
// The Ascii row repeats the texts of the first row and expects the opposite, which ties the rule
// to the type code.
TEST(ComparedVariable, APackedTextsPaddingIsNoDifference) {
  struct Case {
    const char* name;
    std::int32_t typeCode;
    Variant stored;
    Variant device;
    bool same;
  };
  const Case cases[] = {
      {"packed, stored without its padding", DDTypeCode::PackedAscii, Variant("TT-4"), Variant("TT-4    "), true},
      {"packed, both padded", DDTypeCode::PackedAscii, Variant("TT-4    "), Variant("TT-4    "), true},
      {"packed, blank against all blanks", DDTypeCode::PackedAscii, Variant(""), Variant("        "), true},
      {"packed, another text", DDTypeCode::PackedAscii, Variant("TT-4"), Variant("TT-5    "), false},
      {"packed, a leading blank counts", DDTypeCode::PackedAscii, Variant("TT-4"), Variant(" TT-4   "), false},
      {"packed, no value against blanks", DDTypeCode::PackedAscii, Variant(), Variant("        "), false},
      {"latin-1 text, its blanks count", DDTypeCode::Ascii, Variant("TT-4"), Variant("TT-4    "), false},
      {"a number", DDTypeCode::Integer, Variant(std::int32_t{3}), Variant(std::int32_t{3}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SameComparedVariableValue(*Typed(c.typeCode, c.stored), *Typed(c.typeCode, c.device)), c.same);
    // The sides are swapped because the answer must not depend on which one is the stored value.
    EXPECT_EQ(SameComparedVariableValue(*Typed(c.typeCode, c.device), *Typed(c.typeCode, c.stored)), c.same);
  }
}

}  // namespace
}  // namespace qv
