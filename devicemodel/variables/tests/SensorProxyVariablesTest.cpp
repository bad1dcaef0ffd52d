// The local trim unit (one entry, "none", copied from units_code) and the local stand-ins for the
// two sensors' connections (the sensors' texts, 2 and 3 wires, 4 for sensor 1 only while sensor 2
// is not used, never "not used").

#include <string>
#include <utility>
#include <vector>

#include "devicemodel/variables/tests/SensorVariableTestSupport.h"
#include "platform/fieldtypes/DDItemList.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A kernel holding units_code and sensor_2_type, each computed by its own procedure on first read.
struct ProxyKernel {
  ProxyKernel() {
    tables.Hold("units_code");
    tables.Hold("sensor_2_type");
  }
  void SetSensor2Type(Variant value) { StoredTable(tables, "sensor_2_type")->SetValue(std::move(value)); }
  CodeTableKernel tables;
};

struct ProxyCase {
  const char* name;
  const char* label;
  const char* help;
  std::int32_t largest;
  std::vector<std::int32_t> keys;  // sensor 1's connection with sensor 2 not used
  const char* reads;               // the one variable read, nullptr: none
};

constexpr const char* kConnectionHelp =
    "Sensor Connection- Technique used to connect the sensor to the Field Device.(Number of wires or Connections).";

std::vector<ProxyCase> ProxyCases() {
  return {
      {"trim_unit_local", "|en|Snsr 1 trim units", "Units associated with the Upper and Lower sensor trim points.", 251,
       {251}, "units_code"},
      {"sensor_1_connection_proxy", "Sensor 1 Connection", kConnectionHelp, 4, {2, 3, 4}, "sensor_2_type"},
      {"sensor_2_connection_proxy", "Sensor 2 Connection", kConnectionHelp, 3, {2, 3}, nullptr},
  };
}

void PrintTo(const ProxyCase& c, std::ostream* os) { *os << c.name; }

class SensorProxyTest : public ::testing::TestWithParam<ProxyCase> {};

TEST_P(SensorProxyTest, LocalReadWriteEnumerationOnTheHeldType) {
  const auto& c = GetParam();
  ProxyKernel kernel;
  kernel.SetSensor2Type(Variant(std::int16_t{250}));
  auto variable = UsedVariable(c.name);
  variable->SetHandling(0, false);
  variable->SetValidity(false);
  const auto heldType = variable->TypeInfo();
  const auto readsBefore = kernel.tables.Definitions().size();

  EXPECT_EQ(RunVarAttrs(c.name, variable, kernel.tables.Kernel()), variable);

  EXPECT_EQ(variable->Label(), c.label);
  EXPECT_EQ(variable->Help(), c.help);
  EXPECT_THAT(ClassCodes(variable), ElementsAre(12));
  EXPECT_TRUE(variable->Handling(0)) << "write";
  EXPECT_TRUE(variable->Handling(1)) << "read";
  EXPECT_FALSE(variable->Validity()) << "not the procedure's to set";
  ASSERT_EQ(variable->TypeInfo(), heldType);
  EXPECT_EQ(heldType->TypeCode(), 4);
  EXPECT_EQ(heldType->Size(), 1);
  EXPECT_EQ(heldType->MaxEnumValue(), c.largest);
  EXPECT_THAT(EnumKeys(variable), ElementsAreArray(c.keys)) << "the stale entry 7 is gone";
  for (const auto& [description, help] : EntryTexts(variable)) EXPECT_EQ(help, "") << description;
  EXPECT_EQ(variable->ConstantUnit(), "");
  EXPECT_FALSE(variable->PostEditActions() && variable->PostEditActions()->Count() > 0);

  const std::vector<DDDefinitionPtr> reads(kernel.tables.Definitions().begin() + readsBefore,
                                           kernel.tables.Definitions().end());
  if (!c.reads) {
    EXPECT_TRUE(reads.empty());
    return;
  }
  ASSERT_EQ(reads.size(), 1u) << "one read per evaluation";
  EXPECT_EQ(reads.front()->Name(), c.reads);
  EXPECT_EQ(reads.front()->Kind(), 0);
}

