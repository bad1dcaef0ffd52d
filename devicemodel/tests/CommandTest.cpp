// Command procedures: numbers, operations, transactions and items in message order, response
// codes, references resolved at every run with their reports in reverse item order, and a
// recompute that never duplicates transactions.

#include <gtest/gtest.h>

#include <algorithm>

#include "devicemodel/tests/FakeModel.h"

namespace qv {
namespace {

using testing::FakeModel;
using testing::MakeCollection;

// Runs command procedures by name through ComputeCmdAttrs against a fake kernel and checks the
// DDCommand they fill. The kernel's value and collection maps are set first, because references
// are resolved while the command is computed; its read counts and the gui's error list then show
// how that went. Passing an existing command recomputes it in place, while a null one is replaced
// by a new object carrying the definition. Each test builds its own FakeModel, so no values or
// errors carry over.
DDCommandPtr Compute(FakeModel& m, const std::string& name, DDCommandPtr command = nullptr) {
  if (!command) {
    command = std::make_shared<DDCommand>();
    command->SetDefinition(DDDefinition::Create(name, 1));
  }
  return m.model->ComputeCmdAttrs(m.kernel, m.components, name, command);
}

// An unresolved reference has a null definition; returning "(none)" makes a name comparison fail
// with readable text instead of dereferencing null.
std::string ItemName(const DDDataItemPtr& item) { return item->Definition() ? item->Definition()->Name() : "(none)"; }

// The last number of each entry is the kind the member refers to. Kind 0 is accepted as a
// variable, while kind 4, used further down, is rejected.
void SupplySensorMeasurements(FakeModel& m) {
  m.kernel->collections["sensor1_measurement"] = MakeCollection(
      "sensor1_measurement", {{"DIGITAL_UNITS", "sensor1_digital_units", 0}, {"DIGITAL_VALUE", "sensor1_digital_value", 0}});
  m.kernel->collections["sensor2_measurement"] = MakeCollection(
      "sensor2_measurement", {{"DIGITAL_UNITS", "sensor2_digital_units", 0}, {"DIGITAL_VALUE", "sensor2_digital_value", 0}});
}

TEST(CommandTest, ReadUniqueIdentifierHasItsNineteenReplyItems) {
  FakeModel m;
  const auto command = Compute(m, "read_unique_identifier");
  EXPECT_EQ(command->Number(), 0);
  EXPECT_EQ(command->Operation(), 0);
  ASSERT_EQ(command->Transactions()->Count(), 1);
  const auto transaction = command->Transactions()->Item(1);
  EXPECT_EQ(transaction->Number(), 0);
  EXPECT_EQ(transaction->Request()->Count(), 0);
  const auto& reply = *transaction->Reply();
  ASSERT_EQ(reply.Count(), 19);
  // The array counts from 0 and the item list from 1, hence names[i - 1]. The null entry marks the
  // third item, which is a constant and has no name to compare.
  const char* names[] = {"response_code", "device_status", nullptr, "device_type", "request_preambles",
                         "universal_revision", "transmitter_revision", "software_revision", "hardware_revision",
                         "physical_signaling_code", "device_flags", "device_id", "response_preambles",
                         "max_num_device_variables", "config_change_counter", "extended_fld_device_status",
                         "manufacturer_id", "private_label_distributor", "device_profile"};
  for (std::int32_t i = 1; i <= 19; ++i) {
    const auto& item = reply.Item(i);
    if (!names[i - 1]) {
      EXPECT_EQ(item->Kind(), 0);
      EXPECT_EQ(item->Value().ToLong(), 254);
      EXPECT_EQ(item->Value().TypeName(), "Integer");
      EXPECT_FALSE(item->Definition());
      continue;
    }
    EXPECT_EQ(item->Kind(), 1);
    EXPECT_EQ(ItemName(item), names[i - 1]);
    EXPECT_EQ(item->Definition()->Kind(), 0);
    EXPECT_FALSE(item->IsInfo());
    EXPECT_FALSE(item->IsIndex());
  }
  // The two masks split one byte without overlap: 0xF8 | 0x07 is 0xFF. A byte 0x2B gives 0x28 to
  // hardware_revision and 0x03 to physical_signaling_code. A mask of 0 on the next item means that
  // none is set.
  EXPECT_EQ(reply.Item(9)->Mask(), 0xF8);
  EXPECT_EQ(reply.Item(10)->Mask(), 0x07);
  EXPECT_EQ(reply.Item(11)->Mask(), 0);
  ASSERT_EQ(command->ResponseCodes()->Count(), 1);
  EXPECT_EQ(command->ResponseCodes()->Item(1)->Value(), 0);
  EXPECT_EQ(command->ResponseCodes()->Item(1)->Type(), 0);
  // Both a null list and an empty one pass here, since the response code belongs to the command
  // and not to its transaction.
  EXPECT_FALSE(transaction->ResponseCodes() && transaction->ResponseCodes()->Count() > 0);
}

TEST(CommandTest, ReadPvResolvesItsItemsThroughThePrimaryVariableCode) {
  FakeModel m;
  SupplySensorMeasurements(m);
  // Code 3 leads to the sensor2 collection and code 2, set later, to sensor1. One is stored as an
  // unsigned byte and the other as a 16-bit integer, so the lookup must accept either type.
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{3});
  const auto command = Compute(m, "read_pv");
  EXPECT_EQ(command->Number(), 1);
  EXPECT_EQ(command->Operation(), 0);
  const auto reply = command->Transactions()->Item(1)->Reply();
  ASSERT_EQ(reply->Count(), 4);
  EXPECT_EQ(ItemName(reply->Item(1)), "response_code");
  EXPECT_EQ(ItemName(reply->Item(2)), "device_status");
  EXPECT_EQ(ItemName(reply->Item(3)), "sensor2_digital_units");
  EXPECT_EQ(ItemName(reply->Item(4)), "sensor2_digital_value");
  EXPECT_EQ(m.kernel->reads["primary_variable_code"], 2) << "one read per item";
  EXPECT_TRUE(m.gui->errors.empty());

