// The terminal temperature device variable: numeric members, the four temperature units copied
// from the units table, and the shared status members.

#include "devicemodel/variables/tests/DeviceVariableBlockTestSupport.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;

constexpr HeldNumber kOne{2, 1};
const std::vector<const char*> kAllLanguages{"|fr|", "|de|", "|kt|"};

TEST(TerminalTemperatureVariablesTest, NumericMembers) {
  const NumericMember members[] = {
      {"electronics_temperature_digital_value", "Terminal Temperature|en zz|Terminal Temp",
       "Terminal Temperature (or ambient temperature), is used for CJC and general temperature compensation.", {}, 0,
       -1, "3.2f", "%G", {}, {}, kOne, {2, 9}, false, ""},
      {"electronics_temperature_upper_sensor_limit", "|en|Upper Sensor Limit",
       "Upper Sensor Limit Value- Defines the maximum usable value for the Upper Range Value.", kAllLanguages, 0, -1,
       "3.2f", "%G", {}, {}, kOne, {0}, false, ""},
      {"electronics_temperature_lower_sensor_limit", "|en|Lower Sensor Limit",
       "Lower Sensor Limit Value- Defines the minimum usable value for the Lower Range Value.", kAllLanguages, 0, -1,
       "3.2f", "%G", {}, {}, kOne, {0}, false, ""},
      {"electronics_temperature_minimum_span", "|en|Minimum Span",
       "Minimum Span Value- Defines the smallest allowable difference between the Upper Range Value and the Lower "
       "Range Value.",
       kAllLanguages, 0, -1, "3.2f", "%G", HeldNumber{5, 0.01}, {}, kOne, {0}, false, ""},
      // Fixed in the device: read only, no maximum.
      {"electronics_temperature_damping_value", "|en|Terminal Damping",
       "Terminal temperature damping is fixed at 0.0 seconds.  It can not be changed.", {}, 0, -1, "3.1f", "%G",
       HeldNumber{2, 0}, {}, kOne, {2}, false, "|en|sec"},
      {"electronics_temperature_serial_number", "|en|TermT S/N  NA",
       "Sensor Serial Number- Uniquely identifies the sensor from which the Digital Value representation or Field "
       "Device variable is primarily derived.",
       {"|fr|", "|de|"}, 3, 3, "1u", "%G", {}, {}, kOne, {8}, false, ""},
  };
  for (const auto& member : members) ExpectNumericMember(member);
}

TEST(TerminalTemperatureVariablesTest, UnitsAreTheFourTemperatureUnitsAndWritable) {
  ExpectCopiedMember({"electronics_temperature_digital_units", "units_code", 4, 35, {32, 33, 34, 35}, {2, 11}, true});

  CodeTableKernel kernel;
  kernel.Hold("units_code");
  const auto units = Computed("electronics_temperature_digital_units", kernel.Kernel());
  EXPECT_EQ(units->Label(), "Terminal Temp Units");
  const auto [english, tags] = SplitLanguages(units->Help());
  EXPECT_EQ(english,
            "Field Device Variable Unit- Engineering unit to be displayed with the Digital Value representation, "
            "Minimum Span, Upper Range Value, Lower Range Value, Lower Sensor Limit, and Upper Sensor Limit.");
  EXPECT_THAT(tags, ElementsAre("|fr|", "|de|", "|kt|"));
  std::vector<std::string> names;
  for (const auto& entry : *units->TypeInfo()->EnumValues()) {
    names.push_back(SplitLanguages(entry->Description()).first);
  }
  EXPECT_THAT(names, ElementsAre("degC", "degF", "degR", "Kelvin"));
  // The table's entries carry helps; the copies do not.
  const auto table = Computed("units_code");
  EXPECT_FALSE(table->TypeInfo()->EnumValue(32)->Help().empty());
  EXPECT_EQ(units->TypeInfo()->EnumValue(32)->Help(), "");
}

TEST(TerminalTemperatureVariablesTest, StatusAndInformationMembers) {
  ExpectStatusMembers("electronics_temperature_", "Temperature Update Period");
}

TEST(TerminalTemperatureVariablesTest, UnitMissingFromTheTableEndsTheEvaluationKeepingEarlierEntries) {
  // A units table that lacks degR.
  auto table = NewVariable("units_code");
  for (const auto& [value, text] : {std::pair{32, "degC"}, std::pair{33, "degF"}, std::pair{35, "Kelvin"}}) {
    auto entry = std::make_shared<DDEnumValue>();
    entry->SetValue(value);
    entry->SetDescription(text);
    table->MutableTypeInfo()->AddEnumValue(value, entry);
  }
  auto kernel = std::make_shared<::testing::StrictMock<MockDDKernel>>();
  EXPECT_CALL(*kernel, ReadVariable(::testing::_)).Times(3).WillRepeatedly(::testing::Return(table));
  auto variable = NewVariable("electronics_temperature_digital_units");
  EXPECT_THROW(RunVarAttrs("electronics_temperature_digital_units", variable, kernel), ComError);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(32, 33));
  EXPECT_EQ(variable->TypeInfo()->EnumValue(33)->Description(), "degF");
  EXPECT_EQ(variable->Label(), "Terminal Temp Units");

  // The kernel's own failure passes through unchanged.
  auto failing = std::make_shared<::testing::StrictMock<MockDDKernel>>();
  EXPECT_CALL(*failing, ReadVariable(::testing::_))
      .WillOnce(::testing::Throw(ComError(E_FAIL, "kernel", "read failed")));
  auto other = NewVariable("electronics_temperature_data_quality");
  try {
    RunVarAttrs("electronics_temperature_data_quality", other, failing);
    ADD_FAILURE() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), E_FAIL);
    EXPECT_EQ(error.Description(), "read failed");
  }
  EXPECT_TRUE(EnumKeys(other).empty());
}

}  // namespace
}  // namespace qv::testing
