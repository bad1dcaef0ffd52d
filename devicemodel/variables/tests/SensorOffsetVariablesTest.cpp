// Two-wire offset and thermocouple degradation variables of both sensors: their rows, the
// offset's write access that follows the sensor type and connection, the diagnostic's validity
// that follows the sensor type and the device options, and what a failing read leaves.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devicemodel/variables/tests/SensorVariableTestSupport.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StrictMock;

// A kernel that serves the condition variables of both sensors and device_options as stored
// variables whose values the test sets (none set: empty), and records the names read in order.
// Any other read, or any other kernel call, fails the test.
class ConditionKernel {
public:
  ConditionKernel() : kernel_(std::make_shared<StrictMock<MockDDKernel>>()) {
    for (const char* name : {"sensor_1_type", "sensor_1_connection", "sensor_2_type", "sensor_2_connection",
                             "device_options"}) {
      variables_[name] = NewVariable(name);
    }
    EXPECT_CALL(*kernel_, ReadVariable(::testing::_)).WillRepeatedly([this](const DDDefinitionPtr& definition) {
      EXPECT_EQ(definition->Kind(), 0);
      reads_.push_back(definition->Name());
      const auto found = variables_.find(definition->Name());
      if (found == variables_.end()) {
        ADD_FAILURE() << "unexpected read of " << definition->Name();
        throw ComError(E_INVALIDARG, "ConditionKernel", "unknown item " + definition->Name());
      }
      return found->second;
    });
  }

  void Set(const std::string& name, Variant value) { variables_.at(name)->SetValue(std::move(value)); }
  IDDKernelPtr Kernel() const { return kernel_; }
  const std::vector<std::string>& Reads() const { return reads_; }
  void ForgetReads() { reads_.clear(); }

private:
  std::shared_ptr<StrictMock<MockDDKernel>> kernel_;
  std::map<std::string, DDVariablePtr> variables_;
  std::vector<std::string> reads_;
};

Variant Byte(int value) { return Variant(static_cast<std::uint8_t>(value)); }

std::string SensorVariable(int sensor, const std::string& feature) {
  return "sensor_" + std::to_string(sensor) + "_" + feature;
}

// ---- The rows ----

struct RowCase {
  const char* feature;
  const char* label;
  const char* help;
  std::vector<std::int32_t> classes;
  bool writable;  // with the conditions met
  std::int32_t typeCode;
  const char* displayFormat;  // float types
  const char* editFormat;
  bool ranged;  // 0 to 999999
  const char* unit;
  bool conditionalValidity;
};

const RowCase kRows[] = {
    {"two_wire_offset", "|en|2-Wire Offset",
     "Amount of resistance in Ohms, to Subtract from the reading to account for lead resistance effects. Only valid "
     "for 2-wire RTD sensor connection.",
     {0, 11}, true, 0, "4.3f", "6.3f", false, "|en|Ohms", false},
    {"tc_degra_mode", "|en|T/C Degra Mode",
     "T/C Degradation Mode may be Disabled, or configured to generate an alarm or a warning when the resistance of "
     "a T/C exceeds the user selectable threshold.",
     {8, 11}, true, 4, nullptr, nullptr, false, nullptr, true},
    {"tc_degra_thresh", "|en|T/C Degra Thresh",
     "T/C Degradation Threshold - Amount of resistance in Ohms, to trigger the T/C degradation option. Refer to "
     "manual.",
     {8, 11}, true, 0, "3.0f", "7.0f", true, "|en|Ohms", true},
    {"tc_resistance", "|en|T/C Resistance", "T/C Resistance  - Device's last measured junction resistance.",
     {8, 11}, false, 0, "3.0f", "7.0f", true, "|en|Ohms", true},
};

struct RowParam {
  int sensor;
  RowCase row;
};

void PrintTo(const RowParam& p, std::ostream* os) { *os << SensorVariable(p.sensor, p.row.feature); }

std::vector<RowParam> RowParams() {
  std::vector<RowParam> params;
  for (int sensor : {1, 2}) {
    for (const auto& row : kRows) params.push_back({sensor, row});
  }
  return params;
}

// The sensor's conditions both met: a 2-wire resistance input for the offset, a thermocouple
// with the diagnostic option for the degradation variables (the kernel serves both readings).
void MeetConditions(ConditionKernel& kernel, int sensor, const RowCase& row) {
  const bool offset = std::string(row.feature) == "two_wire_offset";
  kernel.Set(SensorVariable(sensor, "type"), Byte(offset ? 1 : 132));
  kernel.Set(SensorVariable(sensor, "connection"), Byte(2));
  kernel.Set("device_options", Byte(2));
}

class SensorOffsetRowTest : public ::testing::TestWithParam<RowParam> {};