TEST_P(SensorProxyTest, ASecondEvaluationAddsTheSameEntriesAgain) {
  const auto& c = GetParam();
  ProxyKernel kernel;
  kernel.SetSensor2Type(Variant(std::int16_t{250}));
  auto variable = NewVariable(c.name);
  RunVarAttrs(c.name, variable, kernel.tables.Kernel());
  const auto first = variable->TypeInfo()->EnumValue(c.keys.front());
  RunVarAttrs(c.name, variable, kernel.tables.Kernel());
  EXPECT_THAT(EnumKeys(variable), ElementsAreArray(c.keys));
  EXPECT_NE(variable->TypeInfo()->EnumValue(c.keys.front()), first) << "a new entry under the same value";
}

INSTANTIATE_TEST_SUITE_P(Variables, SensorProxyTest, ::testing::ValuesIn(ProxyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrimUnitLocalTest, NoneCopiedFromUnitsCodeAtEveryEvaluation) {
  ProxyKernel kernel;
  auto variable = NewVariable("trim_unit_local");
  RunVarAttrs("trim_unit_local", variable, kernel.tables.Kernel());
  const auto table = StoredTable(kernel.tables, "units_code");
  EXPECT_EQ(variable->TypeInfo()->EnumValue(251)->Description(), table->TypeInfo()->EnumValue(251)->Description());
  EXPECT_EQ(variable->TypeInfo()->EnumValue(251)->Description(), "None|fr|Néant|de|Kein|kt|nasi");

  table->TypeInfo()->EnumValue(251)->SetDescription("|en|No unit");
  RunVarAttrs("trim_unit_local", variable, kernel.tables.Kernel());
  EXPECT_EQ(variable->TypeInfo()->EnumValue(251)->Description(), "|en|No unit");
  EXPECT_EQ(variable->TypeInfo()->EnumValues()->Count(), 1);
}

// A unit that command 142 reports, such as degC, has no entry of its own.
TEST(TrimUnitLocalTest, AReportedUnitOtherThanNoneHasNoEntry) {
  ProxyKernel kernel;
  auto variable = NewVariable("trim_unit_local");
  RunVarAttrs("trim_unit_local", variable, kernel.tables.Kernel());
  EXPECT_FALSE(variable->TypeInfo()->FindEnumValue(32));
  EXPECT_FALSE(variable->CheckValue(Variant(std::uint8_t{32}), true));
  EXPECT_TRUE(variable->CheckValue(Variant(std::uint8_t{251}), true));
}

TEST(TrimUnitLocalTest, SharesSensor1TrimUnitsTexts) {
  ProxyKernel kernel;
  const auto local = Computed("trim_unit_local", kernel.tables.Kernel());
  kernel.tables.Hold("sensor_1_type");
  const auto sensor1 = Computed("sensor_1_upper_lower_trim_units", kernel.tables.Kernel());
  EXPECT_EQ(local->Label(), sensor1->Label());
  EXPECT_EQ(local->Help(), sensor1->Help());
}

TEST(TrimUnitLocalTest, AFailingUnitsCodeReadEndsTheEvaluation) {
  CodeTableKernel kernel;  // serves no units_code
  auto variable = UsedVariable("trim_unit_local");
  EXPECT_THROW(RunVarAttrs("trim_unit_local", variable, kernel.Kernel()), ComError);
  EXPECT_EQ(kernel.Reads("units_code"), 1);
  EXPECT_EQ(variable->Label(), "|en|Snsr 1 trim units");
  EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 251);
  EXPECT_TRUE(EnumKeys(variable).empty());
}

