#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/StoredValueMisfit.h"

namespace qv {
namespace {

struct Case {
  const char* name;
  std::int32_t typeCode;
  std::int32_t size;
  Variant value;
  std::string misfit;  // "" when the value fits
};

TEST(StoredValueMisfit, TheKindSizeAndCharactersOfTheTypeDecide) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::string holdsWhole = ", the variable holds a whole number";
  const Case cases[] = {
      {"empty fits anything", DDTypeCode::Enumerated, 1, Variant(), ""},
      {"null fits anything", DDTypeCode::PackedAscii, 8, Variant::Null(), ""},
      {"a text for a float", DDTypeCode::Float, 4, Variant("2.5"),
       "the value of v is a text, the variable holds a number"},
      {"NaN for a float", DDTypeCode::Float, 4, Variant(nan), ""},
      {"a double beyond a float", DDTypeCode::Float, 4, Variant(1e300),
       "the value of v is 1e+300, beyond the range of a float"},
      {"an integer for a float", DDTypeCode::Float, 4, Variant(std::int32_t{7}), ""},
      {"a fraction for an enumeration", DDTypeCode::Enumerated, 1, Variant(2.5), "the value of v is 2.5" + holdsWhole},
      {"NaN for an enumeration", DDTypeCode::Enumerated, 1, Variant(nan),
       "the value of v is not a whole number" + holdsWhole},
      {"a whole double for an enumeration", DDTypeCode::Enumerated, 1, Variant(2.0), ""},
      {"an unnamed enumeration value", DDTypeCode::Enumerated, 1, Variant(std::int16_t{99}), ""},
      {"300 for one byte", DDTypeCode::Enumerated, 1, Variant(std::int32_t{300}),
       "the value of v is 300" + holdsWhole + " from 0 to 255"},
      {"-1 for an unsigned", DDTypeCode::Unsigned, 2, Variant(std::int32_t{-1}),
       "the value of v is -1" + holdsWhole + " from 0 to 65535"},
      {"-128 for a signed byte", DDTypeCode::Integer, 1, Variant(std::int32_t{-128}), ""},
      {"128 for a signed byte", DDTypeCode::Integer, 1, Variant(std::int32_t{128}),
       "the value of v is 128" + holdsWhole + " from -128 to 127"},
      {"a text for a date", DDTypeCode::Date, 3, Variant("x"), "the value of v is a text, the variable holds a number"},
      {"a date beyond three bytes", DDTypeCode::Date, 3, Variant(16777216.0),
       "the value of v is 16777216" + holdsWhole + " from 0 to 16777215"},
      {"a number for a text", DDTypeCode::PackedAscii, 16, Variant(std::int32_t{7}),
       "the value of v is no text, the variable holds a text"},
      {"a text one too long", DDTypeCode::PackedAscii, 8, Variant("ABCDEFGHI"),
       "the value of v is a text of 9 characters, the variable holds at most 8"},
      {"lower case packed", DDTypeCode::PackedAscii, 8, Variant("abc"), ""},
      {"an escape packed", DDTypeCode::PackedAscii, 8, Variant("A\x1b"),
       "the value of v holds the character \\x1B, which packed ASCII cannot hold (A-Z, 0-9, space and punctuation "
       "except `{|}~)"},
      {"a tilde packed", DDTypeCode::PackedAscii, 8, Variant("A~"),
       "the value of v holds the character \"~\", which packed ASCII cannot hold (A-Z, 0-9, space and punctuation "
       "except `{|}~)"},
      {"a tilde in ASCII", DDTypeCode::Ascii, 32, Variant("A~"), ""},
      {"characters counted, not bytes", DDTypeCode::Ascii, 2, Variant("\xC3\xA9\xC3\xA9"), ""},
      {"a type not computed", DDTypeCode::Unknown, 0, Variant(std::int32_t{1}), "the kind of v is not known"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DDVariable variable;
    variable.SetDefinition(DDDefinition::Create("v", DDItemKind::Variable));
    variable.MutableTypeInfo()->SetTypeCode(c.typeCode);
    variable.MutableTypeInfo()->SetSize(c.size);
    EXPECT_EQ(StoredValueMisfit(variable, c.value), c.misfit);
  }
}

}  // namespace
}  // namespace qv
