// Type, connection and calibration mode of both sensors: the shared rows, sensor 1's connections
// that follow sensor 2's type, and what a failing read leaves on the variable.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devicemodel/variables/tests/SensorVariableTestSupport.h"
#include "platform/fieldtypes/DDItemList.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StrictMock;

const std::vector<std::int32_t> kSensorTypeCodes = {14, 1,   15,  2,   3,   16,  4,   5,   6,   10,  11,
                                                    12, 13,  7,   8,   0,   9,   128, 129, 130, 131, 132,
                                                    133, 134, 135, 136, 137, 140, 141, 143, 142, 250};

// A kernel that answers only reads of sensor_2_type, with a stored variable whose value the test
// sets; any other kernel call fails the test.
class Sensor2TypeKernel {
public:
  Sensor2TypeKernel() : kernel_(std::make_shared<StrictMock<MockDDKernel>>()), sensor2Type_(NewVariable("sensor_2_type")) {
    EXPECT_CALL(*kernel_, ReadVariable(::testing::_)).WillRepeatedly([this](const DDDefinitionPtr& definition) {
      definitions_.push_back(definition);
      EXPECT_EQ(definition->Name(), "sensor_2_type");
      return sensor2Type_;
    });
  }

  void SetSensor2Type(Variant value) { sensor2Type_->SetValue(std::move(value)); }
  IDDKernelPtr Kernel() const { return kernel_; }
  const std::shared_ptr<StrictMock<MockDDKernel>>& Mock() const { return kernel_; }
  const std::vector<DDDefinitionPtr>& Reads() const { return definitions_; }

private:
  std::shared_ptr<StrictMock<MockDDKernel>> kernel_;
  DDVariablePtr sensor2Type_;
  std::vector<DDDefinitionPtr> definitions_;
};

// A kernel that fails the test on any call.
IDDKernelPtr SilentKernel() { return std::make_shared<StrictMock<MockDDKernel>>(); }

struct ConfigurationCase {
  const char* name;
  const char* label;
  const char* help;
  std::vector<std::int32_t> classes;
  std::int32_t largest;
  std::vector<std::int32_t> keys;  // in the order of adding; sensor 1's connection with sensor 2 not used
  const char* postEditMethod;      // nullptr: none
};

constexpr const char* kTypeHelp = "|en|Sensor Type- Kind of sensor connected at this time.";
constexpr const char* kConnectionHelp =
    "Sensor Connection- Technique used to connect the sensor to the Field Device.(Number of wires or Connections).";
constexpr const char* kCalibrationHelp =
    "Calibration or Trim Type- Factory default, or User defined calibration constants to be used in sensor "
    "computation.";

std::vector<ConfigurationCase> ConfigurationCases() {
  return {
      {"sensor_1_type", "Sensor 1 Type", kTypeHelp, {8, 11}, 250, kSensorTypeCodes, "METHOD_change_min_max_type"},
      {"sensor_2_type", "Sensor 2 Type", kTypeHelp, {8, 11}, 250, kSensorTypeCodes, "METHOD_change_min_max_type"},
      {"sensor_1_connection", "Sensor 1 Connection", kConnectionHelp, {0, 11}, 250, {2, 3, 4, 250},
       "METHOD_change_min_max_connection"},
      {"sensor_2_connection", "Sensor 2 Connection", kConnectionHelp, {0, 11}, 250, {2, 3, 250},
       "METHOD_change_min_max_connection"},
      {"sensor_1_calibration_mode", "|en|Snsr 1 Cal Mode", kCalibrationHelp, {2, 11}, 1, {0, 1}, nullptr},
      {"sensor_2_calibration_mode", "|en|Snsr 2 Cal Mode", kCalibrationHelp, {2, 11}, 1, {0, 1}, nullptr},
  };
}

void PrintTo(const ConfigurationCase& c, std::ostream* os) { *os << c.name; }

class SensorConfigurationTest : public ::testing::TestWithParam<ConfigurationCase> {};

TEST_P(SensorConfigurationTest, AttributesOnTheHeldTypeWithOnlyItsOwnFlagsAndEntries) {
  const auto& c = GetParam();
  Sensor2TypeKernel kernel;
  kernel.SetSensor2Type(Variant(std::int16_t{250}));
  auto variable = UsedVariable(c.name);
  variable->SetHandling(0, false);
  variable->SetHandling(1, false);
  const auto heldType = variable->TypeInfo();

  EXPECT_EQ(RunVarAttrs(c.name, variable, kernel.Kernel()), variable);

  EXPECT_EQ(variable->Label(), c.label);
  EXPECT_EQ(variable->Help(), c.help);
  EXPECT_EQ(ClassCodes(variable), c.classes);
  EXPECT_TRUE(variable->Handling(0)) << "write";
  EXPECT_TRUE(variable->Handling(1)) << "read";
  ASSERT_EQ(variable->TypeInfo(), heldType) << "enumerations fill the type they hold";
  EXPECT_EQ(heldType->TypeCode(), 4);
  EXPECT_EQ(heldType->Size(), 1);
  EXPECT_EQ(heldType->MaxEnumValue(), c.largest);
  EXPECT_THAT(EnumKeys(variable), ElementsAreArray(c.keys)) << "the stale entry 7 is gone";
  EXPECT_EQ(variable->ConstantUnit(), "");

  const auto& actions = variable->PostEditActions();
  if (!c.postEditMethod) {
    EXPECT_TRUE(!actions || actions->Count() == 0);
  } else {
    ASSERT_TRUE(actions);
    ASSERT_EQ(actions->Count(), 1);
    EXPECT_EQ(actions->Item(1)->Name(), c.postEditMethod);
    EXPECT_EQ(actions->Item(1)->Kind(), 4);
  }
  EXPECT_EQ(kernel.Reads().size(), std::string(c.name) == "sensor_1_connection" ? 1u : 0u)
      << "only sensor 1's connection reads another variable";
}