  const auto& codes = *command->ResponseCodes();
  ASSERT_EQ(codes.Count(), 4);
  const int expected[][2] = {{0, 0}, {6, 6}, {8, 2}, {16, 4}};
  for (std::int32_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(codes.Item(i)->Value(), expected[i - 1][0]);
    EXPECT_EQ(codes.Item(i)->Type(), expected[i - 1][1]);
    EXPECT_EQ(codes.Item(i)->Help(), "");
  }
  EXPECT_EQ(codes.Item(1)->Description(),
            "No specific error|fr|Pas d'erreur spécifique|de|Kein spez.Fehler|kt|tokuteino era-ha arimasenn");
  EXPECT_EQ(codes.Item(4)->Description(),
            "Access restricted|fr|Accès limité|de|Zugriff eingeschr|kt|siyouseigennsareteimasu");

  // The same object computed again, after the code changed: one transaction, the new variables.
  m.kernel->values["primary_variable_code"] = Variant(std::int16_t{2});
  // Copies the pointer, not the command, so the result can be checked through it without using
  // Compute's return value.
  DDCommandPtr same = command;
  Compute(m, "read_pv", same);
  // Appending instead of rebuilding would give 2 transactions here and 8 response codes below.
  ASSERT_EQ(same->Transactions()->Count(), 1);
  EXPECT_EQ(same->Transactions()->Item(1)->Reply()->Count(), 4);
  EXPECT_EQ(ItemName(same->Transactions()->Item(1)->Reply()->Item(3)), "sensor1_digital_units");
  EXPECT_EQ(same->ResponseCodes()->Count(), 4);
}

TEST(CommandTest, AMissingElementIsReportedTwicePerItemInReverseItemOrder) {
  FakeModel m;
  m.kernel->values["primary_variable_code"] = Variant(std::int16_t{6});
  const auto command = Compute(m, "read_pv");
  // The raw strings keep both backslashes of each pair. Item 4 (column 106) comes before item 3
  // (column 52), each twice, and the column is padded to three places.
  const std::vector<std::string> expected = {
      R"(00\\02\\0702\\Univ7.ddl: 402,106: reference evaluates to Nothing)",
      R"(00\\02\\0702\\Univ7.ddl: 402,106: reference evaluates to Nothing)",
      R"(00\\02\\0702\\Univ7.ddl: 402, 52: reference evaluates to Nothing)",
      R"(00\\02\\0702\\Univ7.ddl: 402, 52: reference evaluates to Nothing)",
  };
  EXPECT_EQ(m.gui->errors, expected);
  // Each separator of the library path is a pair of backslashes.
  EXPECT_EQ(std::count(m.gui->errors[0].begin(), m.gui->errors[0].end(), '\\'), 6);
  const auto reply = command->Transactions()->Item(1)->Reply();
  ASSERT_EQ(reply->Count(), 4);
  // A failed reference keeps its place in the reply. Its kind stays 1, which tells it from a
  // constant that has no definition either.
  EXPECT_FALSE(reply->Item(3)->Definition());
  EXPECT_FALSE(reply->Item(4)->Definition());
  EXPECT_EQ(reply->Item(4)->Kind(), 1);
}

TEST(CommandTest, AReferenceToAnotherKindIsNoVariable) {
  FakeModel m;
  m.kernel->values["primary_variable_code"] = Variant(std::int16_t{2});
  // The units member exists but points to kind 4, so the lookup succeeds and the kind check fails.
  // This gives a single report, against two for a missing element, and the value item still
  // resolves.
  m.kernel->collections["sensor1_measurement"] = MakeCollection(
      "sensor1_measurement", {{"DIGITAL_UNITS", "return_to_normal", 4}, {"DIGITAL_VALUE", "sensor1_digital_value", 0}});
  const auto command = Compute(m, "read_pv");
  ASSERT_EQ(m.gui->errors.size(), 1u);
  EXPECT_EQ(m.gui->errors[0], R"(00\\02\\0702\\Univ7.ddl: 402, 52: reference must evaluate to variable)");
  const auto reply = command->Transactions()->Item(1)->Reply();
  EXPECT_FALSE(reply->Item(3)->Definition());
  EXPECT_EQ(ItemName(reply->Item(4)), "sensor1_digital_value");
}

TEST(CommandTest, AFailingKernelEndsTheProcedureWithItsError) {
  FakeModel m;
  // Replaces the mock's default action, so that the exception comes out of the array lookup in the
  // middle of the procedure.
  ON_CALL(*m.kernel, GetArray).WillByDefault([](const DDDefinitionPtr&) -> DDArrayPtr {
    throw ComError(E_FAIL, "kernel", "no array");
  });
  // The test holds the command itself, because a throwing call returns nothing and the partly
  // filled object could not be examined otherwise.
  auto command = std::make_shared<DDCommand>();
  EXPECT_THROW(m.model->ComputeCmdAttrs(m.kernel, m.components, "read_pv", command), ComError);
  EXPECT_EQ(command->Number(), 1) << "what was set before stays";
  // Calls the model directly, as Compute would put a new command in place of the null pointer.
  DDCommandPtr none;
  EXPECT_THROW(m.model->ComputeCmdAttrs(m.kernel, m.components, "read_unique_identifier", none), ComError);
}

}  // namespace
}  // namespace qv
