// The device data model inside the real kernel: TxDevDesc.DDDataModel created by ProgID and loaded
// by InitializeDB into the real parameter database, then evaluated, executed and related only
// through the kernel's own operations. The GUI manager and the communication wrapper are fakes
// that record evaluation errors and answer from scripted replies.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Lib/kernel/testing/KernelTestBench.h"
#include "devicemodel/framework/DDDataModel.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDCollection.h"
#include "platform/fieldtypes/DDCollectionMember.h"
#include "platform/fieldtypes/DDCollectionMemberList.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinitionList.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDItem.h"
#include "platform/fieldtypes/DDRefreshRelation.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::testing {
namespace {

DDDefinitionPtr V(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }
DDDefinitionPtr Cmd(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Command); }
DDDefinitionPtr Unit(const std::string& name) { return DDDefinition::Create(name, DDItemKind::UnitRelation); }
DDDefinitionPtr Refresh(const std::string& name) { return DDDefinition::Create(name, DDItemKind::RefreshRelation); }

// A data item as text: the variable's name, "#<value>" for a constant, "-" for a reference that
// resolved to nothing; "/i" for INFO, "/x" for INDEX, "&<mask>" for a mask.
std::string ItemText(const DDDataItemPtr& item) {
  std::string text;
  if (item->Kind() == 0) {
    text = "#" + std::to_string(item->Value().ToLong());
  } else {
    text = item->Definition() ? item->Definition()->Name() : "-";
  }
  if (item->IsInfo()) text += "/i";
  if (item->IsIndex()) text += "/x";
  if (item->Mask() != 0) text += "&" + std::to_string(item->Mask());
  return text;
}

std::vector<std::string> Texts(const DDDataItemListPtr& list) {
  std::vector<std::string> texts;
  for (std::int32_t i = 1; i <= list->Count(); ++i) texts.push_back(ItemText(list->Item(i)));
  return texts;
}

std::vector<std::string> Reply(const std::vector<std::string>& data) {
  std::vector<std::string> items = {"response_code", "device_status"};
  items.insert(items.end(), data.begin(), data.end());
  return items;
}

std::vector<std::pair<int, int>> Codes(const DDCommandPtr& command) {
  std::vector<std::pair<int, int>> codes;
  for (std::int32_t i = 1; i <= command->ResponseCodes()->Count(); ++i) {
    const auto& code = command->ResponseCodes()->Item(i);
    codes.emplace_back(code->Value(), code->Type());
  }
  return codes;
}

const std::vector<std::string> kIdentityReply = Reply(
    {"#254", "device_type", "request_preambles", "universal_revision", "transmitter_revision", "software_revision",
     "hardware_revision&248", "physical_signaling_code&7", "device_flags", "device_id", "response_preambles",
     "max_num_device_variables", "config_change_counter", "extended_fld_device_status", "manufacturer_id",
     "private_label_distributor", "device_profile"});

const std::string kUniv = R"(00\\02\\0702\\Univ7.ddl)";
const std::string kMain =
    R"(C:\\VUV_UZO_zevez\\Divisions\\thornvale_measurement\\temperature\\hart\\Q480\\6.2\\src\\5B7E0602main.ddl)";
const std::string kRelations =
    "C:/VUV_UZO_zevez/Divisions/thornvale_measurement/temperature/hart/Q480/6.2/src/5B7E0602relations.dd";

std::string Nothing(const std::string& source, int line, int column) {
  return source + ":" + (line < 1000 ? " " : "") + std::to_string(line) + "," + (column < 100 ? " " : "") +
         std::to_string(column) + ": reference evaluates to Nothing";
}

class DeviceModelKernelTest : public ::testing::Test {
protected:
  KernelTestBench bench;
  IDDKernel& kernel = *bench.Kernel;

