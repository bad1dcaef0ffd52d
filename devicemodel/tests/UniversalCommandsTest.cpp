// The universal commands: layouts of requests and replies in message order, masks, INFO and INDEX
// items, response codes per command, references into the device variables resolved through the
// model's own arrays and collections, their reports in building order, and recomputes.

#include <gtest/gtest.h>

#include "devicemodel/tests/CommandTexts.h"

namespace qv {
namespace {

using namespace qv::testing;

// Computes each command on a FakeModel and compares number, operation, item texts and response
// codes with literals. Commands without references go through one table; for the others the device
// variable codes are put into the kernel's values first, because Compute reads them while it
// resolves items. A code without a device variable leaves "-" in the layout and a text in
// m.gui->errors, which collects over all computes on a model until it is cleared. Those texts
// begin with this path, a raw string, so its doubled backslashes really are two characters.
const std::string kUniv = R"(00\\02\\0702\\Univ7.ddl)";

// Sets all four codes at once, in the order primary, secondary, tertiary, quaternary. As the
// expectations show, 0 leads to differential, 1 to electronics_temperature, 2 to sensor1, 3 to
// sensor2 and 250 to not_used_measurement. Values are narrowed to eight bits, so 250 still fits.
void SetDynamicCodes(FakeModel& m, int pv, int sv, int tv, int qv) {
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t(pv));
  m.kernel->values["secondary_variable_code"] = Variant(std::uint8_t(sv));
  m.kernel->values["tertiary_variable_code"] = Variant(std::uint8_t(tv));
  m.kernel->values["quaternary_variable_code"] = Variant(std::uint8_t(qv));
}

// Shared by commands 0, 11 and 21, which differ in their requests but not in their replies. The
// masks 248 and 7 add up to 255 without overlap: the upper five bits go to hardware_revision and
// the lower three to physical_signaling_code.
const std::vector<std::string> kIdentityReply = Reply(
    {"#254", "device_type", "request_preambles", "universal_revision", "transmitter_revision", "software_revision",
     "hardware_revision&248", "physical_signaling_code&7", "device_flags", "device_id", "response_preambles",
     "max_num_device_variables", "config_change_counter", "extended_fld_device_status", "manufacturer_id",
     "private_label_distributor", "device_profile"});

// The commands that read no variable, with their whole layout.
TEST(UniversalCommandsTest, FixedCommandsHaveTheirLayoutsAndResponseCodes) {
  // Names for pairs that recur in the table; pairs written out in a row are compared in the same
  // way.
  const std::pair<int, int> ok{0, 0}, few{5, 3}, specific{6, 6}, wp{7, 4}, access{16, 4}, busy{32, 4};
  // Each row gives name, number, operation, request, reply and codes. The write commands send back
  // in the reply the same variables they have in the request.
  const std::vector<CommandLayout> table = {
      {"read_unique_identifier", 0, 0, {}, kIdentityReply, {ok}},
      {"read_unique_identifier_with_tag", 11, 2, {"tag"}, kIdentityReply, {ok}},
      {"read_unique_identifier_with_long_tag", 21, 2, {"longTag"}, kIdentityReply, {ok}},
      {"read_pv_current_and_percent_range", 2, 0, {}, Reply({"loopCurrent", "percentRange"}),
       {ok, {6, 6}, {8, 2}, access}},
      {"write_polling_address", 6, 1, {"polling_address", "loop_current_mode"},
       Reply({"polling_address", "loop_current_mode"}), {ok, {2, 3}, few, specific, wp, {12, 4}, access, busy}},
      {"read_loop_configuration", 7, 0, {}, Reply({"polling_address", "loop_current_mode"}), {ok, access}},
      {"read_message", 12, 0, {}, Reply({"message"}), {ok, access, busy}},
      {"write_message", 17, 1, {"message"}, Reply({"message"}), {ok, few, specific, wp, access, busy}},
      {"read_tag_descriptor_date", 13, 0, {}, Reply({"tag", "descriptor", "date"}), {ok, access, busy}},
      {"write_tag_descriptor_date", 18, 1, {"tag", "descriptor", "date"}, Reply({"tag", "descriptor", "date"}),
       {ok, few, specific, wp, {9, 3}, access, busy}},
      {"read_final_assembly_number", 16, 0, {}, Reply({"final_assembly_number"}), {ok, access, busy}},
      {"write_final_assembly_number", 19, 1, {"final_assembly_number"}, Reply({"final_assembly_number"}),
       {ok, few, specific, wp, access, busy}},
      {"read_long_tag", 20, 0, {}, Reply({"longTag"}), {ok, access, busy}},
      {"write_long_tag", 22, 1, {"longTag"}, Reply({"longTag"}),
       {ok, few, specific, wp, access, busy, {33, 4}, {34, 4}, {35, 4}, {36, 4}}},
  };
  FakeModel m;
  // All rows run on one model, so the two checks after it cover the whole table.
  ExpectLayouts(m, table);
  EXPECT_TRUE(m.gui->errors.empty());
  EXPECT_TRUE(m.kernel->reads.empty()) << "fixed commands read nothing";
}

// Looks texts up by command and code. The same code can mean different things: 9 is a bad date
// code in one command and a counter mismatch in another, and 14 also differs between two commands.
TEST(UniversalCommandsTest, ResponseCodeTextsAreStoredAsWritten) {
  FakeModel m;
  const auto write = Compute(m, "write_long_tag");
  // Compared as one string with all languages in it, so the separators, the language order and the
  // accented characters must match as well.
  EXPECT_EQ(Description(write, 7),
            "In write protect mode|fr|En mode protection d'écriture|de|Schreibschutz aktiv|kt|kakikomikinnsi mo-do");
  EXPECT_EQ(Description(write, 5),
            "Too few data bytes received|fr|Trop peu d'octets reçus|de|Zu wenig Datenbytes empfang"
            "|kt|tadasiku tuusinnsaremasenndesita");
  EXPECT_EQ(Description(write, 35), "Delayed response dead");
  EXPECT_EQ(Description(Compute(m, "write_polling_address"), 2), "Invalid poll address selection");
  EXPECT_EQ(Description(Compute(m, "write_tag_descriptor_date"), 9), "Invalid date code detected");
  const auto status = Compute(m, "read_additional_device_status");
  EXPECT_EQ(Description(status, 8),
            "Update In progress|fr|Mise à jour en cours|de|Aktualis.in Arbeit|kt|altupude-to ziltukoutyuudesu");
  EXPECT_EQ(Description(status, 14), "Status bytes mismatch");
  EXPECT_EQ(Description(Compute(m, "reset_configuration_change_flag"), 9), "Configuration Change Counter Mismatch");
  // Kept in a variable because three of its codes are checked; the commands above that need one
  // text are computed inside the check.
  const auto nine = Compute(m, "read_device_variables_and_status");
  EXPECT_EQ(Description(nine, 2), "Invalid selection|fr|Mauvaise sélection|de|Ungültige Wahl|kt|mukouna senntakudesu");
  EXPECT_EQ(Description(nine, 14), "Dynamic Variables Returned for Device Variables");
  EXPECT_EQ(Description(nine, 30), "Command Response Truncated");
}

// Both commands have a transaction 0 with an empty request that reads the data, and a transaction
// 1 that sends this data back. The items sent back carry /i in transaction 1 but not in
// transaction 0.
TEST(UniversalCommandsTest, TwoTransactionCommandsCarryInfoOnTheEchoedData) {
  FakeModel m;
  const auto reset = Compute(m, "reset_configuration_change_flag");
  EXPECT_EQ(reset->Number(), 38);
  EXPECT_EQ(reset->Operation(), 2);
  ASSERT_EQ(reset->Transactions()->Count(), 2);
  // Item counts from one and Number from zero, so item 1 is transaction 0 and item 2 is
  // transaction 1.
  EXPECT_EQ(reset->Transactions()->Item(1)->Number(), 0);
  EXPECT_EQ(Texts(reset->Transactions()->Item(1)->Request()), std::vector<std::string>{});
  EXPECT_EQ(Texts(reset->Transactions()->Item(1)->Reply()), Reply({"config_change_counter"}));
  EXPECT_EQ(reset->Transactions()->Item(2)->Number(), 1);
  EXPECT_EQ(Texts(reset->Transactions()->Item(2)->Request()), std::vector<std::string>{"config_change_counter/i"});
  EXPECT_EQ(Texts(reset->Transactions()->Item(2)->Reply()), Reply({"config_change_counter/i"}));
  EXPECT_EQ(Codes(reset), (std::vector<std::pair<int, int>>{{0, 0}, {5, 3}, {6, 6}, {7, 4}, {9, 6}, {16, 4}}));

  const auto status = Compute(m, "read_additional_device_status");
  EXPECT_EQ(status->Number(), 48);
  EXPECT_EQ(status->Operation(), 0);
  ASSERT_EQ(status->Transactions()->Count(), 2);
  const auto first = status->Transactions()->Item(1);
  const auto second = status->Transactions()->Item(2);
  EXPECT_EQ(first->Number(), 0);
  EXPECT_EQ(second->Number(), 1);
  EXPECT_EQ(first->Request()->Count(), 0);
  EXPECT_EQ(Texts(first->Reply()),
            Reply({"device_specific_status_0", "device_specific_status_1", "device_specific_status_2",
                   "device_specific_status_3", "device_specific_status_4", "device_specific_status_5",
                   "extended_fld_device_status", "#0", "standardized_status_0"}));
  // The eight items that request and reply of transaction 1 have in common. The constant #0
  // carries no /i, unlike the variables around it.
  const std::vector<std::string> echoed = {
      "device_specific_status_0/i", "device_specific_status_1/i", "device_specific_status_2/i",
      "device_specific_status_3/i", "device_specific_status_4/i", "device_specific_status_5/i",
      "extended_fld_device_status/i", "#0"};
  auto request = echoed;
  // The last item is where the two lists part: standardized_status_0 has /i in the request but is
  // a plain item in the reply.
  request.push_back("standardized_status_0/i");
  EXPECT_EQ(Texts(second->Request()), request);
  auto reply = echoed;
  reply.push_back("standardized_status_0");
  EXPECT_EQ(Texts(second->Reply()), Reply(reply));
  // Two leading reply items plus the eighth echoed item make position 10, the constant #0.
  EXPECT_FALSE(second->Reply()->Item(10)->Definition()) << "the constant has no definition";
  EXPECT_EQ(second->Reply()->Item(10)->Value().TypeName(), "Integer");
  EXPECT_EQ(Codes(status), (std::vector<std::pair<int, int>>{{0, 0}, {5, 3}, {6, 6}, {8, 2}, {14, 2}, {16, 4}}));
}

// The request holds four codes, and the reply repeats each one followed by six members of the
// device variable it selects.
TEST(UniversalCommandsTest, CommandNineHasFourSlotsResolvedThroughTheDeviceVariables) {
  FakeModel m;
  // Slots 1 and 4 get the same code, so one device variable must be able to appear twice in a
  // reply.
  m.kernel->values["device_variable_code_1"] = Variant(std::uint8_t{2});
  m.kernel->values["device_variable_code_2"] = Variant(std::uint8_t{1});
  m.kernel->values["device_variable_code_3"] = Variant(std::uint8_t{250});
  m.kernel->values["device_variable_code_4"] = Variant(std::uint8_t{2});
  // The fifth code has a valid value, so its missing from the reads below comes from the command
  // not asking for it.
  m.kernel->values["device_variable_code_5"] = Variant(std::uint8_t{3});
  const auto command = Compute(m, "read_device_variables_and_status");
  EXPECT_EQ(command->Number(), 9);
  EXPECT_EQ(command->Operation(), 0);
  ASSERT_EQ(command->Transactions()->Count(), 1);
  const auto transaction = command->Transactions()->Item(1);
  EXPECT_EQ(Texts(transaction->Request()),
            (std::vector<std::string>{"device_variable_code_1/i/x", "device_variable_code_2/i/x",
                                      "device_variable_code_3/i/x", "device_variable_code_4/i/x"}));
  // Expected texts of one slot: its code and six members under prefix p. The masks 192, 48 and 15
  // divide one byte into bits 7-6, 5-4 and 3-0, so together they cover 255 without overlap.
  auto slot = [](int n, const std::string& p) {
    return std::vector<std::string>{"device_variable_code_" + std::to_string(n) + "/i/x",
                                    p + "classification",
                                    p + "digital_units",
                                    p + "digital_value",
                                    p + "data_quality&192",
                                    p + "limit_status&48",
                                    p + "family_status&15"};
  };
  // One status item stands before the slots, giving 1 + 4 * 7 = 29 items before Reply adds its
  // two.
  std::vector<std::string> expected = {"extended_fld_device_status"};
  for (const auto& block : {slot(1, "sensor1_"), slot(2, "electronics_temperature_"),
                            slot(3, "not_used_measurement_"), slot(4, "sensor1_")})
    expected.insert(expected.end(), block.begin(), block.end());
  EXPECT_EQ(Texts(transaction->Reply()), Reply(expected));
  EXPECT_TRUE(m.gui->errors.empty());
  // Six members, six reads: each reference fetches the code again, and the code's own item does
  // not read it.
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(m.kernel->reads["device_variable_code_" + std::to_string(n)], 6);
  EXPECT_EQ(m.kernel->reads.count("device_variable_code_5"), 0u) << "four slots, not eight";
  EXPECT_EQ(Codes(command), (std::vector<std::pair<int, int>>{
                                {0, 0}, {2, 3}, {5, 3}, {6, 6}, {8, 2}, {14, 2}, {16, 4}, {30, 2}}));
}

TEST(UniversalCommandsTest, CommandNineReportsAnUnknownCodeInBuildingOrderAndKeepsTheSlot) {
  FakeModel m;
  // All four slots start with a known code; the next lines then give slots 1 and 4 the unknown
  // code 7, leaving 2 and 3 to show that their neighbours do not disturb them.
  for (int n = 1; n <= 4; ++n) m.kernel->values["device_variable_code_" + std::to_string(n)] = Variant(std::int16_t{3});
  m.kernel->values["device_variable_code_1"] = Variant(std::int16_t{7});
  m.kernel->values["device_variable_code_4"] = Variant(std::int16_t{7});
  const auto command = Compute(m, "read_device_variables_and_status");
  // Every missing element is reported by the element's test and again by the member's.
  std::vector<std::string> expected;
  // Items are built from last to first, so slot 4 reports before slot 1 and each slot's lines run
  // downwards: 577 to 572, then 553 to 548. With two reports per line that makes 24 texts.
  for (int first : {572, 548})
    for (int line = first + 5; line >= first; --line)
      for (int twice = 0; twice < 2; ++twice)
        expected.push_back(kUniv + ":" + " " + std::to_string(line) + ", 53: reference evaluates to Nothing");
  EXPECT_EQ(m.gui->errors, expected);
  const auto reply = Texts(command->Transactions()->Item(1)->Reply());
  // 2 leading items, 1 status item and 4 * 7 slot items make 31. The ASSERT has to come before the
  // fixed indexes and the iterator range below.
  ASSERT_EQ(reply.size(), 31u);
  EXPECT_EQ(reply[3], "device_variable_code_1/i/x");
  // Elements 4 to 9 are the six members of slot 1. The masks stay on unresolved items, so the
  // division of the byte is kept in the layout.
  EXPECT_EQ((std::vector<std::string>(reply.begin() + 4, reply.begin() + 10)),
            (std::vector<std::string>{"-", "-", "-", "-&192", "-&48", "-&15"}));
  // Element 10 is slot 2's code and element 11 its first member; being resolved there shows that
  // the failed slot did not shift the ones after it.
  EXPECT_EQ(reply[11], "sensor2_classification");
}

TEST(UniversalCommandsTest, DynamicVariableCommandsFollowTheirCodes) {
  FakeModel m;
  // Gives sensor1, sensor2, electronics_temperature and differential, in the order the replies
  // list them.
  SetDynamicCodes(m, 2, 3, 1, 0);
  const auto three = Compute(m, "read_dynamic_variables_and_pv_current");
  EXPECT_EQ(three->Number(), 3);
  EXPECT_EQ(Texts(three->Transactions()->Item(1)->Reply()),
            Reply({"loopCurrent", "sensor1_digital_units", "sensor1_digital_value", "sensor2_digital_units",
                   "sensor2_digital_value", "electronics_temperature_digital_units",
                   "electronics_temperature_digital_value", "differential_digital_units",
                   "differential_digital_value"}));

  const auto eight = Compute(m, "read_dynamic_variable_classification");
  EXPECT_EQ(eight->Number(), 8);
  EXPECT_EQ(eight->Operation(), 0);
  EXPECT_EQ(Texts(eight->Transactions()->Item(1)->Reply()),
            Reply({"sensor1_classification", "sensor2_classification", "electronics_temperature_classification",
                   "differential_classification"}));
  EXPECT_EQ(Codes(eight), (std::vector<std::pair<int, int>>{{0, 0}, {16, 4}}));

  // Changes just the primary code on the same model; the next Compute must pick up the new value,
  // with no result kept from the commands before.
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{250});
  const auto fourteen = Compute(m, "read_pv_sensor_info");
  EXPECT_EQ(fourteen->Number(), 14);
  EXPECT_EQ(Texts(fourteen->Transactions()->Item(1)->Reply()),
            Reply({"not_used_measurement_serial_number", "not_used_measurement_digital_units",
                   "not_used_measurement_upper_sensor_limit", "not_used_measurement_lower_sensor_limit",
                   "not_used_measurement_minimum_span"}));
  EXPECT_EQ(Codes(fourteen), (std::vector<std::pair<int, int>>{{0, 0}, {16, 4}, {32, 4}}));

