// The not-used device variable: placeholder texts, writable damping and serial number, units
// with their own two entries, and the shared status members.

#include "devicemodel/variables/tests/DeviceVariableBlockTestSupport.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;

constexpr HeldNumber kOne{2, 1};

TEST(NotUsedMeasurementVariablesTest, NumericMembers) {
  const NumericMember members[] = {
      {"not_used_measurement_digital_value", "|en|numdv", "NA", {}, 0, -1, ".2f", "%G", {}, {}, kOne, {2, 9}, false,
       ""},
      {"not_used_measurement_upper_sensor_limit", "|en|numusl", "NA", {}, 0, -1, "3.2f", "%G", {}, {}, kOne, {0},
       false, ""},
      {"not_used_measurement_lower_sensor_limit", "|en|numlsl", "NA", {}, 0, -1, "3.2f", "%G", {}, {}, kOne, {0},
       false, ""},
      {"not_used_measurement_minimum_span", "|en|numminsp", "NA", {}, 0, -1, "3.2f", "%G", HeldNumber{5, 0.01}, {},
       kOne, {0, 11}, false, ""},
      {"not_used_measurement_damping_value", "|en|numdamping", "NA", {}, 0, -1, "3.1f", "4.1f", HeldNumber{2, 0},
       HeldNumber{2, 32}, kOne, {2, 11}, true, "|en|sec"},
      // Up to the largest 3-byte value, no minimum.
      {"not_used_measurement_serial_number", "|en|nusn",
       "Sensor Serial Number- Uniquely identifies the sensor from which the Digital Value representation or Field "
       "Device variable is primarily derived.",
       {"|fr|", "|de|"}, 3, 3, "1u", "8u", {}, HeldNumber{3, 16777215}, kOne, {8, 11}, true, ""},
  };
  for (const auto& member : members) ExpectNumericMember(member);
}

TEST(NotUsedMeasurementVariablesTest, UnitsHoldTheirOwnTwoEntriesReadOnlyAndReadNoTable) {
  auto variable = PriorVariable("not_used_measurement_digital_units");
  const auto heldType = variable->TypeInfo();
  auto kernel = std::make_shared<::testing::StrictMock<MockDDKernel>>();  // any read fails the test
  for (int evaluation = 0; evaluation < 2; ++evaluation) {
    SCOPED_TRACE(evaluation);
    ASSERT_EQ(RunVarAttrs("not_used_measurement_digital_units", variable, kernel), variable);
    EXPECT_EQ(variable->Label(), "|en|numdu");
    EXPECT_EQ(variable->Help(), "NA");
    EXPECT_THAT(ClassCodes(variable), ElementsAre(2, 11));
    ExpectHandling(variable, false);
    ExpectNoActions(variable);
    EXPECT_EQ(variable->ConstantUnit(), "");
    EXPECT_EQ(variable->TypeInfo(), heldType);
    const auto& type = *variable->TypeInfo();
    EXPECT_EQ(type.TypeCode(), 4);
    EXPECT_EQ(type.Size(), 1);
    EXPECT_EQ(type.MaxEnumValue(), 251);
    EXPECT_THAT(EnumKeys(variable), ElementsAre(250, 251));
    EXPECT_EQ(type.BitEnumValues()->Count(), 0);
    EXPECT_THAT(EntryTexts(variable),
                ElementsAre(std::pair<std::string, std::string>{"Not used", ""},
                            std::pair<std::string, std::string>{"None", ""}));
  }
}

TEST(NotUsedMeasurementVariablesTest, StatusAndInformationMembers) {
  ExpectStatusMembers("not_used_measurement_", "");
}

TEST(NotUsedMeasurementVariablesTest, OnlyDampingAndSerialNumberAreWritable) {
  CodeTableKernel kernel;
  for (const char* table :
       {"process_data_status", "limit_status", "device_family_status", "device_variable_classification_codes"}) {
    kernel.Hold(table);
  }
  const char* const members[] = {"digital_units", "digital_value", "upper_sensor_limit", "lower_sensor_limit",
                                 "minimum_span",  "damping_value", "serial_number",      "data_quality",
                                 "limit_status",  "family_status", "fam_status",         "classification",
                                 "UpdatePeriod_int"};
  std::vector<std::string> writable;
  for (const char* member : members) {
    const std::string name = std::string("not_used_measurement_") + member;
    auto variable = PriorVariable(name);
    RunVarAttrs(name, variable, kernel.Kernel());
    EXPECT_TRUE(variable->Handling(1)) << name;
    if (variable->Handling(0)) writable.push_back(member);
  }
  EXPECT_THAT(writable, ElementsAre("damping_value", "serial_number"));
}

}  // namespace
}  // namespace qv::testing
