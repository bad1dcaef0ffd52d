// Min/max tracking variables and the thermocouple resistance diagnostic variables.

#include <memory>

#include "devicemodel/variables/tests/SensorFloatVariableTestSupport.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDValueList.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

TEST(TrackingVariablesTest, FloatValuesShowTwoDecimalsAndAreEditedWithG) {
  for (int n = 1; n <= 4; ++n) {
    for (const auto& [prefix, label, word] : {std::tuple{"max_value_", "|en|Maximum Value", "Maximum"},
                                              std::tuple{"min_value_", "|en|Minimum Value", "Minimum"}}) {
      const FloatVariableCase c{Numbered(prefix, n),
                                label,
                                nullptr,
                                {8, 9},
                                ".2f",
                                "%G",
                                false};
      SCOPED_TRACE(c.name);
      auto variable = NewVariable(c.name);
      EXPECT_EQ(RunVarAttrs(c.name, variable, NoReadsKernel()), variable);
      EXPECT_EQ(variable->Label(), label);
      EXPECT_EQ(variable->Help(), std::string("|en|") + word + " Value " + std::to_string(n) + " - The " +
                                      (word == std::string("Maximum") ? "maximum" : "minimum") +
                                      " value of the variable while tracking has been active.");
      EXPECT_EQ(ClassCodes(variable), c.classes);
      EXPECT_FALSE(variable->Handling(0));
      EXPECT_TRUE(variable->Handling(1));
      ExpectPlainFloatType(*variable->TypeInfo(), c);
      EXPECT_EQ(variable->ConstantUnit(), "") << "the unit comes from the unit relation";
    }
  }
}

TEST(TrackingVariablesTest, TrackedVariableAndModeEnumerationsLeaveHandlingAlone) {
  for (int n = 1; n <= 4; ++n) {
    const auto name = Numbered("tracked_device_variable_", n);
    SCOPED_TRACE(name);
    auto variable = NewVariable(name);
    variable->SetHandling(0, true);
    variable->SetHandling(1, false);
    RunVarAttrs(name, variable, NoReadsKernel());
    EXPECT_EQ(variable->Label(), Numbered("|en|Parameter ", n));
    EXPECT_EQ(ClassCodes(variable), std::vector<std::int32_t>{8});
    EXPECT_TRUE(variable->Handling(0));
    EXPECT_FALSE(variable->Handling(1));
    EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 250);
    EXPECT_THAT(EnumKeys(variable), ElementsAre(0, 1, 2, 3, 4, 5, 250));
    EXPECT_EQ(variable->TypeInfo()->EnumValue(5)->Description(), "First Good Temperature");
    EXPECT_EQ(variable->TypeInfo()->EnumValue(250)->Description(), "Not Used");
  }
  const auto mode = Computed("min_max_tracking_mode", NoReadsKernel());
  EXPECT_EQ(mode->Label(), "Min/Max Mode");
  EXPECT_EQ(mode->Help(), "|en|Min/Max Tracking Mode");
  EXPECT_EQ(ClassCodes(mode), std::vector<std::int32_t>{2});
  EXPECT_THAT(EntryTexts(mode), ElementsAre(std::pair<std::string, std::string>{"|en|Disabled", ""},
                                            std::pair<std::string, std::string>{"|en|Enabled", ""}));
}