TEST_P(SensorConfigurationTest, ASecondEvaluationGivesTheSameEntriesAndANewActionList) {
  const auto& c = GetParam();
  Sensor2TypeKernel kernel;
  kernel.SetSensor2Type(Variant(std::int16_t{250}));
  auto variable = NewVariable(c.name);
  RunVarAttrs(c.name, variable, kernel.Kernel());
  const auto firstActions = variable->PostEditActions();
  const auto firstEntry = variable->TypeInfo()->EnumValue(c.keys.front());

  RunVarAttrs(c.name, variable, kernel.Kernel());
  EXPECT_THAT(EnumKeys(variable), ElementsAreArray(c.keys));
  EXPECT_NE(variable->TypeInfo()->EnumValue(c.keys.front()), firstEntry) << "a new entry under the same value";
  if (c.postEditMethod) {
    EXPECT_NE(variable->PostEditActions(), firstActions);
    EXPECT_EQ(variable->PostEditActions()->Count(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Variables, SensorConfigurationTest, ::testing::ValuesIn(ConfigurationCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SensorConfigurationTextTest, BothSensorTypesOfferTheSameTypesWithTheirTranslations) {
  const auto sensor1 = Computed("sensor_1_type", SilentKernel());
  const auto sensor2 = Computed("sensor_2_type", SilentKernel());
  EXPECT_EQ(EntryTexts(sensor1), EntryTexts(sensor2));

  const auto& type = *sensor1->TypeInfo();
  const std::pair<std::int32_t, const char*> texts[] = {
      {14, "|en|PT50, a=391"},
      {1, "PT100, a=385|fr|Pt100, a=385|de|Pt100, a=385|kt|.b.PT100, a=385.e."},
      {2, "|en|PT100, a=3916"},
      {3, "PT200, a=385|fr|Pt200, a=385|de|Pt200, a=385|kt|.b.PT200, a=385.e."},
      {4, "PT500, a=385|fr|Pt500, a=385|de|Pt500, a=385|kt|.b.PT500, a=385.e."},
      {5, "Ni120|de|Ni120|kt|.b.Ni120.e."},
      {6, "|en|Cu 10"},
      {13, "|en|Cu 100, a=428"},
      {8, "|en|Cal VanDusen"},
      {0, "Ohms|fr|Ohms|de|Ohm|kt|o-mu"},
      {9, "|en|Special RTD/Ohms"},
      {128, "Millivolts|fr|Millivolts|de|Millivolt|kt|miriboruto"},
      {129, "|en|T/C type B"},
      {137, "|en|T/C type DIN L"},
      {140, "|en|T/C type DIN U"},
      {141, "|en|T/C type W5Re26"},
      {143, "|en|T/C type GOST L"},
      {142, "|en|Special TC/mV"},
      {250, "|en|Not Used"},
  };
  for (const auto& [value, description] : texts) {
    const auto entry = type.FindEnumValue(value);
    ASSERT_TRUE(entry) << value;
    EXPECT_EQ(entry->Description(), description) << value;
    EXPECT_EQ(entry->Value(), value);
  }
  for (const auto& [description, help] : EntryTexts(sensor1)) EXPECT_EQ(help, "") << description;
  for (const std::int32_t absent : {17, 127, 138, 139, 144, 249, 251}) {
    EXPECT_FALSE(type.FindEnumValue(absent)) << absent;
  }
}

TEST(SensorConfigurationTextTest, ConnectionsAndCalibrationModes) {
  Sensor2TypeKernel kernel;
  kernel.SetSensor2Type(Variant(std::int16_t{250}));
  const auto sensor1 = Computed("sensor_1_connection", kernel.Kernel());
  EXPECT_THAT(EntryTexts(sensor1), ElementsAre(std::pair<std::string, std::string>{"2 Wire|fr|2 fils|de|Zwei-Leiter|kt|2sennsiki", ""},
                                               std::pair<std::string, std::string>{"3 Wire|fr|3 fils|de|Drei-Leiter|kt|3sennsiki", ""},
                                               std::pair<std::string, std::string>{"4 Wire|fr|4 fils|de|Vier-Leiter|kt|4sennsiki", ""},
                                               std::pair<std::string, std::string>{"|en|Not Used", ""}));
  auto sensor2Texts = EntryTexts(sensor1);
  sensor2Texts.erase(sensor2Texts.begin() + 2);
  EXPECT_EQ(EntryTexts(Computed("sensor_2_connection", SilentKernel())), sensor2Texts);

  const std::vector<std::pair<std::string, std::string>> modes = {
      {"|en|Factory Trim", "Use Factory default calibration constants only."},
      {"|en|User Trim", "Use calibration constants obtained in trim method."},
  };
  EXPECT_EQ(EntryTexts(Computed("sensor_1_calibration_mode", SilentKernel())), modes);
  EXPECT_EQ(EntryTexts(Computed("sensor_2_calibration_mode", SilentKernel())), modes);
}

struct Sensor2TypeCase {
  const char* what;
  Variant value;
  bool fourWires;
};

TEST(SensorConfigurationConnectionTest, FourWiresOnlyWhileSensor2IsNotUsed) {
  const Sensor2TypeCase cases[] = {
      {"16-bit 250", Variant(std::int16_t{250}), true},
      {"byte 250", Variant(std::uint8_t{250}), true},
      {"double 250", Variant(250.0), true},
      {"type 1", Variant(std::int16_t{1}), false},
      {"type 0", Variant(std::int16_t{0}), false},
      {"type 251", Variant(std::int16_t{251}), false},
      {"never read (empty counts as 0)", Variant(), false},
      {"null equals nothing", Variant::Null(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sensor2TypeKernel kernel;
    kernel.SetSensor2Type(c.value);
    auto variable = NewVariable("sensor_1_connection");
    RunVarAttrs("sensor_1_connection", variable, kernel.Kernel());
    EXPECT_EQ(EnumKeys(variable), c.fourWires ? (std::vector<std::int32_t>{2, 3, 4, 250})
                                              : (std::vector<std::int32_t>{2, 3, 250}));
    EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 250);
    ASSERT_EQ(kernel.Reads().size(), 1u) << "one read per evaluation";
    EXPECT_EQ(kernel.Reads().front()->Kind(), 0);
  }
}

TEST(SensorConfigurationConnectionTest, ReevaluationFollowsSensor2TypeWithoutStaleEntries) {
  Sensor2TypeKernel kernel;
  auto variable = NewVariable("sensor_1_connection");
  const auto heldType = variable->TypeInfo();

  kernel.SetSensor2Type(Variant(std::int16_t{250}));
  RunVarAttrs("sensor_1_connection", variable, kernel.Kernel());
  EXPECT_THAT(EnumKeys(variable), ElementsAre(2, 3, 4, 250));

  kernel.SetSensor2Type(Variant(std::int16_t{131}));
  RunVarAttrs("sensor_1_connection", variable, kernel.Kernel());
  EXPECT_THAT(EnumKeys(variable), ElementsAre(2, 3, 250));
  EXPECT_FALSE(variable->TypeInfo()->FindEnumValue(4)) << "four wires withdrawn once sensor 2 is fitted";

  kernel.SetSensor2Type(Variant(std::int16_t{250}));
  RunVarAttrs("sensor_1_connection", variable, kernel.Kernel());
  EXPECT_THAT(EnumKeys(variable), ElementsAre(2, 3, 4, 250));
  EXPECT_EQ(variable->TypeInfo(), heldType);
  EXPECT_EQ(kernel.Reads().size(), 3u);
}

TEST(SensorConfigurationConnectionTest, AFailedReadOfSensor2TypeEndsTheEvaluation) {
  struct FailureCase {
    const char* what;
    bool raise;  // the kernel raises; otherwise it hands back no variable
  };
  for (const FailureCase c : {FailureCase{"no variable", false}, FailureCase{"kernel error", true}}) {
    SCOPED_TRACE(c.what);
    auto kernel = std::make_shared<StrictMock<MockDDKernel>>();
    EXPECT_CALL(*kernel, ReadVariable(::testing::_)).WillOnce([&](const DDDefinitionPtr&) -> DDVariablePtr {
      if (c.raise) throw ComError(E_FAIL, "kernel", "impossible to read variable from device");
      return nullptr;
    });
    auto variable = UsedVariable("sensor_1_connection");
    const auto priorActions = variable->PostEditActions();
    try {
      RunVarAttrs("sensor_1_connection", variable, kernel);
      ADD_FAILURE() << "no error";
    } catch (const ComError& error) {
      if (c.raise) {
        EXPECT_EQ(error.Description(), "impossible to read variable from device");
      }
    }
    // What was set before the read stays.
    EXPECT_EQ(variable->Label(), "Sensor 1 Connection");
    EXPECT_EQ(variable->Help(), kConnectionHelp);
    EXPECT_EQ(variable->TypeInfo()->TypeCode(), 4);
    EXPECT_EQ(variable->TypeInfo()->Size(), 1);
    EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 250);
    EXPECT_TRUE(EnumKeys(variable).empty());
    EXPECT_EQ(variable->PostEditActions(), priorActions) << "the actions come after the entries";
  }
}

}  // namespace
}  // namespace qv::testing