  void SetUp() override {
    // Unit variables the model does not describe yet: stand in for their attributes with the
    // model's engineering-unit code table, as those variables take their entries from it.
    for (const char* name : {"compat_burst_trig_units_1"}) {
      bench.Standard->AddVariable(name, DDTypeCode::Enumerated);
      bench.Standard->Compute[name] = [](const IDDKernelPtr& k, const std::shared_ptr<DDItem>& item) {
        std::static_pointer_cast<DDVariable>(item)->SetTypeInfo(k->GetVariable(V("units_code"))->MutableTypeInfo());
      };
    }
    // Without a device: values are set in the database, nothing is read or written on the wire.
    bench.Comm->Emulating = true;
    bench.Kernel->InitializeDB(kDDDataModelProgId);
    loadErrors = bench.Gui->EvaluationErrors;
    bench.Gui->EvaluationErrors.clear();
    // Resistance thermometers on both inputs: their units, computed again, offer the temperature
    // units (the database names a unit by the unit variable's stored enumeration).
    Set("sensor_1_type", Variant(std::uint8_t{1}));
    Set("sensor_2_type", Variant(std::uint8_t{1}));
    kernel.GetVariable(V("sensor1_digital_units"));
    kernel.GetVariable(V("sensor2_digital_units"));
  }

  void Set(const std::string& name, const Variant& value) { bench.Db->WriteValue(V(name), value); }
  DDVariablePtr Stored(const std::string& name) { return bench.Stored(name); }
  std::vector<std::string>& Errors() { return bench.Gui->EvaluationErrors; }

  std::vector<std::string> loadErrors;
};

TEST_F(DeviceModelKernelTest, TheKernelLoadsTheDeviceModelByProgId) {
  EXPECT_TRUE(std::dynamic_pointer_cast<DDDataModel>(kernel.DataModel()));
  EXPECT_TRUE(bench.Db->ReadObject(V("device_type")));
  EXPECT_TRUE(bench.Db->ReadObject(Cmd("read_unique_identifier")));
  EXPECT_TRUE(bench.Db->ReadObject(Unit("scaling_units_relation")));
  EXPECT_TRUE(bench.Db->ReadObject(Refresh("sensor_1_connection_relation")));
  EXPECT_TRUE(loadErrors.empty()) << loadErrors.front();
}

TEST_F(DeviceModelKernelTest, CommandZeroHasItsNineteenReplyItemsWithMasks) {
  const auto command = kernel.GetCommand(Cmd("read_unique_identifier"));
  ASSERT_TRUE(command);
  EXPECT_EQ(command->Number(), 0);
  EXPECT_EQ(command->Operation(), 0);
  ASSERT_EQ(command->Transactions()->Count(), 1);
  const auto transaction = command->Transactions()->Item(1);
  EXPECT_EQ(transaction->Number(), 0);
  ASSERT_TRUE(transaction->Request());
  EXPECT_EQ(transaction->Request()->Count(), 0);
  ASSERT_EQ(transaction->Reply()->Count(), 19);
  EXPECT_EQ(Texts(transaction->Reply()), kIdentityReply);
  EXPECT_EQ(Codes(command), (std::vector<std::pair<int, int>>{{0, 0}}));

  // Commands 11 and 21 share the layout; the kernel reads identity variables only with command 0.
  for (const char* name : {"read_unique_identifier_with_tag", "read_unique_identifier_with_long_tag"}) {
    SCOPED_TRACE(name);
    const auto other = kernel.GetCommand(Cmd(name));
    EXPECT_EQ(other->Operation(), 2);
    EXPECT_EQ(Texts(other->Transactions()->Item(1)->Reply()), kIdentityReply);
  }
  const auto reader = kernel.FindReadCommand(V("device_type"), nullptr);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->Command()->Number(), 0);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(DeviceModelKernelTest, CommandNineHasFourSlotsWithInfoIndexAndMasks) {
  const int codes[] = {2, 1, 250, 2, 3};
  for (int n = 1; n <= 5; ++n)
    Set("device_variable_code_" + std::to_string(n), Variant(static_cast<std::uint8_t>(codes[n - 1])));
  const auto command = kernel.GetCommand(Cmd("read_device_variables_and_status"));
  ASSERT_TRUE(command);
  EXPECT_EQ(command->Number(), 9);
  ASSERT_EQ(command->Transactions()->Count(), 1);
  const auto transaction = command->Transactions()->Item(1);
  EXPECT_EQ(Texts(transaction->Request()),
            (std::vector<std::string>{"device_variable_code_1/i/x", "device_variable_code_2/i/x",
                                      "device_variable_code_3/i/x", "device_variable_code_4/i/x"}));
  auto slot = [](int n, const std::string& p) {
    return std::vector<std::string>{"device_variable_code_" + std::to_string(n) + "/i/x",
                                    p + "classification",
                                    p + "digital_units",
                                    p + "digital_value",
                                    p + "data_quality&192",
                                    p + "limit_status&48",
                                    p + "family_status&15"};
  };
  std::vector<std::string> expected = {"extended_fld_device_status"};
  for (const auto& block : {slot(1, "sensor1_"), slot(2, "electronics_temperature_"),
                            slot(3, "not_used_measurement_"), slot(4, "sensor1_")})
    expected.insert(expected.end(), block.begin(), block.end());
  EXPECT_EQ(Texts(transaction->Reply()), Reply(expected));
  EXPECT_EQ(Codes(command), (std::vector<std::pair<int, int>>{
                                {0, 0}, {2, 3}, {5, 3}, {6, 6}, {8, 2}, {14, 2}, {16, 4}, {30, 2}}));
  EXPECT_TRUE(Errors().empty()) << Errors().front();

  // A new slot code makes the kernel compute the command again, with one transaction still.
  Set("device_variable_code_2", Variant(std::uint8_t{3}));
  const auto again = kernel.GetCommand(Cmd("read_device_variables_and_status"));
  ASSERT_EQ(again->Transactions()->Count(), 1);
  EXPECT_EQ(ItemText(again->Transactions()->Item(1)->Reply()->Item(12)), "sensor2_classification");
}

