// Dispatch by exact name: names that differ in case, carry a blank, are empty or belong to another
// kind (or to the standard model) run nothing and return the object unchanged.

#include <gtest/gtest.h>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/tests/FakeModel.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/automation/Collection.h"

namespace qv {
namespace {

using testing::FakeModel;

template <class Item>
std::shared_ptr<Item> NewItem(const std::string& name, int kind) {
  auto item = std::make_shared<Item>();
  item->SetDefinition(DDDefinition::Create(name, kind));
  return item;
}

TEST(DispatchTest, VariableNamesMatchOnlyExactly) {
  FakeModel m;
  // A procedure that exists, to see that it is reached only by its exact name.
  for (const std::string name : {"Open_sensor_holdoff_mode", "OPEN_SENSOR_HOLDOFF_MODE", "open_sensor_holdoff_mode ",
                                 " open_sensor_holdoff_mode", "", "__KVX__DTMOnlineState", "read_unique_identifier",
                                 "root_menu", "return_to_normal", "deviceVariables", "analog_io", "units_relation"}) {
    auto variable = NewItem<DDVariable>(name, 0);
    const auto original = variable;
    const auto result = m.model->ComputeVarAttrs(m.kernel, m.components, name, variable);
    EXPECT_EQ(result, original) << name;
    EXPECT_EQ(variable, original) << name;
    EXPECT_EQ(variable->Label(), "") << name;
    EXPECT_EQ(variable->TypeInfo()->TypeCode(), -1) << name;
  }
  auto status = NewItem<DDVariable>("device_status", 0);
  const auto statusObject = status;
  EXPECT_EQ(m.model->ComputeVarAttrs(m.kernel, m.components, "device_status", status), statusObject);
  EXPECT_EQ(status, statusObject);
  EXPECT_EQ(status->Label().rfind("Device Status", 0), 0u) << status->Label();

  auto variable = NewItem<DDVariable>("open_sensor_holdoff_mode", 0);
  const auto original = variable;
  EXPECT_EQ(m.model->ComputeVarAttrs(m.kernel, m.components, "open_sensor_holdoff_mode", variable), original);
  EXPECT_EQ(variable->Label(), "Open Sensor Hold Off");
}

TEST(DispatchTest, OtherKindsMatchOnlyTheirOwnExactNames) {
  FakeModel m;
  for (const std::string name : {"Root_menu", "root_menu ", "", "__KVX__status_display", "read_pv", "device_status"}) {
    auto menu = NewItem<DDMenu>(name, 2);
    const auto original = menu;
    EXPECT_EQ(m.model->ComputeMenuAttrs(m.kernel, m.components, name, menu), original) << name;
    EXPECT_EQ(menu->Label(), "") << name;
  }
  for (const std::string name : {"Read_pv", "read_pv ", "", "__KVX__refresh", "root_menu"}) {
    auto command = NewItem<DDCommand>(name, 1);
    EXPECT_EQ(m.model->ComputeCmdAttrs(m.kernel, m.components, name, command)->Number(), -1) << name;
  }
  for (const std::string name : {"Return_to_auto", "return_to_normal ", "", "__KVX__METHOD_REFRESH_DATASET"}) {
    auto method = NewItem<DDMethod>(name, 4);
    method->SetLabel("kept");
    EXPECT_EQ(m.model->ComputeMethodAttrs(m.kernel, m.components, name, method)->Label(), "kept") << name;
  }
  for (const std::string name : {"DeviceVariables", "deviceVariables ", "", "analog_io"}) {
    auto array = NewItem<DDArray>(name, 8);
    EXPECT_EQ(m.model->ComputeArrayAttrs(m.kernel, m.components, name, array)->Elements()->Count(), 0) << name;
  }
  for (const std::string name : {"Analog_io", "analog_io ", "", "deviceVariables"}) {
    auto collection = NewItem<DDCollection>(name, 9);
    EXPECT_EQ(m.model->ComputeCollectionAttrs(m.kernel, m.components, name, collection)->Members()->Count(), 0)
        << name;
  }
  EXPECT_TRUE(m.gui->errors.empty());
  EXPECT_TRUE(m.kernel->reads.empty());
}

TEST(DispatchTest, EachRelationDispatcherKnowsOnlyItsOwnKind) {
  FakeModel m;
  auto unit = NewItem<DDUnitRelation>("units_relation", 6);
  const auto unitVariable = unit->UnitVariable();
  m.model->ComputeUnitSpecifier(m.kernel, m.components, "units_relation", unit);
  EXPECT_EQ(unit->UnitVariable(), unitVariable);
  EXPECT_EQ(unit->UpdateList()->Count(), 0);

  auto refresh = NewItem<DDRefreshRelation>("min_max_1_relation", 5);
  m.model->ComputeRefreshSpecifier(m.kernel, m.components, "min_max_1_relation", refresh);
  EXPECT_EQ(refresh->WatchList()->Count(), 0);

  for (const std::string name : {"Units_relation", "units_relation ", ""}) {
    auto other = NewItem<DDRefreshRelation>(name, 5);
    m.model->ComputeRefreshSpecifier(m.kernel, m.components, name, other);
    EXPECT_EQ(other->UpdateList()->Count(), 0) << name;
  }

  // Their own names reach them.
  m.model->ComputeRefreshSpecifier(m.kernel, m.components, "units_relation", refresh);
  ASSERT_EQ(refresh->UpdateList()->Count(), 1);
  EXPECT_EQ(refresh->UpdateList()->Item(1)->Name(), "drift_limit_units");
  m.model->ComputeUnitSpecifier(m.kernel, m.components, "min_max_1_relation", unit);
  EXPECT_EQ(unit->UnitVariable()->Name(), "min_max_units_1");
}

TEST(DispatchTest, EditDisplaysAndWriteAsOneRelationsComeBackUnchanged) {
  FakeModel m;
  for (const std::string name : {"root_menu", "hot_key", "device_status", ""}) {
    auto display = std::make_shared<DDEditDisplay>();
    const auto original = display;
    EXPECT_EQ(m.model->ComputeEditDisplayAttrs(m.kernel, m.components, name, display), original);
    auto writeAsOne = std::make_shared<DDWriteAsOne>();
    const auto originalW = writeAsOne;
    EXPECT_EQ(m.model->ComputeWriteAsOneSpecifier(m.kernel, m.components, name, writeAsOne), originalW);
  }
  m.model->InitEditDisplays(m.components, m.commandList, m.relationList);
  EXPECT_TRUE(m.database->entries.empty());
}

TEST(DispatchTest, AnUnknownMethodRunsNothingAndCreatesNoBuiltinObject) {
  FakeModel m;
  int created = 0;
  m.components->BuiltinFactory = [&](const DDObjectPtr&, const std::string&) -> IDDBuiltinLibPtr {
    ++created;
    return nullptr;
  };
  DDObjectPtr context = std::make_shared<DDObject>();
  for (const std::string name :
       {"Return_to_normal", "return_to_normal ", "", "__KVX__METHOD_REFRESH_DATASET", "device_status"}) {
    bool inAbort = false;
    m.model->ExecuteMethodBody(m.kernel, m.components, name, context, inAbort);
  }
  EXPECT_EQ(created, 0);
}

TEST(DispatchTest, DerivedOperationsAndCompilerAttributes) {
  FakeModel m;
  auto variable = NewItem<DDVariable>("low_alarm_level", 0);
  const auto original = variable;
  EXPECT_EQ(m.model->ComputeVarType(m.kernel, m.components, "low_alarm_level", variable), original);
  EXPECT_EQ(variable->TypeInfo()->TypeCode(), 0);
  auto unknown = NewItem<DDVariable>("nothing_here", 0);
  unknown->SetValidity(false);
  EXPECT_FALSE(m.model->ComputeVarValidity(m.kernel, m.components, "nothing_here", unknown));
  unknown->SetValidity(true);
  EXPECT_TRUE(m.model->ComputeVarValidity(m.kernel, m.components, "nothing_here", unknown));
  auto method = NewItem<DDMethod>("return_to_auto", 4);
  EXPECT_TRUE(m.model->ComputeMethodValidity(m.kernel, m.components, "return_to_auto", method));

  const auto a = m.model->GetCompilerAttrs();
  const auto b = m.model->GetCompilerAttrs();
  ASSERT_TRUE(a);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Count(), 0);
}

TEST(DispatchTest, AProcedureFailureReachesTheCallerAndTheNextCallStartsAfresh) {
  FakeModel m;
  // The kernel cannot supply the variable the condition reads.
  ON_CALL(*m.kernel, ReadVariable).WillByDefault(::testing::Return(nullptr));
  auto variable = NewItem<DDVariable>("sensor_1_connection", 0);
  EXPECT_THROW(m.model->ComputeVarAttrs(m.kernel, m.components, "sensor_1_connection", variable), ComError);
  ON_CALL(*m.kernel, ReadVariable).WillByDefault([&](const DDDefinitionPtr& d) { return m.kernel->Variable(d->Name()); });
  m.model->ComputeVarAttrs(m.kernel, m.components, "sensor_1_connection", variable);
  EXPECT_EQ(variable->TypeInfo()->EnumValues()->Count(), 3);
}

}  // namespace
}  // namespace qv
