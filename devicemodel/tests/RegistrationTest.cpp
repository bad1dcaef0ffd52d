// Registration of the device's items: counts, kinds and order per kind, the command and relation
// lists, and a second registration into the same database.

#include <gtest/gtest.h>

#include <set>

#include "devicemodel/framework/ArrayRegistry.h"
#include "devicemodel/framework/CollectionRegistry.h"
#include "devicemodel/framework/CommandRegistry.h"
#include "devicemodel/framework/MenuRegistry.h"
#include "devicemodel/framework/MethodRegistry.h"
#include "devicemodel/framework/RelationRegistry.h"
#include "devicemodel/framework/VariableRegistry.h"
#include "devicemodel/tests/FakeModel.h"

namespace qv {
namespace {

using testing::FakeModel;

// Registers the device's items into a fake database and checks what was filed, in which order, and
// which definitions reached the command and relation lists. InitAll runs the whole registration,
// while the later tests call the single Init methods to see what each one touches. The database
// keeps its entries in registration order across kinds, and OfKind gives the entries of one kind.
// The two Names overloads turn such entries and the static name tables into vectors of the same
// type, so the tables serve as the expected order.
std::vector<std::string> Names(const std::vector<DDObjectPtr>& entries) {
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry->ObjectDefinition()->Name());
  return names;
}

std::vector<std::string> Names(std::span<const char* const> table) { return {table.begin(), table.end()}; }

TEST(RegistrationTest, EveryItemIsFiledInTableOrderPerKind) {
  FakeModel m;
  m.InitAll();
  const auto& entries = m.database->entries;
  // Fatal, since fixed positions up to 747 are read below. The total is the sum of the counts in
  // the table: 435 + 100 + 78 + 98 + 6 + 17 + 13 + 22 = 769.
  ASSERT_EQ(entries.size(), 769u);

  struct Expected {
    int kind;
    std::size_t count;
    const char* first;
    const char* last;
  };
  const Expected expected[] = {
      {0, 435, "device_status", "max_time_stamp_int_1"},
      {1, 100, "read_unique_identifier", "rebaseline_tc_resistance"},
      {2, 78, "overview_H95_both_sensors_configured", "communication_change_method_h7_variables"},
      {3, 0, nullptr, nullptr},
      {4, 98, "return_to_normal", "METHOD_change_sensor_units"},
      {5, 6, "sensor_1_connection_relation", "TC_resistance_status_222"},
      {6, 17, "scaling_units_relation", "burst_trigger2_units_relation"},
      {7, 0, nullptr, nullptr},
      {8, 13, "dynamic_variables", "__KVX__DownloadCommands"},
      {9, 22, "analog_io", "compat_burst_msg_2"},
  };
  for (const auto& e : expected) {
    const auto ofKind = m.database->OfKind(e.kind);
    EXPECT_EQ(ofKind.size(), e.count) << "kind " << e.kind;
    // Kinds 3 and 7 have no entries and null names in the table, and front() on an empty vector
    // would be undefined.
    if (e.count == 0) continue;
    EXPECT_EQ(ofKind.front()->ObjectDefinition()->Name(), e.first) << "kind " << e.kind;
    EXPECT_EQ(ofKind.back()->ObjectDefinition()->Name(), e.last) << "kind " << e.kind;
  }

  // Kinds 5 and 6 are left out of these comparisons because one table holds both, mixed.
  EXPECT_EQ(Names(m.database->OfKind(0)), Names(VariableTable()));
  EXPECT_EQ(Names(m.database->OfKind(1)), Names(CommandTable()));
  EXPECT_EQ(Names(m.database->OfKind(2)), Names(MenuTable()));
  EXPECT_EQ(Names(m.database->OfKind(4)), Names(MethodTable()));
  EXPECT_EQ(Names(m.database->OfKind(8)), Names(ArrayTable()));
  EXPECT_EQ(Names(m.database->OfKind(9)), Names(CollectionTable()));

  // The kinds follow one another in the order of the registrations; the relations interleave.
  EXPECT_EQ(entries[434]->ObjectDefinition()->Name(), "max_time_stamp_int_1");
  // The 435 variables take positions 0 to 434, so the first command sits at 435.
  EXPECT_EQ(entries[435]->ObjectDefinition()->Name(), "read_unique_identifier");
  // Relations begin after variables, commands, menus and methods: 435 + 100 + 78 + 98 = 711.
  // Adding 23 relations and 13 arrays gives 747, where the collections begin.
  EXPECT_EQ(entries[711]->ObjectDefinition()->Name(), "scaling_units_relation");
  EXPECT_EQ(entries[725]->ObjectDefinition()->Name(), "sensor_1_connection_relation");
  EXPECT_EQ(entries[729]->ObjectDefinition()->Name(), "burst_trigger0_units_relation");
  EXPECT_EQ(entries[747]->ObjectDefinition()->Name(), "analog_io");
  EXPECT_EQ(entries[5]->ObjectDefinition()->Name(), "write_protect_code");
  EXPECT_EQ(entries[24]->ObjectDefinition()->Name(), "standardized_status_0_codes");
  EXPECT_EQ(entries[62]->ObjectDefinition()->Name(), "event_nofication_control_codes");
}

// Registration creates each object with its definition and nothing more. Labels, numbers,
// transactions and menu items stay at their defaults until the attributes are computed.
TEST(RegistrationTest, RegisteredItemsCarryOnlyTheirDefinition) {
  FakeModel m;
  m.InitAll();
  for (const auto& entry : m.database->entries) {
    ASSERT_TRUE(entry->UntypedObject());
    EXPECT_EQ(entry->UntypedObject()->Definition(), entry->ObjectDefinition());
    EXPECT_EQ(entry->UntypedObject()->Label(), "") << entry->ObjectDefinition()->Name();
  }
  const auto command = m.database->OfKind(1).front()->Command();
  // -1 marks a command whose number has not been computed yet.
  EXPECT_EQ(command->Number(), -1);
  EXPECT_EQ(command->Transactions()->Count(), 0);
  EXPECT_EQ(m.database->OfKind(2).front()->Menu()->Items()->Count(), 0);
  EXPECT_EQ(m.kernel->reads.size(), 0u) << "registration reads nothing";
}

TEST(RegistrationTest, CommandAndRelationListsGetTheVeryDefinitionsInTableOrder) {
  FakeModel m;
  m.InitAll();
  ASSERT_EQ(m.commandList->Count(), 100);
  // The lists count from 1 and the tables from 0, hence i - 1 on the table side.
  for (std::int32_t i = 1; i <= 100; ++i) {
    const auto& definition = m.commandList->Item(i);
    EXPECT_EQ(definition->Name(), CommandTable()[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(definition->Kind(), 1);
  }
  const auto relations = RelationTable();
  ASSERT_EQ(m.relationList->Count(), 23);
  for (std::int32_t i = 1; i <= 23; ++i) {
    const auto& definition = m.relationList->Item(i);
    EXPECT_EQ(definition->Name(), relations[static_cast<std::size_t>(i - 1)].name);
    EXPECT_EQ(definition->Kind(), relations[static_cast<std::size_t>(i - 1)].kind);
    // The same object as the relation's own definition, not a copy.
    const auto entry = m.database->ReadObject(definition);
    // Must hold before the entry is dereferenced in the next check.
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->UntypedObject()->Definition().get(), definition.get());
  }
  EXPECT_EQ(m.relationList->Item(1)->Name(), "scaling_units_relation");
  EXPECT_EQ(m.relationList->Item(23)->Name(), "TC_resistance_status_222");
  // Items 15 and 19 are the relations found at database positions 725 and 729 above, that is 711 +
  // 14 and 711 + 18.
  EXPECT_EQ(m.relationList->Item(15)->Kind(), 5);
  EXPECT_EQ(m.relationList->Item(19)->Kind(), 6);
}

// Names go into a set in lower case, so two that differ only in case would collapse into one and
// leave fewer than 769.
TEST(RegistrationTest, AllNamesDifferAlsoWithoutRegardToCase) {
  FakeModel m;
  m.InitAll();
  std::set<std::string> lower;
  for (const auto& entry : m.database->entries) lower.insert(testing::Lower(entry->ObjectDefinition()->Name()));
  EXPECT_EQ(lower.size(), 769u);
}

// The order of the calls matters: the registries that use neither list run first, so that both
// counts can be checked at zero. Relations follow and then commands, each checked against the list
// it must leave alone.
TEST(RegistrationTest, ListsThatARegistryDoesNotUseAreOptionalAndUntouched) {
  FakeModel m;
  m.model->InitVariables(m.components, nullptr, nullptr);
  m.model->InitArrays(m.components, nullptr, nullptr);
  m.model->InitCollections(m.components, nullptr, nullptr);
  m.model->InitMenus(m.components, m.commandList, m.relationList);
  m.model->InitMethods(m.components, m.commandList, m.relationList);
  m.model->InitEditDisplays(m.components, m.commandList, m.relationList);
  // The terms stand for variables, arrays, collections, menus and methods; InitEditDisplays adds
  // no entry.
  EXPECT_EQ(m.database->entries.size(), 435u + 13u + 22u + 78u + 98u);
  EXPECT_EQ(m.commandList->Count(), 0);
  EXPECT_EQ(m.relationList->Count(), 0);
  m.model->InitRelations(m.components, m.commandList, m.relationList);
  EXPECT_EQ(m.commandList->Count(), 0) << "relations leave the command list alone";
  m.model->InitCommands(m.components, m.commandList, m.relationList);
  EXPECT_EQ(m.relationList->Count(), 23) << "commands leave the relation list alone";
}

// A null list, null components and a null database each raise ComError. InitCommands needs the
// command list and InitRelations the relation list, while the list of the other kind is supplied
// here.
TEST(RegistrationTest, MissingPartsFailTheRegistration) {
  FakeModel m;
  EXPECT_THROW(m.model->InitCommands(m.components, nullptr, m.relationList), ComError);
  EXPECT_THROW(m.model->InitRelations(m.components, m.commandList, nullptr), ComError);
  EXPECT_THROW(m.model->InitVariables(nullptr, m.commandList, m.relationList), ComError);
  // Only the components lose the database. The model object still holds it, so its entries can be
  // inspected below.
  m.components->WorkerDB = nullptr;
  EXPECT_THROW(m.model->InitMenus(m.components, m.commandList, m.relationList), ComError);
  // No failed call leaves a partial registration behind.
  EXPECT_TRUE(m.database->entries.empty());
}

TEST(RegistrationTest, ASecondRegistrationKeepsTheFirstEntries) {
  FakeModel m;
  m.model->InitVariables(m.components, m.commandList, m.relationList);
  // Kept to show that the second run leaves the same object in place and does not swap in an equal
  // one.
  const auto first = m.database->entries.front();
  m.model->InitVariables(m.components, m.commandList, m.relationList);
  EXPECT_EQ(m.database->entries.size(), 435u);
  EXPECT_EQ(m.database->entries.front(), first);

  // Relations are filed once, but their definitions join the list again.
  m.model->InitRelations(m.components, m.commandList, m.relationList);
  m.model->InitRelations(m.components, m.commandList, m.relationList);
  EXPECT_EQ(m.database->OfKind(6).size(), 17u);
  // Twice the 23 relations. The database ignores repeats but the list does not, so registering
  // again with the same list doubles it.
  EXPECT_EQ(m.relationList->Count(), 46);
}

// Entries at the same position in both databases must be different objects with different
// definitions. Otherwise attributes computed for one model would show up in the other.
TEST(RegistrationTest, TwoModelsShareNothing) {
  FakeModel a;
  FakeModel b;
  a.InitAll();
  b.InitAll();
  for (std::size_t i = 0; i < a.database->entries.size(); ++i) {
    ASSERT_NE(a.database->entries[i], b.database->entries[i]);
    ASSERT_NE(a.database->entries[i]->ObjectDefinition(), b.database->entries[i]->ObjectDefinition());
  }
}

}  // namespace
}  // namespace qv