TEST_F(DeviceModelKernelTest, IdentityEnumerationsHoldTheirSingleEntries) {
  for (const char* name : {"manufacturer_id", "private_label_distributor"}) {
    SCOPED_TRACE(name);
    const auto variable = kernel.ReadVariable(V(name));
    ASSERT_TRUE(variable);
    const auto& type = *variable->TypeInfo();
    EXPECT_EQ(type.TypeCode(), DDTypeCode::Enumerated);
    ASSERT_EQ(type.EnumValues()->Count(), 1);
    ASSERT_TRUE(type.FindEnumValue(249));
    EXPECT_EQ(type.EnumValue(249)->Description(), "Thornvale|kt|fa-nubeeruki");
  }
  const auto deviceType = kernel.ReadVariable(V("device_type"));
  const auto& type = *deviceType->TypeInfo();
  EXPECT_EQ(type.TypeCode(), DDTypeCode::Enumerated);
  EXPECT_EQ(type.Size(), 2);
  ASSERT_EQ(type.EnumValues()->Count(), 1);
  ASSERT_TRUE(type.FindEnumValue(23422));
  EXPECT_EQ(type.EnumValue(23422)->Description(), "|en|Q480P");
  EXPECT_EQ(deviceType->Label(), "|en|Model");

  // Reading twice keeps one entry each: every enumeration starts from an empty list.
  const auto reread = kernel.ReadVariable(V("manufacturer_id"));
  EXPECT_EQ(reread->TypeInfo()->EnumValues()->Count(), 1);
}