TEST_P(SensorOffsetRowTest, AttributesWithTheConditionsMet) {
  const auto& [sensor, row] = GetParam();
  const std::string name = SensorVariable(sensor, row.feature);
  ConditionKernel kernel;
  MeetConditions(kernel, sensor, row);
  auto variable = UsedVariable(name);
  variable->SetConstantUnit("kept unit");
  variable->SetValidity(false);
  const auto heldType = variable->TypeInfo();

  EXPECT_EQ(RunVarAttrs(name, variable, kernel.Kernel()), variable);

  EXPECT_EQ(variable->Label(), row.label);
  EXPECT_EQ(variable->Help(), row.help);
  EXPECT_EQ(ClassCodes(variable), row.classes) << "the other flags are cleared";
  EXPECT_EQ(variable->Handling(0), row.writable) << "write";
  EXPECT_TRUE(variable->Handling(1)) << "read";
  EXPECT_EQ(variable->ConstantUnit(), row.unit ? row.unit : "kept unit");
  EXPECT_EQ(variable->Validity(), row.conditionalValidity) << "the offset's validity is not touched";

  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), row.typeCode);
  if (row.typeCode == 4) {
    EXPECT_EQ(variable->TypeInfo(), heldType) << "the mode fills the type it holds";
    EXPECT_EQ(type.Size(), 1);
    EXPECT_EQ(type.MaxEnumValue(), 2);
    EXPECT_THAT(EnumKeys(variable), ElementsAre(0, 1, 2)) << "the stale entry is gone";
    return;
  }
  EXPECT_NE(variable->TypeInfo(), heldType) << "a float gets a new type";
  EXPECT_EQ(type.Size(), DDTypeInfo().Size()) << "no size on a float";
  EXPECT_EQ(type.ScalingFactor().VarType(), VT_I2);
  EXPECT_EQ(type.ScalingFactor().ToLong(), 1);
  EXPECT_EQ(type.DisplayFormat(), row.displayFormat);
  EXPECT_EQ(type.EditFormat(), row.editFormat);
  EXPECT_EQ(type.LastRangeIndex(), 0);
  if (row.ranged) {
    EXPECT_EQ(type.MinValue(0).VarType(), VT_I2);
    EXPECT_EQ(type.MinValue(0).ToLong(), 0);
    EXPECT_EQ(type.MaxValue(0).VarType(), VT_I4);
    EXPECT_EQ(type.MaxValue(0).ToLong(), 999999);
  } else {
    EXPECT_FALSE(type.IsMinValueSet(0));
    EXPECT_FALSE(type.IsMaxValueSet(0));
    EXPECT_FALSE(type.HasLimits());
  }
}

TEST_P(SensorOffsetRowTest, ReadsOnlyItsOwnSensorsConditionsAnewAtEveryEvaluation) {
  const auto& [sensor, row] = GetParam();
  const std::string name = SensorVariable(sensor, row.feature);
  const std::string type = SensorVariable(sensor, "type");
  const std::vector<std::string> expected =
      std::string(row.feature) == "two_wire_offset"
          ? std::vector<std::string>{type, type, type, type, SensorVariable(sensor, "connection")}
          : std::vector<std::string>{type, type, "device_options"};
  ConditionKernel kernel;
  MeetConditions(kernel, sensor, row);
  auto variable = NewVariable(name);
  RunVarAttrs(name, variable, kernel.Kernel());
  EXPECT_EQ(kernel.Reads(), expected);
  kernel.ForgetReads();
  RunVarAttrs(name, variable, kernel.Kernel());
  EXPECT_EQ(kernel.Reads(), expected);
}

INSTANTIATE_TEST_SUITE_P(Variables, SensorOffsetRowTest, ::testing::ValuesIn(RowParams()),
                         [](const auto& info) { return SensorVariable(info.param.sensor, info.param.row.feature); });

TEST(SensorOffsetModeTest, OnlySensor1sModeEntriesCarryHelp) {
  ConditionKernel kernel;
  const auto sensor1 = Computed("sensor_1_tc_degra_mode", kernel.Kernel());
  const auto sensor2 = Computed("sensor_2_tc_degra_mode", kernel.Kernel());
  using Texts = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(EntryTexts(sensor1), (Texts{
                                     {"Disable|fr|Invalidation|de|Sperren|kt|mukou", "Disable T/C Degradation Mode"},
                                     {"|en|Enable Warning", "Enable T/C Degradation Warning"},
                                     {"|en|Enable Alarm", "Enable T/C Degradation Alarm"},
                                 }));
  EXPECT_EQ(EntryTexts(sensor2), (Texts{
                                     {"Disable|fr|Invalidation|de|Sperren|kt|mukou", ""},
                                     {"|en|Enable Warning", ""},
                                     {"|en|Enable Alarm", ""},
                                 }));
  for (const std::int32_t value : {0, 1, 2}) EXPECT_EQ(sensor1->TypeInfo()->EnumValue(value)->Value(), value);
}