TEST(ConnectionProxyTest, Sensor1FourWiresOnlyWhileSensor2IsNotUsed) {
  struct Case {
    const char* what;
    Variant sensor2Type;
    bool fourWires;
  };
  const Case cases[] = {
      {"16-bit 250", Variant(std::int16_t{250}), true},
      {"byte 250", Variant(std::uint8_t{250}), true},
      {"double 250", Variant(250.0), true},
      {"PT100", Variant(std::uint8_t{1}), false},
      {"ohms", Variant(std::uint8_t{0}), false},
      {"T/C type K", Variant(std::uint8_t{132}), false},
      {"17, no sensor type", Variant(std::uint8_t{17}), false},
      {"251, no sensor type", Variant(std::uint8_t{251}), false},
      {"never read (empty counts as 0)", Variant(), false},
      {"null equals nothing", Variant::Null(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProxyKernel kernel;
    kernel.SetSensor2Type(c.sensor2Type);
    auto variable = NewVariable("sensor_1_connection_proxy");
    RunVarAttrs("sensor_1_connection_proxy", variable, kernel.tables.Kernel());
    EXPECT_EQ(EnumKeys(variable), c.fourWires ? (std::vector<std::int32_t>{2, 3, 4}) : (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 4) << "whether or not four wires are offered";
  }
}

TEST(ConnectionProxyTest, Sensor1FollowsSensor2TypeWithoutStaleEntries) {
  ProxyKernel kernel;
  auto variable = NewVariable("sensor_1_connection_proxy");
  const std::pair<Variant, std::vector<std::int32_t>> steps[] = {
      {Variant(std::int16_t{250}), {2, 3, 4}},
      {Variant(std::int16_t{131}), {2, 3}},
      {Variant(std::int16_t{250}), {2, 3, 4}},
  };
  for (const auto& [type, keys] : steps) {
    kernel.SetSensor2Type(type);
    RunVarAttrs("sensor_1_connection_proxy", variable, kernel.tables.Kernel());
    EXPECT_THAT(EnumKeys(variable), ElementsAreArray(keys));
  }
  EXPECT_EQ(kernel.tables.Reads("sensor_2_type"), 3 + 3) << "one read per evaluation, besides the test's own";
}

// The sensors' own connection texts, without their "not used".
TEST(ConnectionProxyTest, TextsOfTheSensorsConnections) {
  ProxyKernel kernel;
  kernel.SetSensor2Type(Variant(std::int16_t{250}));
  for (const char* sensor : {"sensor_1_connection", "sensor_2_connection"}) {
    SCOPED_TRACE(sensor);
    const auto own = Computed(sensor, kernel.tables.Kernel());
    const auto proxy = Computed(std::string(sensor) + "_proxy", kernel.tables.Kernel());
    auto texts = EntryTexts(own);
    ASSERT_EQ(texts.back().first, "|en|Not Used");
    texts.pop_back();
    EXPECT_EQ(EntryTexts(proxy), texts);
    EXPECT_EQ(proxy->Label(), own->Label());
    EXPECT_EQ(proxy->Help(), own->Help());
    EXPECT_FALSE(own->IsLocal());
    EXPECT_TRUE(proxy->IsLocal());
  }
}

TEST(ConnectionProxyTest, AFailedReadOfSensor2TypeEndsTheEvaluation) {
  for (const bool raise : {true, false}) {
    SCOPED_TRACE(raise ? "kernel error" : "no variable");
    auto kernel = std::make_shared<::testing::StrictMock<MockDDKernel>>();
    EXPECT_CALL(*kernel, ReadVariable(::testing::_)).WillOnce([raise](const DDDefinitionPtr&) -> DDVariablePtr {
      if (raise) throw ComError(E_FAIL, "kernel", "impossible to read variable from device");
      return nullptr;
    });
    auto variable = UsedVariable("sensor_1_connection_proxy");
    try {
      RunVarAttrs("sensor_1_connection_proxy", variable, kernel);
      ADD_FAILURE() << "no error";
    } catch (const ComError& error) {
      if (raise) {
        EXPECT_EQ(error.Description(), "impossible to read variable from device");
      }
    }
    EXPECT_EQ(variable->Label(), "Sensor 1 Connection");
    EXPECT_EQ(variable->Help(), kConnectionHelp);
    EXPECT_EQ(variable->TypeInfo()->TypeCode(), 4);
    EXPECT_EQ(variable->TypeInfo()->Size(), 1);
    EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 4);
    EXPECT_TRUE(EnumKeys(variable).empty());
  }
}

}  // namespace
}  // namespace qv::testing
