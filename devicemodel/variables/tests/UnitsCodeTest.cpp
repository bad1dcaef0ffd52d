#include <algorithm>
#include <set>

#include "devicemodel/variables/EnumBuilder.h"
#include "devicemodel/variables/tests/CodeTableTestSupport.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;

TEST(UnitsCodeTest, LocalEnumerationWithoutLabelHelpOrHandling) {
  auto variable = NewVariable("units_code");
  variable->SetLabel("kept label");
  variable->SetHelp("kept help");
  variable->SetHandling(0, false);
  variable->ClassFlags()->SetItem(8, true);
  RunVarAttrs("units_code", variable);
  EXPECT_EQ(variable->Label(), "kept label");
  EXPECT_EQ(variable->Help(), "kept help");
  EXPECT_FALSE(variable->Handling(0));
  EXPECT_TRUE(variable->Handling(1));
  EXPECT_THAT(ClassCodes(variable), ElementsAre(12));
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), 4);
  EXPECT_EQ(type.Size(), 1);
  EXPECT_EQ(type.MaxEnumValue(), 253);
}

TEST(UnitsCodeTest, HoldsEachCodeOfItsRangesOnce) {
  const auto keys = EnumKeys(Computed("units_code"));
  ASSERT_EQ(keys.size(), 174u);
  EXPECT_EQ(keys.front(), 250);
  EXPECT_EQ(keys.back(), 253);
  EXPECT_EQ(*std::max_element(keys.begin(), keys.end()), 253);
  std::set<std::int32_t> expected;
  for (int c = 1; c <= 155; ++c) expected.insert(c);
  for (int c = 160; c <= 169; ++c) expected.insert(c);
  for (int c = 235; c <= 239; ++c) expected.insert(c);
  for (int c = 250; c <= 253; ++c) expected.insert(c);
  EXPECT_EQ(std::set<std::int32_t>(keys.begin(), keys.end()), expected);
  // Grouped by kind: the temperature units follow 37 at the head.
  EXPECT_THAT(std::vector<std::int32_t>(keys.begin(), keys.begin() + 7), ElementsAre(250, 37, 32, 33, 34, 35, 1));
}

TEST(UnitsCodeTest, CodesOutsideTheTableHaveNoEntry) {
  const auto variable = Computed("units_code");
  for (const int code : {0, 156, 159, 170, 234, 240, 249, 254, 255}) {
    EXPECT_EQ(variable->TypeInfo()->FindEnumValue(code), nullptr) << code;
    EXPECT_THROW(variable->TypeInfo()->EnumValue(code), ComError) << code;
  }
}

TEST(UnitsCodeTest, TextsOfTellingRows) {
  const auto variable = Computed("units_code");
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.EnumValue(250)->Description(), "|en|Not Used");
  EXPECT_EQ(type.EnumValue(250)->Help(), "");
  EXPECT_EQ(type.EnumValue(37)->Description(), "Ohms|fr|Ohms|de|Ohm|kt|o-mu");
  EXPECT_EQ(type.EnumValue(37)->Help(), type.EnumValue(37)->Description());
  EXPECT_EQ(type.EnumValue(32)->Description(), "degC|fr|\xC2\xB0" "C|de|\xC2\xB0" "C|kt|.b.degC.e.");
  EXPECT_EQ(type.EnumValue(32)->Help(), "Degrees Celsius|fr|Degrés Celsius|de|Grad Celsius|kt|.b.Deg .e.serusiusu");
  EXPECT_EQ(type.EnumValue(35)->Description(), "Kelvin|de|Kelvin|kt|.b.Kelvin.e.");
  EXPECT_EQ(type.EnumValue(56)->Description(), "uMho|fr|\xC2\xB5S|de|uS|kt|.b.uMho.e.");
  EXPECT_EQ(type.EnumValue(145)->Description(), "inH2O @60DegF");
  EXPECT_EQ(type.EnumValue(145)->Help(), "Inches of Water at 60 Degrees Fahrenheit");
  EXPECT_EQ(type.EnumValue(125)->Help(),
            "Ounce of weight, on Earth (Avoirdupois).|fr|Once de poids, sur terre (avoirdupoids).|de|"
            "Gewichtsunze, auf Erde (Avoirdupois).");
  EXPECT_EQ(type.EnumValue(1)->Help(),
            "Inches of Water at 68 Degrees Fahrenheit|fr|Pouces d'eau à 20\xC2\xB0" "C (68\xC2\xB0" "F)|de|Inch "
            "Wassersäule bei 20\xC2\xB0" "C (68\xC2\xB0" "F)|kt|innti suityuu .b.at 68 deg .e.fwa-rennhaito");
  EXPECT_EQ(type.EnumValue(251)->Description(), "None|fr|Néant|de|Kein|kt|nasi");
  EXPECT_EQ(type.EnumValue(253)->Description(), "Spcl|fr|Spécial|de|Sonder|kt|supesyaru");
  for (const int code : {151, 251, 252, 253}) EXPECT_EQ(type.EnumValue(code)->Help(), "") << code;
  EXPECT_EQ(type.EnumValue(15)->Description(), "Cuft/min");
  EXPECT_EQ(type.EnumValue(9)->Description(), "g/Sqcm");
}

TEST(UnitsCodeTest, RecomputeGivesTheSameEntries) {
  auto variable = Computed("units_code");
  const auto before = EnumKeys(variable);
  RunVarAttrs("units_code", variable);
  EXPECT_EQ(EnumKeys(variable), before);
}

TEST(UnitsCodeTest, UnitVariableCopiesDescriptionsByCode) {
  CodeTableKernel kernel;
  kernel.Hold("units_code");
  constexpr std::int32_t temperatureUnits[] = {32, 33, 34, 35, 36, 37};
  auto variable = NewVariable("drift_limit_units");
  BuildCopiedEnumeration(kernel.Kernel(), nullptr, variable,
                         VariableBlock{.classFlags = CodeBits({2}), .handling = VarHandling::ReadWrite},
                         "units_code", temperatureUnits);
  EXPECT_EQ(kernel.Reads("units_code"), 6);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(32, 33, 34, 35, 36, 37));
  EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 37);
  const auto& entry = *variable->TypeInfo()->EnumValue(32);
  EXPECT_EQ(entry.Description(), "degC|fr|\xC2\xB0" "C|de|\xC2\xB0" "C|kt|.b.degC.e.");
  EXPECT_EQ(entry.Help(), "");

  constexpr std::int32_t none[] = {251};
  auto trim = NewVariable("trim_unit_local");
  BuildCopiedEnumeration(kernel.Kernel(), nullptr, trim, VariableBlock{.classFlags = CodeBits({12})}, "units_code",
                         none);
  EXPECT_THAT(EnumKeys(trim), ElementsAre(251));
  EXPECT_EQ(trim->TypeInfo()->EnumValue(251)->Description(), "None|fr|Néant|de|Kein|kt|nasi");
  EXPECT_EQ(trim->TypeInfo()->MaxEnumValue(), 251);
}

}  // namespace
}  // namespace qv::testing