// ---- Write access of the two-wire offset ----

struct OffsetCase {
  const char* what;
  Variant type;  // Empty: never read
  Variant connection;
  bool writable;
};

TEST(SensorOffsetTwoWireTest, WritableOnlyForAResistanceInputOnTwoWires) {
  const OffsetCase cases[] = {
      {"ohms input, 2 wires", Byte(0), Byte(2), true},
      {"PT100, 2 wires", Byte(1), Byte(2), true},
      {"type 16, 2 wires", Byte(16), Byte(2), true},
      {"type 17 is still inside", Byte(17), Byte(2), true},
      {"16-bit and double values", Variant(std::int16_t{17}), Variant(2.0), true},
      {"type 18, 2 wires", Byte(18), Byte(2), false},
      {"millivolts, 2 wires", Byte(128), Byte(2), false},
      {"not used, 2 wires", Byte(250), Byte(2), false},
      {"negative type", Variant(std::int16_t{-1}), Byte(2), false},
      {"3 wires", Byte(0), Byte(3), false},
      {"4 wires", Byte(1), Byte(4), false},
      {"connection not used", Byte(1), Byte(250), false},
      {"connection never read (counts as 0)", Byte(1), Variant(), false},
      {"type never read counts as the ohms input", Variant(), Byte(2), true},
      {"type and connection never read", Variant(), Variant(), false},
      {"null type", Variant::Null(), Byte(2), false},
      {"null connection", Byte(1), Variant::Null(), false},
  };
  for (int sensor : {1, 2}) {
    const std::string name = SensorVariable(sensor, "two_wire_offset");
    for (const auto& c : cases) {
      SCOPED_TRACE(name + ": " + c.what);
      ConditionKernel kernel;
      kernel.Set(SensorVariable(sensor, "type"), c.type);
      kernel.Set(SensorVariable(sensor, "connection"), c.connection);
      // The other sensor meets the condition, and must not count.
      const int other = 3 - sensor;
      kernel.Set(SensorVariable(other, "type"), c.writable ? Byte(250) : Byte(1));
      kernel.Set(SensorVariable(other, "connection"), c.writable ? Byte(3) : Byte(2));
      auto variable = UsedVariable(name);  // both handling flags set before
      RunVarAttrs(name, variable, kernel.Kernel());
      EXPECT_EQ(variable->Handling(0), c.writable);
      EXPECT_TRUE(variable->Handling(1));
    }
  }
}

TEST(SensorOffsetTwoWireTest, ReevaluationFollowsTheConnection) {
  ConditionKernel kernel;
  kernel.Set("sensor_2_type", Byte(2));
  kernel.Set("sensor_2_connection", Byte(2));
  auto variable = NewVariable("sensor_2_two_wire_offset");
  RunVarAttrs("sensor_2_two_wire_offset", variable, kernel.Kernel());
  EXPECT_TRUE(variable->Handling(0));
  kernel.Set("sensor_2_connection", Byte(3));
  RunVarAttrs("sensor_2_two_wire_offset", variable, kernel.Kernel());
  EXPECT_FALSE(variable->Handling(0)) << "write withdrawn";
  EXPECT_TRUE(variable->Handling(1));
}

// ---- Validity of the degradation variables ----

struct ValidityCase {
  const char* what;
  Variant type;
  Variant options;
  bool valid;
};

TEST(SensorOffsetDegradationTest, ValidOnlyForMillivoltsOrThermocouplesWithTheOption) {
  const ValidityCase cases[] = {
      {"millivolts", Byte(128), Byte(2), true},
      {"type K", Byte(132), Byte(2), true},
      {"type 144 is still inside", Byte(144), Byte(2), true},
      {"options 66", Byte(132), Byte(66), true},
      {"all options", Byte(132), Byte(255), true},
      {"16-bit and double values", Variant(std::int16_t{144}), Variant(2.0), true},
      {"type 127", Byte(127), Byte(2), false},
      {"type 145", Byte(145), Byte(2), false},
      {"not used", Byte(250), Byte(2), false},
      {"PT100", Byte(1), Byte(2), false},
      {"every option but mask 2", Byte(132), Byte(253), false},
      {"only mask 64", Byte(132), Byte(64), false},
      {"no options", Byte(132), Byte(0), false},
      {"options never read", Byte(132), Variant(), false},
      {"type never read", Variant(), Byte(2), false},
      {"null type", Variant::Null(), Byte(2), false},
      {"null options", Byte(132), Variant::Null(), false},
  };
  for (int sensor : {1, 2}) {
    for (const char* feature : {"tc_degra_mode", "tc_degra_thresh", "tc_resistance"}) {
      const std::string name = SensorVariable(sensor, feature);
      for (const auto& c : cases) {
        SCOPED_TRACE(name + ": " + c.what);
        ConditionKernel kernel;
        kernel.Set(SensorVariable(sensor, "type"), c.type);
        kernel.Set(SensorVariable(3 - sensor, "type"), c.valid ? Byte(1) : Byte(132));  // must not count
        kernel.Set("device_options", c.options);
        auto variable = NewVariable(name);
        variable->SetValidity(!c.valid);
        RunVarAttrs(name, variable, kernel.Kernel());
        EXPECT_EQ(variable->Validity(), c.valid);
      }
    }
  }
}