TEST(TrackingVariablesTest, UnitsAreCopiedFromTheUnitCodeTableAtEveryRun) {
  for (int n = 1; n <= 4; ++n) {
    const auto name = Numbered("min_max_units_", n);
    SCOPED_TRACE(name);
    CodeTableKernel kernel;
    kernel.Hold("units_code");
    auto variable = NewVariable(name);
    variable->SetLabel("kept");
    RunVarAttrs(name, variable, kernel.Kernel());
    EXPECT_EQ(variable->Label(), "kept") << "no label of its own";
    EXPECT_EQ(kernel.Reads("units_code"), 8);
    EXPECT_THAT(EnumKeys(variable), ElementsAre(32, 33, 34, 35, 36, 37, 250, 251));
    EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 251);
    EXPECT_EQ(ClassCodes(variable), std::vector<std::int32_t>{8});
    EXPECT_FALSE(variable->Handling(0));
    EXPECT_TRUE(variable->Handling(1));
    const auto table = StoredTable(kernel, "units_code");
    EXPECT_EQ(variable->TypeInfo()->EnumValue(32)->Description(), table->TypeInfo()->EnumValue(32)->Description());
    table->TypeInfo()->EnumValue(35)->SetDescription("changed");
    RunVarAttrs(name, variable, kernel.Kernel());
    EXPECT_EQ(variable->TypeInfo()->EnumValue(35)->Description(), "changed");
  }
}

// A unit missing from the code table ends the run before class flags and handling are set.
TEST(TrackingVariablesTest, MissingUnitKeepsEntriesBeforeAndLeavesFlagsAlone) {
  auto table = NewVariable("units_code");
  for (const std::int32_t value : {32, 33}) {
    auto entry = std::make_shared<DDEnumValue>();
    entry->SetValue(value);
    entry->SetDescription("unit");
    table->MutableTypeInfo()->AddEnumValue(value, entry);
  }
  auto kernel = std::make_shared<::testing::NiceMock<MockDDKernel>>();
  ON_CALL(*kernel, ReadVariable).WillByDefault(::testing::Return(table));
  auto variable = NewVariable("min_max_units_2");
  variable->ClassFlags()->SetItem(3, true);
  variable->SetHandling(0, true);
  EXPECT_THROW(RunVarAttrs("min_max_units_2", variable, kernel), ComError);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(32, 33));
  EXPECT_EQ(ClassCodes(variable), std::vector<std::int32_t>{3});
  EXPECT_TRUE(variable->Handling(0));
}

std::vector<std::int32_t> IndexValues(const DDVariablePtr& variable) {
  std::vector<std::int32_t> values;
  for (const auto& value : *variable->TypeInfo()->IndexValues()) values.push_back(value.ToLong());
  return values;
}

TEST(TrackingVariablesTest, TrackingCodeIndexesTheTrackedParameters) {
  for (const auto& indices : {std::vector<std::int32_t>{1, 2, 3, 4}, std::vector<std::int32_t>{}}) {
    const auto array = ArrayOf(indices);
    const auto entry = DDObject::Create(array);
    auto kernel = std::make_shared<::testing::StrictMock<MockDDKernel>>();
    EXPECT_CALL(*kernel, GetArray(::testing::_)).Times(2).WillRepeatedly([&](const DDDefinitionPtr& definition) {
      EXPECT_EQ(definition->Name(), "tracking_variables");
      EXPECT_EQ(definition->Kind(), 8);
      return array;
    });
    auto variable = NewVariable("min_max_tracking_code_1");
    RunVarAttrs("min_max_tracking_code_1", variable, kernel);
    RunVarAttrs("min_max_tracking_code_1", variable, kernel);
    EXPECT_EQ(variable->Label(), "");
    EXPECT_EQ(ClassCodes(variable), std::vector<std::int32_t>{12});
    EXPECT_EQ(variable->TypeInfo()->TypeCode(), 6);
    EXPECT_EQ(variable->TypeInfo()->IndexArray(), array);
    EXPECT_THAT(IndexValues(variable), ElementsAreArray(indices)) << "each index once after two runs";
  }
}

TEST(TrackingVariablesTest, NoTrackingArrayEndsTheRunBeforeTheClassFlags) {
  auto kernel = std::make_shared<::testing::NiceMock<MockDDKernel>>();
  ON_CALL(*kernel, GetArray).WillByDefault(::testing::Return(nullptr));
  auto variable = NewVariable("min_max_tracking_code_1");
  variable->ClassFlags()->SetItem(0, true);
  EXPECT_THROW(RunVarAttrs("min_max_tracking_code_1", variable, kernel), ComError);
  EXPECT_EQ(variable->TypeInfo()->TypeCode(), 6);
  EXPECT_EQ(ClassCodes(variable), std::vector<std::int32_t>{0});
}

