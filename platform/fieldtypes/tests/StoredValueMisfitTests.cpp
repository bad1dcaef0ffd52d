#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/StoredValueMisfit.h"
#include "platform/fieldtypes/testing/VariantKinds.h"

namespace qv {
namespace {

struct Case {
  const char* name;
  std::int32_t typeCode;
  std::int32_t size;
  Variant value;
  std::string misfit;  // "" when the value fits
};

// A variable "v" of the type code and size.
std::shared_ptr<DDVariable> VariableOf(std::int32_t typeCode, std::int32_t size) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetDefinition(DDDefinition::Create("v", DDItemKind::Variable));
  variable->MutableTypeInfo()->SetTypeCode(typeCode);
  variable->MutableTypeInfo()->SetSize(size);
  return variable;
}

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
       "the value of v is a number, the variable holds a text"},
      {"a text one too long", DDTypeCode::PackedAscii, 8, Variant("ABCDEFGHI"),
       "the value of v is a text of 9 characters, the variable holds at most 8"},
      {"lower case packed", DDTypeCode::PackedAscii, 8, Variant("abc"), ""},
      {"every lower-case letter packed", DDTypeCode::PackedAscii, 26, Variant("abcdefghijklmnopqrstuvwxyz"), ""},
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
    EXPECT_EQ(StoredValueMisfit(*VariableOf(c.typeCode, c.size), c.value), c.misfit);
  }
}

// Every kind a data set's reader decodes against every type code of the upload menu's and the
// online records' variables: a number kind fits a number type, a text a text type, Empty and Null
// every type, and every other kind none, named as it is stored; a request carries the same but a
// Null.
TEST(StoredValueMisfit, EveryKindAgainstEveryTypeCode) {
  const std::pair<std::int32_t, bool> codes[] = {
      // the type code, whether it holds a number
      {DDTypeCode::Float, true},    {DDTypeCode::Double, true},    {DDTypeCode::Enumerated, true},
      {DDTypeCode::Unsigned, true}, {DDTypeCode::Index, true},     {DDTypeCode::BitEnumerated, true},
      {DDTypeCode::Date, true},     {DDTypeCode::Integer, true},   {DDTypeCode::PackedAscii, false},
      {DDTypeCode::Ascii, false},   {DDTypeCode::Password, false},
  };
  for (const auto& kind : testing::VariantKinds()) {
    for (const auto& [code, number] : codes) {
      SCOPED_TRACE(std::string(kind.name) + " for type code " + std::to_string(code));
      const auto variable = VariableOf(code, code == DDTypeCode::Date ? 3 : 4);
      // A Null is a stored value without one, which no request carries.
      const bool null = kind.value.IsNull();
      const bool fits = kind.fits == testing::VariantKind::NoValue || null ||
                        (kind.fits == testing::VariantKind::Numbers && number) ||
                        (kind.fits == testing::VariantKind::Texts && !number);
      const std::string misfit = StoredValueMisfit(*variable, kind.value);
      EXPECT_EQ(PackedValueMisfit(*variable, kind.value),
                null ? "the value of v is a Null, which no command can carry" : misfit);
      if (fits) {
        EXPECT_EQ(misfit, "");
      } else if (kind.fits == testing::VariantKind::Neither) {
        EXPECT_EQ(misfit, std::string("the value of v is ") + kind.name + ", the variable holds " +
                              (number ? "a number" : "a text"));
      } else {
        EXPECT_EQ(misfit, std::string("the value of v is ") + (number ? "a text" : "a number") +
                              ", the variable holds " + (number ? "a number" : "a text"));
      }
    }
  }
}

// What a device may hold but cannot be sent: an infinity, a not-a-number, a date that names no day.
TEST(StoredValueMisfit, WhatCannotBeSentIsNamed) {
  const double infinity = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"+infinity", DDTypeCode::Float, 4, Variant(static_cast<float>(infinity)),
       "the value of v is +infinity, which the device does not take"},
      {"-infinity", DDTypeCode::Double, 8, Variant(-infinity),
       "the value of v is -infinity, which the device does not take"},
      {"NaN", DDTypeCode::Float, 4, Variant(std::numeric_limits<double>::quiet_NaN()),
       "the value of v is not-a-number (NaN), which the device does not take"},
      {"day 0", DDTypeCode::Date, 3, Variant(std::int32_t{892}),
       "the value of v is the date 2024-03-00, which names no day"},
      {"30 February", DDTypeCode::Date, 3, Variant(std::int32_t{(30 << 16) | (2 << 8) | 124}),
       "the value of v is the date 2024-02-30, which names no day"},
      {"month 13", DDTypeCode::Date, 3, Variant(std::int32_t{(1 << 16) | (13 << 8) | 124}),
       "the value of v is the date 2024-13-01, which names no day"},
      {"29 February of a leap year", DDTypeCode::Date, 3, Variant(std::int32_t{(29 << 16) | (2 << 8) | 124}), ""},
      {"a stored misfit", DDTypeCode::Float, 4, Variant(true),
       "the value of v is a Boolean, the variable holds a number"},
      {"no value", DDTypeCode::Date, 3, Variant(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SentValueMisfit(*VariableOf(c.typeCode, c.size), c.value), c.misfit);
  }
}

}  // namespace
}  // namespace qv
