// Variable procedures: the blocks of the builder, and conditional enumerations recomputed on the
// same object holding exactly the entries of the branch now taken.

#include <gtest/gtest.h>

#include "devicemodel/variables/VariableBuilder.h"
#include "devicemodel/tests/FakeModel.h"
#include "platform/fieldtypes/DDEnumValueList.h"

namespace qv {
namespace {

using testing::FakeModel;

DDVariablePtr Compute(FakeModel& m, const std::string& name, DDVariablePtr variable = nullptr) {
  if (!variable) {
    variable = std::make_shared<DDVariable>();
    variable->SetDefinition(DDDefinition::Create(name, 0));
  }
  return m.model->ComputeVarAttrs(m.kernel, m.components, name, variable);
}

std::vector<std::pair<int, std::string>> Entries(const DDVariablePtr& variable) {
  std::vector<std::pair<int, std::string>> entries;
  for (std::int32_t i = 1; i <= variable->TypeInfo()->EnumValues()->Count(); ++i) {
    const auto& entry = variable->TypeInfo()->EnumValues()->Item(i);
    entries.emplace_back(entry->Value(), entry->Description());
  }
  return entries;
}

std::vector<int> SetFlags(const DDVariablePtr& variable) {
  std::vector<int> flags;
  for (int i = 0; i <= 12; ++i)
    if (variable->ClassFlags()->Item(i)) flags.push_back(i);
  return flags;
}

TEST(VariableTest, LowAlarmLevelGetsAFreshFloatType) {
  FakeModel m;
  auto variable = std::make_shared<DDVariable>();
  variable->MutableTypeInfo()->SetMaxEnumValue(3);
  variable->MutableTypeInfo()->SetMinValue(1, Variant(7));
  const auto oldType = variable->TypeInfo();
  Compute(m, "low_alarm_level", variable);
  const auto& type = *variable->TypeInfo();
  EXPECT_NE(variable->TypeInfo(), oldType);
  EXPECT_EQ(type.TypeCode(), 0);
  EXPECT_EQ(type.ScalingFactor().TypeName(), "Integer");
  EXPECT_EQ(type.ScalingFactor().ToLong(), 1);
  EXPECT_EQ(type.DisplayFormat(), "4.2f");
  EXPECT_EQ(type.EditFormat(), "4.2f");
  EXPECT_EQ(type.LastRangeIndex(), 0);
  EXPECT_EQ(type.MinValue(0).TypeName(), "Double");
  EXPECT_DOUBLE_EQ(type.MinValue(0).ToDouble(), 3.3);
  EXPECT_DOUBLE_EQ(type.MaxValue(0).ToDouble(), 3.75);
  EXPECT_EQ(type.EnumValues()->Count(), 0);
  EXPECT_EQ(variable->Label(), "Low Alarm");
  EXPECT_EQ(variable->Help(),
            "Analog Value to be used to indicate Low Alarm.\r\nMust be at least 0.1 mA lower than Low Saturation Value.");
  EXPECT_EQ(SetFlags(variable), (std::vector<int>{0, 11}));
  EXPECT_EQ(variable->ConstantUnit(), "|en|mA");
}

TEST(VariableTest, AConditionalEnumerationRecomputedOnTheSameEntryHoldsOnlyTheCurrentBranch) {
  const std::pair<int, std::string> two{2, "2 Wire|fr|2 fils|de|Zwei-Leiter|kt|2sennsiki"};
  const std::pair<int, std::string> three{3, "3 Wire|fr|3 fils|de|Drei-Leiter|kt|3sennsiki"};
  const std::pair<int, std::string> four{4, "4 Wire|fr|4 fils|de|Vier-Leiter|kt|4sennsiki"};
  const std::pair<int, std::string> notUsed{250, "|en|Not Used"};
  FakeModel m;
  m.database->entries.clear();
  m.model->InitVariables(m.components, m.commandList, m.relationList);
  const auto entry = m.database->ReadObject(DDDefinition::Create("sensor_1_connection", 0));
  ASSERT_TRUE(entry);
  auto variable = entry->MakeVariable();

  m.kernel->values["sensor_2_type"] = Variant(std::int16_t{250});
  Compute(m, "sensor_1_connection", variable);
  EXPECT_EQ(Entries(variable), (std::vector<std::pair<int, std::string>>{two, three, four, notUsed}));
  EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 250);

  m.kernel->values["sensor_2_type"] = Variant(std::int16_t{3});
  Compute(m, "sensor_1_connection", variable);
  EXPECT_EQ(Entries(variable), (std::vector<std::pair<int, std::string>>{two, three, notUsed}));
  EXPECT_FALSE(variable->TypeInfo()->FindEnumValue(4)) << "no stale entry";
  EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 250);
  EXPECT_EQ(entry->MakeVariable(), variable) << "the database entry's own variable";

  m.kernel->values["sensor_2_type"] = Variant(std::int16_t{250});
  Compute(m, "sensor_1_connection", variable);
  EXPECT_EQ(variable->TypeInfo()->EnumValues()->Count(), 4);
}

TEST(VariableTest, ClearingProceduresTouchExactlyTheirFlags) {
  auto variable = std::make_shared<DDVariable>();
  for (int i = 0; i <= 12; ++i) variable->ClassFlags()->SetItem(i, true);
  ClearVarClassFlags(nullptr, nullptr, variable->ClassFlags());
  EXPECT_TRUE(SetFlags(variable).empty());
  variable->SetHandling(0, true);
  variable->SetHandling(1, true);
  ClearVarHandling(nullptr, nullptr, variable);
  EXPECT_FALSE(variable->Handling(0));
  EXPECT_FALSE(variable->Handling(1));
  EXPECT_THROW(ClearVarHandling(nullptr, nullptr, nullptr), ComError);
}

TEST(VariableTest, CopiedDescriptionsComeFromTheCodeTableOncePerEntry) {
  FakeModel m;
  auto table = std::make_shared<DDVariable>();
  table->SetDefinition(DDDefinition::Create("units_code", 0));
  for (const auto& [value, text] : std::vector<std::pair<int, std::string>>{{32, "degC"}, {33, "degF"}}) {
    auto entry = std::make_shared<DDEnumValue>();
    entry->SetValue(value);
    entry->SetDescription(text);
    entry->SetHelp("help of " + text);
    table->MutableTypeInfo()->AddEnumValue(value, entry);
  }
  m.kernel->variables["units_code"] = table;
  static const VarSpec spec{.type = EnumType(1, 33, {{32}, {33}}, "units_code")};
  auto variable = std::make_shared<DDVariable>();
  BuildVariable(m.kernel, m.components, variable, spec);
  EXPECT_EQ(Entries(variable), (std::vector<std::pair<int, std::string>>{{32, "degC"}, {33, "degF"}}));
  EXPECT_EQ(variable->TypeInfo()->EnumValue(32)->Help(), "");
  EXPECT_EQ(m.kernel->reads["units_code"], 2);

  static const VarSpec missing{.type = EnumType(1, 34, {{34}}, "units_code")};
  EXPECT_THROW(BuildVariable(m.kernel, m.components, variable, missing), ComError);
}

}  // namespace
}  // namespace qv