TEST(TcDiagnosticVariablesTest, ResistancesAreReadOnlyOhmsWithoutLimits) {
  for (int sensor = 1; sensor <= 2; ++sensor) {
    const std::string s = std::to_string(sensor);
    const FloatVariableCase cases[] = {
        {"tc_resistance_value_" + s, "|en|Resistance", nullptr, {8, 9}, "4.3f", "%G", false},
        {"tc_resistance_threshold_" + s, "|en|Trigger Level", nullptr, {8}, "4.3f", "%G", false},
        {"tc_resistance_baseline_" + s, "|en|Baseline Resistance", nullptr, {8}, "4.3f", "%G", false},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      auto variable = NewVariable(c.name);
      RunVarAttrs(c.name, variable, NoReadsKernel());
      EXPECT_EQ(variable->Label(), c.label);
      EXPECT_NE(variable->Help().find("Sensor " + s), std::string::npos);
      EXPECT_EQ(ClassCodes(variable), c.classes);
      EXPECT_FALSE(variable->Handling(0));
      EXPECT_TRUE(variable->Handling(1));
      ExpectPlainFloatType(*variable->TypeInfo(), c);
      EXPECT_EQ(variable->ConstantUnit(), "|en|Ohms");
    }
  }
}

TEST(TcDiagnosticVariablesTest, StatusBitsAndCodes) {
  for (int sensor = 1; sensor <= 2; ++sensor) {
    const std::string s = std::to_string(sensor);
    SCOPED_TRACE(sensor);
    const auto status = Computed("tc_resistance_status_" + s, NoReadsKernel());
    EXPECT_EQ(status->Label(), "TC Resistance Status");
    EXPECT_EQ(status->Help(), "|en|");
    EXPECT_EQ(ClassCodes(status), std::vector<std::int32_t>{8});
    EXPECT_EQ(status->TypeInfo()->MaxBitMask(), 128);
    EXPECT_THAT(BitMasks(status), ElementsAre(1, 2, 4, 8, 16, 32, 64, 128));
    EXPECT_EQ(status->TypeInfo()->BitEnumValue(0x80)->Description(), "|en|Enabled");
    EXPECT_EQ(status->TypeInfo()->BitEnumValue(0x40)->Description(), "Reserved");
    for (const auto& bit : *status->TypeInfo()->BitEnumValues()) EXPECT_EQ(bit->StatusClasses(), nullptr);

    for (const char* prefix : {"tc_resistance_threshold_code_", "tc_resistance_mode_code_"}) {
      auto code = NewVariable(prefix + s);
      code->SetHandling(0, true);
      code->SetHandling(1, true);
      RunVarAttrs(prefix + s, code, NoReadsKernel());
      EXPECT_EQ(ClassCodes(code), std::vector<std::int32_t>{2});
      EXPECT_TRUE(code->Handling(0) && code->Handling(1)) << "written by a command: handling left alone";
    }
    const auto threshold = Computed("tc_resistance_threshold_code_" + s, NoReadsKernel());
    EXPECT_THAT(EnumKeys(threshold), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(threshold->TypeInfo()->EnumValue(1)->Description(), "Fixed - 5K Ohms");
    const auto mode = Computed("tc_resistance_mode_code_" + s, NoReadsKernel());
    EXPECT_EQ(mode->Label(), "TC Diag Mode Snr " + s);
    EXPECT_THAT(EnumKeys(mode), ElementsAre(0, 1));
    EXPECT_EQ(mode->TypeInfo()->MaxEnumValue(), 1);
  }
}

}  // namespace
}  // namespace qv::testing