  // Back to sensor1, so that the primary variable's items in the next command show a prefix other
  // than not_used_measurement.
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{2});
  const auto fifteen = Compute(m, "read_pv_output_info");
  EXPECT_EQ(fifteen->Number(), 15);
  // Two items follow the primary code, the digital units and the damping value; the others are the
  // same for any code. The #250 is a constant in the layout and not the code of a device variable.
  EXPECT_EQ(Texts(fifteen->Transactions()->Item(1)->Reply()),
            Reply({"loop_alarm_code", "transfer_function", "sensor1_digital_units", "upperRange_value",
                   "lowerRange_value", "sensor1_damping_value", "write_protect", "#250", "analog_channel_flags"}));
  EXPECT_EQ(Codes(fifteen), (std::vector<std::pair<int, int>>{{0, 0}, {16, 4}, {32, 4}}));
  EXPECT_TRUE(m.gui->errors.empty()) << m.gui->errors.front();
}

TEST(UniversalCommandsTest, UnknownCodesAreReportedAtEachItemsPositionInBuildingOrder) {
  FakeModel m;
  // 7 and 9 lead to no device variable, while 3 and 1 do, so the primary and quaternary items fail
  // and the two between them resolve.
  SetDynamicCodes(m, 7, 3, 1, 9);
  Compute(m, "read_pv_sensor_info");
  std::vector<std::string> expected;
  // Five items at 722 to 726, built from last to first, with two reports each.
  for (int line = 726; line >= 722; --line)
    for (int twice = 0; twice < 2; ++twice)
      expected.push_back(kUniv + ": " + std::to_string(line) + ", 52: reference evaluates to Nothing");
  EXPECT_EQ(m.gui->errors, expected);

  m.gui->errors.clear();
  const auto fifteen = Compute(m, "read_pv_output_info");
  // Nine items and the two leading ones: the count is the same as when the references resolve.
  EXPECT_EQ(fifteen->Transactions()->Item(1)->Reply()->Count(), 11);
  const std::string l761 = kUniv + ": 761, 52: reference evaluates to Nothing";
  const std::string l758 = kUniv + ": 758, 52: reference evaluates to Nothing";
  // 761 is the damping value and 758 the digital units, three items earlier in the layout; the
  // later item is built first and so reports first.
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{l761, l761, l758, l758}));

  // Command 8: the quaternary variable's collection has no device variable, so its
  // DEVICE_VARIABLE member yields nothing and the CLASSIFICATION test reports again.
  m.gui->errors.clear();
  const auto eight = Compute(m, "read_dynamic_variable_classification");
  const std::string l702 = kUniv + ": 702, 52: reference evaluates to Nothing";
  const std::string l699 = kUniv + ": 699, 52: reference evaluates to Nothing";
  const std::string main438 =
      R"(C:\\VUV_UZO_zevez\\Divisions\\thornvale_measurement\\temperature\\hart\\Q480\\6.2\\src\\5B7E0602main.ddl)"
      ": 438, 61: reference evaluates to Nothing";
  // The first and last items stay unresolved, while the secondary and tertiary ones between them
  // are whole.
  EXPECT_EQ(Texts(eight->Transactions()->Item(1)->Reply()),
            Reply({"-", "sensor2_classification", "electronics_temperature_classification", "-"}));
  // The fake kernel fills quaternary_variable and primary_variable on the way, each with its own report.
  const std::string main459 =
      R"(C:\\VUV_UZO_zevez\\Divisions\\thornvale_measurement\\temperature\\hart\\Q480\\6.2\\src\\5B7E0602main.ddl)"
      ": 459, 61: reference evaluates to Nothing";
  // Three reports per failing item: one from filling the dynamic variable's collection, then two
  // at the item's own position. The quaternary item is last in the layout and built first, so 459
  // and 702 come before 438 and 699.
  EXPECT_EQ(m.gui->errors, (std::vector<std::string>{main459, l702, l702, main438, l699, l699}));
}