TEST_F(DeviceModelKernelTest, CommandZeroExecutedGivesTheIdentityVariablesTheReplyValues) {
  bench.Comm->Emulating = false;
  // Command 0 of a Q480: 254, 5B 7E, 5, 7, 6, 2, hardware 3 / signaling 0, flags 0, id 0A 1B 2C,
  // 5, 7, change counter 00 0C, extended status 0, maker 00 F9, distributor 00 F9, profile 1.
  bench.Comm->Replies[0] = {{Variant(std::uint8_t{0}), Variant(std::uint8_t{0}), Variant(std::int16_t{254}),
                             Variant(std::int32_t{0x5B7E}), Variant(std::uint8_t{5}), Variant(std::uint8_t{7}),
                             Variant(std::uint8_t{6}), Variant(std::uint8_t{2}), Variant(std::uint8_t{3}),
                             Variant(std::uint8_t{0}), Variant(std::uint8_t{0}), Variant(std::int32_t{0x0A1B2C}),
                             Variant(std::uint8_t{5}), Variant(std::uint8_t{7}), Variant(std::int32_t{12}),
                             Variant(std::uint8_t{0}), Variant(std::int32_t{0xF9}), Variant(std::int32_t{0xF9}),
                             Variant(std::uint8_t{1})},
                            0};
  const auto command = kernel.GetCommand(Cmd("read_unique_identifier"));
  kernel.ExecuteCommand(command, 0);
  ASSERT_EQ(bench.Comm->CountSent(0), 1);
  EXPECT_TRUE(bench.Comm->SentLog.front().request.empty());

  const std::vector<std::pair<const char*, std::int32_t>> expected = {
      {"device_type", 23422},        {"request_preambles", 5},      {"universal_revision", 7},
      {"transmitter_revision", 6},   {"software_revision", 2},      {"hardware_revision", 3},
      {"physical_signaling_code", 0}, {"device_id", 0x0A1B2C},      {"response_preambles", 5},
      {"max_num_device_variables", 7}, {"config_change_counter", 12}, {"manufacturer_id", 249},
      {"private_label_distributor", 249}, {"device_profile", 1}};
  for (const auto& [name, value] : expected) {
    SCOPED_TRACE(name);
    const auto stored = Stored(name);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->Available());
    EXPECT_EQ(stored->Value().ToLong(), value);
  }
  // The received identity matches the single entries of the model's enumerations.
  EXPECT_TRUE(kernel.GetVariable(V("manufacturer_id"))->TypeInfo()->FindEnumValue(Stored("manufacturer_id")->Value().ToLong()));
  EXPECT_TRUE(kernel.GetVariable(V("device_type"))->TypeInfo()->FindEnumValue(Stored("device_type")->Value().ToLong()));
  EXPECT_TRUE(bench.Gui->ResponseCodeErrors.empty());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(DeviceModelKernelTest, AUnitRelationGivesItsUnitToItsDependents) {
  Set("sensor1_digital_units", Variant(std::uint8_t{32}));
  bench.Db->RelationCalls.clear();
  kernel.ExecuteUnit(Unit("sensor1_measurement_relation"), nullptr);
  const std::vector<std::string> dependents = {"sensor1_digital_value", "sensor1_digital_value_local",
                                               "sensor1_upper_sensor_limit", "sensor1_lower_sensor_limit",
                                               "sensor1_minimum_span"};
  std::vector<std::string> calls;
  for (const auto& name : dependents) calls.push_back("unit:" + name + "|sensor1_digital_units");
  EXPECT_EQ(bench.Db->RelationCalls, calls);
  const std::string degC = "degC|fr|\u00B0C|de|\u00B0C|kt|.b.degC.e.";
  for (const auto& name : dependents) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Stored(name)->UnitVariable()->Name(), "sensor1_digital_units");
    EXPECT_EQ(Stored(name)->Unit(), degC);
  }

  // The unit variable changes: the relation run for it hands the new unit text on.
  Set("sensor1_digital_units", Variant(std::uint8_t{33}));
  kernel.ExecuteUnit(Unit("sensor1_measurement_relation"), V("sensor1_digital_units"));
  for (const auto& name : dependents) EXPECT_EQ(Stored(name)->Unit(), "degF") << name;
  EXPECT_EQ(kernel.GetVariable(V("sensor1_upper_sensor_limit"))->UnitText(), "degF");

  // All relations run for the change: the unit reaches the dependents, and units_relation has
  // drift_limit_units read again.
  Set("drift_limit_units", Variant(std::uint8_t{32}));
  Set("sensor1_digital_units", Variant(std::uint8_t{34}));
  bench.Db->RelationCalls.clear();
  kernel.ExecuteRelations(V("sensor1_digital_units"));
  for (const auto& name : dependents) EXPECT_EQ(Stored(name)->Unit(), "degR") << name;
  const auto& all = bench.Db->RelationCalls;
  EXPECT_NE(std::find(all.begin(), all.end(), "refresh:drift_limit_units|sensor1_digital_units"), all.end());
  EXPECT_FALSE(Stored("drift_limit_units")->Available());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(DeviceModelKernelTest, UnitRelationsReachTheirVariablesThroughArraysAndCollections) {
  // scaling: deviceVariables[primary_variable_code].DIGITAL_UNITS gives the range values' unit.
  Set("primary_variable_code", Variant(std::uint8_t{3}));
  Set("sensor2_digital_units", Variant(std::uint8_t{35}));
  bench.Db->RelationCalls.clear();
  kernel.ExecuteUnit(Unit("scaling_units_relation"), nullptr);
  EXPECT_EQ(bench.Db->RelationCalls, (std::vector<std::string>{"unit:upperRange_value|sensor2_digital_units",
                                                               "unit:lowerRange_value|sensor2_digital_units"}));
  EXPECT_EQ(Stored("upperRange_value")->UnitVariable()->Name(), "sensor2_digital_units");
  EXPECT_EQ(Stored("upperRange_value")->Unit(), "Kelvin|de|Kelvin|kt|.b.Kelvin.e.");
  EXPECT_EQ(Stored("lowerRange_value")->Unit(), Stored("upperRange_value")->Unit());

  // A changed unit of that device variable reaches the range values.
  Set("sensor2_digital_units", Variant(std::uint8_t{34}));
  kernel.ExecuteUnit(Unit("scaling_units_relation"), V("sensor2_digital_units"));
  EXPECT_EQ(Stored("upperRange_value")->Unit(), "degR");
  EXPECT_EQ(Stored("lowerRange_value")->Unit(), "degR");

  // A burst message: compat_burst_messages[1].BURST_UNIT gives TRIGGER_LEVEL its unit.
  Set("compat_burst_trig_units_1", Variant(std::uint8_t{33}));
  bench.Db->RelationCalls.clear();
  kernel.ExecuteUnit(Unit("burst_trigger1_units_relation"), nullptr);
  EXPECT_EQ(bench.Db->RelationCalls,
            (std::vector<std::string>{"unit:compat_burst_trig_level_1|compat_burst_trig_units_1"}));
  EXPECT_EQ(Stored("compat_burst_trig_level_1")->Unit(), "degF");
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(DeviceModelKernelTest, ARefreshRelationMarksItsDependentsForReading) {
  Set("primary_variable_code", Variant(std::uint8_t{2}));
  const std::vector<std::string> samples = {"sensor1_digital_units", "differential_minimum_span",
                                            "sensor_1_upper_trim_point_value", "upperRange_value",
                                            "lowerRange_value"};
  for (const auto& name : samples) Set(name, Variant(std::uint8_t{1}));
  Set("sensor_1_type", Variant(std::uint8_t{4}));  // changed after the dependents were read
  bench.Db->RelationCalls.clear();
  kernel.ExecuteRefresh(Refresh("sensor_1_connection_relation"), V("sensor_1_type"));
  const auto& calls = bench.Db->RelationCalls;
  ASSERT_EQ(calls.size(), 24u);
  EXPECT_EQ(calls.front(), "refresh:sensor1_digital_units|sensor_1_type");
  EXPECT_EQ(calls[22], "refresh:upperRange_value|sensor_1_type");
  EXPECT_EQ(calls[23], "refresh:lowerRange_value|sensor_1_type");
  for (const auto& name : samples) EXPECT_FALSE(Stored(name)->Available()) << name;

  // A variable the relation does not watch marks nothing.
  for (const auto& name : samples) Set(name, Variant(std::uint8_t{2}));
  bench.Db->RelationCalls.clear();
  kernel.ExecuteRefresh(Refresh("sensor_1_connection_relation"), V("sensor_2_type"));
  EXPECT_TRUE(bench.Db->RelationCalls.empty());
  for (const auto& name : samples) EXPECT_TRUE(Stored(name)->Available()) << name;

  // Through dynamic_variables[1]: a changed range value has the primary variable's value read again.
  Set("sensor1_digital_value", Variant(21.5));
  Set("upperRange_value", Variant(100.0));
  bench.Db->RelationCalls.clear();
  kernel.ExecuteRefresh(Refresh("process_variable_range_values_relation"), V("upperRange_value"));
  EXPECT_EQ(bench.Db->RelationCalls,
            (std::vector<std::string>{"refresh:sensor1_digital_value|upperRange_value"}));
  EXPECT_FALSE(Stored("sensor1_digital_value")->Available());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(DeviceModelKernelTest, AnUnresolvableReferenceReportsItsEvaluationErrorsInOrder) {
  // 6 names no element of deviceVariables: the primary variable's DEVICE_VARIABLE member.
  Set("primary_variable_code", Variant(std::uint8_t{6}));
  const auto primary = kernel.GetCollection(DDDefinition::Create("primary_variable", DDItemKind::Collection));
  ASSERT_TRUE(primary);
  ASSERT_EQ(primary->Members()->Count(), 3);
  EXPECT_FALSE(primary->Members()->Item(1)->Definition());
  EXPECT_EQ(primary->Members()->Item(2)->Definition()->Name(), "scaling");
  // One report: the element is missing, and the member keeps no definition.
  EXPECT_EQ(Errors(), (std::vector<std::string>{kMain + ": 438, 61: reference evaluates to Nothing"}));

  // A command whose reply follows the code: every item reports at its own place, last built first.
  Errors().clear();
  Set("primary_variable_code", Variant(std::uint8_t{7}));
  const auto fourteen = kernel.GetCommand(Cmd("read_pv_sensor_info"));
  ASSERT_TRUE(fourteen);
  std::vector<std::string> expected;
  for (int line = 726; line >= 722; --line)
    for (int twice = 0; twice < 2; ++twice) expected.push_back(Nothing(kUniv, line, 52));
  EXPECT_EQ(Errors(), expected);
  EXPECT_EQ(Texts(fourteen->Transactions()->Item(1)->Reply()), Reply({"-", "-", "-", "-", "-"}));

  // A unit relation reports and goes on; the range values keep their unit variable.
  const auto unitBefore =
      Stored("upperRange_value")->UnitVariable() ? Stored("upperRange_value")->UnitVariable()->Name() : "";
  Errors().clear();
  kernel.ExecuteUnit(Unit("scaling_units_relation"), V("primary_variable_code"));
  EXPECT_EQ(Errors(), (std::vector<std::string>{Nothing(kMain, 464, 56), Nothing(kMain, 464, 56)}));
  EXPECT_EQ(Stored("upperRange_value")->UnitVariable() ? Stored("upperRange_value")->UnitVariable()->Name() : "",
            unitBefore);

  // Every relation run for a changed code: each reference reports at its place, in relation-list
  // order, and none ends the run. scaling_units_relation first; then the references through
  // dynamic_variables[1] compute primary_variable (one report) and scaling (two); then the range
  // values relation reports its DEVICE_VARIABLE member twice.
  Set("primary_variable_code", Variant(std::uint8_t{9}));
  Errors().clear();
  bench.Db->RelationCalls.clear();
  EXPECT_NO_THROW(kernel.ExecuteRelations(V("primary_variable_code")));
  EXPECT_EQ(Errors(), (std::vector<std::string>{Nothing(kMain, 464, 56), Nothing(kMain, 464, 56),
                                                Nothing(kMain, 438, 61), Nothing(kMain, 505, 73),
                                                Nothing(kMain, 505, 73), Nothing(kRelations, 188, 43),
                                                Nothing(kRelations, 188, 43)}));
  EXPECT_TRUE(bench.Db->RelationCalls.empty());
  EXPECT_EQ(Stored("upperRange_value")->UnitVariable() ? Stored("upperRange_value")->UnitVariable()->Name() : "",
            unitBefore);
}

}  // namespace
}  // namespace qv::testing