TEST(SensorOffsetDegradationTest, AnInvalidVariableStillGetsAllItsAttributes) {
  for (int sensor : {1, 2}) {
    ConditionKernel kernel;
    kernel.Set(SensorVariable(sensor, "type"), Byte(1));
    kernel.Set("device_options", Byte(2));
    for (const auto& row : kRows) {
      if (!row.conditionalValidity) continue;
      const std::string name = SensorVariable(sensor, row.feature);
      SCOPED_TRACE(name);
      auto variable = NewVariable(name);
      RunVarAttrs(name, variable, kernel.Kernel());
      EXPECT_FALSE(variable->Validity());
      EXPECT_EQ(variable->Label(), row.label);
      EXPECT_EQ(variable->Help(), row.help);
      EXPECT_EQ(ClassCodes(variable), row.classes);
      EXPECT_EQ(variable->Handling(0), row.writable);
      EXPECT_TRUE(variable->Handling(1));
      EXPECT_EQ(variable->TypeInfo()->TypeCode(), row.typeCode);
      EXPECT_EQ(variable->ConstantUnit(), row.unit ? row.unit : "");
      if (row.ranged) {
        EXPECT_EQ(variable->TypeInfo()->MaxValue(0).ToLong(), 999999);
      }
      if (row.typeCode == 4) {
        EXPECT_THAT(EnumKeys(variable), ElementsAre(0, 1, 2));
      }
    }
  }
}

TEST(SensorOffsetDegradationTest, ReevaluationFollowsTheOptionsBothWays) {
  ConditionKernel kernel;
  kernel.Set("sensor_1_type", Byte(131));
  auto variable = NewVariable("sensor_1_tc_degra_thresh");
  const std::pair<int, bool> steps[] = {{2, true}, {0, false}, {2, true}};
  for (const auto& [options, valid] : steps) {
    kernel.Set("device_options", Byte(options));
    RunVarAttrs("sensor_1_tc_degra_thresh", variable, kernel.Kernel());
    EXPECT_EQ(variable->Validity(), valid) << "options " << options;
  }
}

// ---- Failing condition reads ----

TEST(SensorOffsetFailureTest, AFailedConditionReadEndsTheEvaluation) {
  struct FailureCase {
    const char* what;
    bool raise;  // the kernel raises; otherwise it hands back no variable
  };
  for (const char* name : {"sensor_1_two_wire_offset", "sensor_2_tc_degra_mode", "sensor_1_tc_degra_thresh",
                           "sensor_2_tc_resistance"}) {
    for (const FailureCase c : {FailureCase{"no variable", false}, FailureCase{"kernel error", true}}) {
      SCOPED_TRACE(std::string(name) + ": " + c.what);
      auto kernel = std::make_shared<StrictMock<MockDDKernel>>();
      EXPECT_CALL(*kernel, ReadVariable(::testing::_)).WillOnce([&](const DDDefinitionPtr&) -> DDVariablePtr {
        if (c.raise) throw ComError(E_FAIL, "kernel", "impossible to read variable from device");
        return nullptr;
      });
      auto variable = UsedVariable(name);
      variable->SetValidity(false);
      bool raised = false;
      try {
        RunVarAttrs(name, variable, kernel);
      } catch (const ComError& error) {
        raised = true;
        if (c.raise) {
          EXPECT_EQ(error.Description(), "impossible to read variable from device");
        }
      }
      EXPECT_TRUE(raised);
      EXPECT_EQ(variable->ConstantUnit(), "") << "the unit comes after the conditions";
      const bool offset = std::string(name).find("two_wire_offset") != std::string::npos;
      if (offset) {
        EXPECT_FALSE(variable->Handling(0)) << "handling left cleared";
        EXPECT_FALSE(variable->Handling(1));
        EXPECT_FALSE(variable->Validity()) << "the offset sets no validity";
      } else {
        EXPECT_TRUE(variable->Validity()) << "validity set before the test";
      }
    }
  }
}

}  // namespace
}  // namespace qv::testing