// Compares each command after one run with the same object after three runs. Anything appended
// instead of rebuilt would raise one of the counts.
TEST(UniversalCommandsTest, ARecomputeNeverDuplicatesTransactionsOrCodes) {
  FakeModel m;
  SetDynamicCodes(m, 2, 3, 1, 0);
  // Together with the dynamic codes above, this gives all references of the listed commands a
  // known device variable, which the empty error list at the end relies on.
  for (int n = 1; n <= 4; ++n) m.kernel->values["device_variable_code_" + std::to_string(n)] = Variant(std::int16_t{2});
  const char* names[] = {"read_unique_identifier", "read_pv", "read_pv_current_and_percent_range",
                         "read_dynamic_variables_and_pv_current", "write_polling_address", "read_loop_configuration",
                         "read_dynamic_variable_classification", "read_device_variables_and_status",
                         "read_unique_identifier_with_tag", "read_message", "read_tag_descriptor_date",
                         "read_pv_sensor_info", "read_pv_output_info", "read_final_assembly_number", "write_message",
                         "write_tag_descriptor_date", "write_final_assembly_number", "read_long_tag",
                         "read_unique_identifier_with_long_tag", "write_long_tag", "reset_configuration_change_flag",
                         "read_additional_device_status"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // The first run creates the object and sets the reference counts for transactions, codes and
    // reply items.
    const auto command = Compute(m, name);
    const auto transactions = command->Transactions()->Count();
    const auto codes = command->ResponseCodes()->Count();
    const auto replyItems = command->Transactions()->Item(1)->Reply()->Count();
    // Passing the object in makes Compute refill it; without it, a new object would be built and
    // duplicates could not show.
    DDCommandPtr same = command;
    Compute(m, name, same);
    Compute(m, name, same);
    EXPECT_EQ(same->Transactions()->Count(), transactions);
    EXPECT_EQ(same->ResponseCodes()->Count(), codes);
    EXPECT_EQ(same->Transactions()->Item(1)->Reply()->Count(), replyItems);
    // Position t must hold number t - 1, so a duplicate that replaced another transaction is found
    // even when the count is right.
    for (std::int32_t t = 1; t <= transactions; ++t) EXPECT_EQ(same->Transactions()->Item(t)->Number(), t - 1);
  }
  EXPECT_TRUE(m.gui->errors.empty());
}

}  // namespace
}  // namespace qv
