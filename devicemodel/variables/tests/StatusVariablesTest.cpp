// The device-specific status bytes, the status log and the event notification masks and latched
// values of the status bytes.

#include "devicemodel/variables/tests/CodeTableTestSupport.h"

#include <utility>

#include "platform/fieldtypes/DDOutputClass.h"
#include "platform/fieldtypes/DDOutputClassList.h"
#include "platform/fieldtypes/DDStatusClassFlags.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Checks the status variables in two passes: the attributes and keys of the whole variable, then
// the details of selected bits. Cases lists the expectation for each variable, and Evaluate runs
// its procedure on an object with all flags set, so that flags which should be cleared are
// noticed. A variable either gets its texts from its own builder, with no kernel read, or copies
// them from a code table, with one read per entry. The StatusBitTest tests then look at status and
// output classes, at how the current and logged bytes relate, and at a table with a missing entry.
enum class Access { Read, Write, ReadWrite };

// The expected outcome for one variable. The type code decides how the last two fields are read:
// with 5 they are bit masks, with 4 they are enumeration values.
struct StatusCase {
  const char* name;
  const char* label;
  const char* codeTable;  // nullptr: texts of the builder
  std::vector<std::int32_t> classes;
  Access access;
  std::int32_t typeCode;
  // Largest bit mask or largest enumeration value, such as 128 for a full status byte or 4 for the
  // keys {1, 2, 4}.
  std::int32_t largest;
  std::vector<std::int32_t> keys;
};

// Keys are listed in ascending order and may have gaps, as in {1, 4, 8} for standardized_status_3.
// dev_operating_mode_latched_value is the one row with type code 4, and its single key is 0.
std::vector<StatusCase> Cases() {
  const std::vector<std::int32_t> byte = {1, 2, 4, 8, 16, 32, 64, 128};
  return {
      {"device_specific_status_0", "|en|Memory Status", nullptr, {8, 9, 10}, Access::Read, 5, 128, byte},
      {"device_specific_status_1", "|en|A/D ASIC Status", nullptr, {8, 9, 10}, Access::Read, 5, 128, byte},
      {"device_specific_status_2", "|en|Operation Status", nullptr, {8, 9, 10}, Access::Read, 5, 128, byte},
      {"device_specific_status_3", "|en|Status Summary", nullptr, {8, 9, 10}, Access::Read, 5, 128, byte},
      {"device_specific_status_4", "|en|Sensor Status", nullptr, {8, 9, 10}, Access::Read, 5, 128, byte},
      {"device_specific_status_5", "Status group 5|fr|Groupe états 5|de|Zustandsgruppe 5|kt|sute-tasu guru-pu5",
       nullptr, {8, 9, 10}, Access::Read, 5, 128, byte},
      {"logged_status_0", "|en|Memory Status", nullptr, {8, 9, 10}, Access::Read, 5, 128, byte},
      {"logged_status_1", "|en|A/D ASIC Status", nullptr, {8, 9, 10}, Access::Read, 5, 128, byte},
      {"logged_status_2", "|en|Operation Status", nullptr, {8, 9, 10}, Access::Read, 5, 128, byte},
      {"logged_status_3", "|en|Status Summary", nullptr, {8, 9, 10}, Access::Read, 5, 128, byte},
      {"logged_status_4", "|en|Sensor Status", nullptr, {8, 9, 10}, Access::Read, 5, 128, byte},
      {"device_status_mask", "Device Status Mask", nullptr, {8}, Access::ReadWrite, 5, 128, byte},
      {"device_status_latched_value", "Latched Device Status", nullptr, {8, 10}, Access::Write, 5, 128, byte},
      {"extended_fld_device_status_mask", "Ext dev status Mask", "extended_device_status_codes", {8},
       Access::ReadWrite, 5, 4, {1, 2, 4}},
      {"extended_fld_device_status_latched_value", "Latched Ext dev status", "extended_device_status_codes", {8, 10},
       Access::Write, 5, 4, {1, 2, 4}},
      {"dev_operating_mode_mask", "Operate mode Mask", nullptr, {8}, Access::ReadWrite, 5, 1, {1}},
      {"dev_operating_mode_latched_value", "Latched Operate Mode", "operating_mode_code", {8, 10}, Access::Write, 4,
       0, {0}},
      {"standardized_status_0_mask", "Device Diagnostic Status 0 Mask", "standardized_status_0_codes", {8},
       Access::ReadWrite, 5, 64, {1, 2, 4, 8, 16, 32, 64}},
      {"standardized_status_0_latched_value", "Latched Device Diagnostic Status 0", "standardized_status_0_codes",
       {8, 10}, Access::Write, 5, 64, {1, 2, 4, 8, 16, 32, 64}},
      {"standardized_status_1_mask", "Device Diagnostic Status 1 Mask", "standardized_status_1_codes", {8},
       Access::ReadWrite, 5, 1, {1}},
      {"standardized_status_1_latched_value", "Latched Device Diagnostic Status 1", "standardized_status_1_codes",
       {8, 10}, Access::Write, 5, 1, {1}},
      {"standardized_status_2_mask", "Device Diagnostic Status 2 Mask", "standardized_status_2_codes", {8},
       Access::ReadWrite, 5, 2, {1, 2}},
      {"standardized_status_2_latched_value", "Latched Device Diagnostic Status 2", "standardized_status_2_codes",
       {8, 10}, Access::Write, 5, 2, {1, 2}},
      {"standardized_status_3_mask", "Device Diagnostic Status 3 Mask", "standardized_status_3_codes", {8},
       Access::ReadWrite, 5, 8, {1, 4, 8}},
      {"standardized_status_3_latched_value", "Latched Device Diagnostic Status 3", "standardized_status_3_codes",
       {8, 10}, Access::Write, 5, 8, {1, 4, 8}},
      {"analog_channel_saturated1_mask", "AO saturated Mask", "analog_channel_saturated_codes", {8},
       Access::ReadWrite, 5, 8, {1, 2, 4, 8}},
      {"analog_channel_saturated1_latched_value", "Latched AO saturated", "analog_channel_saturated_codes", {8, 10},
       Access::Write, 5, 8, {1, 2, 4, 8}},
      {"analog_channel_fixed1_mask", "AO fixed Mask", "analog_channel_fixed_codes", {8}, Access::ReadWrite, 5, 8,
       {1, 2, 4, 8}},
      {"analog_channel_fixed1_latched_value", "Latched AO fixed", "analog_channel_fixed_codes", {8, 10},
       Access::Write, 5, 8, {1, 2, 4, 8}},
  };
}

std::vector<std::int32_t> Keys(const DDVariablePtr& variable) {
  // Bits and enumeration values are kept in separate lists, so the type code selects which one to
  // read.
  return variable->TypeInfo()->TypeCode() == 5 ? BitMasks(variable) : EnumKeys(variable);
}

// Evaluates a status variable on an object whose class flags and handling are all set, with a
// kernel that serves the code table the variable copies from.
struct Evaluated {
  // Kept together with the variable so that a test can look at the reads after the run.
  CodeTableKernel kernel;
  DDVariablePtr variable;
};

std::unique_ptr<Evaluated> Evaluate(const StatusCase& c) {
  auto e = std::make_unique<Evaluated>();
  // Without a code table the kernel holds nothing, so the builder has to supply all texts by
  // itself.
  if (c.codeTable) e->kernel.Hold(c.codeTable);
  e->variable = NewVariable(c.name);
  for (std::int32_t code = 0; code < 13; ++code) e->variable->ClassFlags()->SetItem(code, true);
  e->variable->SetHandling(0, true);
  e->variable->SetHandling(1, true);
  // For variables that copy from a code table the help must end up empty, which this leftover text
  // makes visible.
  e->variable->SetHelp("old help");
  EXPECT_EQ(RunVarAttrs(c.name, e->variable, e->kernel.Kernel()), e->variable);
  return e;
}

class StatusVariableTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusVariableTest, AttributesEntriesAndCodeTableReads) {
  const auto& c = GetParam();
  const auto e = Evaluate(c);
  const auto& variable = e->variable;
  EXPECT_EQ(variable->Label(), c.label);
  EXPECT_THAT(ClassCodes(variable), ElementsAreArray(c.classes));
  // Handling 0 is write and handling 1 is read. Read gives false and true, Write gives true and
  // false, and ReadWrite gives true for both.
  EXPECT_EQ(variable->Handling(0), c.access != Access::Read);
  EXPECT_EQ(variable->Handling(1), c.access != Access::Write);
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), c.typeCode);
  EXPECT_EQ(type.Size(), 1);
  EXPECT_EQ(c.typeCode == 5 ? type.MaxBitMask() : type.MaxEnumValue(), c.largest);
  EXPECT_THAT(Keys(variable), ElementsAreArray(c.keys));
  if (!c.codeTable) {
    // Not a single definition may be requested when the texts come from the builder.
    EXPECT_TRUE(e->kernel.Definitions().empty());
    return;
  }
  // One read of the code table per entry; texts as the table holds them, helps empty.
  EXPECT_EQ(e->kernel.Reads(c.codeTable), static_cast<int>(c.keys.size()));
  EXPECT_EQ(variable->Help(), "");
  // A separately computed table serves as the reference, so the comparison leaves the read count
  // of the tested kernel alone.
  const auto table = Computed(c.codeTable);
  const auto texts = EntryTexts(variable);
  for (std::size_t i = 0; i < c.keys.size(); ++i) {
    // The code table is an enumeration whose values are the masks: the text of bit 4 is the
    // description of table entry 4. Indexing by i works because the texts come in the same
    // ascending order as the keys.
    EXPECT_EQ(texts[i].first, table->TypeInfo()->EnumValue(c.keys[i])->Description());
    EXPECT_EQ(texts[i].second, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Variables, StatusVariableTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// The expectation for one bit of one variable. The list in the test is a selection, not a full
// account of the bits.
struct BitCase {
  const char* name;
  std::int32_t mask;
  const char* description;   // nullptr: not checked here
  std::vector<std::int32_t> statusClasses;  // empty with noStatusObject: null status classes
  // Each tuple holds the kind of an output class, then its items 0 and 1, in list order.
  std::vector<std::tuple<int, bool, bool>> outputs;
  // Tells a bit with no status object at all from one whose object exists but has no classes set.
  bool noStatusObject = false;
};

TEST(StatusBitTest, DescriptionsStatusClassesAndOutputClasses) {
  // The analog channel bits show how a mask and its latched value differ: both use output kind 2,
  // but the mask rows expect false and true for the two items, the latched rows true and false.
  const BitCase cases[] = {
      {"device_specific_status_0", 0x01, "Invalid Configuration", {0, 7, 10, 12}, {{3, false, true}}},
      {"device_specific_status_0", 0x80, "|en|NV Failure", {0, 7, 10, 11}, {{3, false, true}}},
      {"logged_status_0", 0x80, "|en|NV Failure", {0, 7, 10, 11}, {{3, false, true}}},
      {"device_specific_status_1", 0x20, "|en|Reserved", {0, 7, 8, 12}, {{3, false, true}}},
      {"device_specific_status_2", 0x02, "|en|Sensor Drift Alert Active", {3, 7, 9}, {}},
      {"logged_status_2", 0x02, "|en|Sensor Drift Alert", {3, 7, 9}, {}},
      {"device_specific_status_2", 0x08, "|en|Excessive Correction Sensor 1", {4, 6, 9, 12}, {}},
      {"device_specific_status_2", 0x10, "|en|Calibration Error", {0, 7, 8, 12}, {}},
      {"device_specific_status_3", 0x01, "|en|Electronics Summary", {0, 7, 10, 11, 15}, {{3, false, true}}},
      {"device_specific_status_3", 0x04, "|en|Operation Summary", {4, 7, 9, 11, 15}, {}},
      {"device_specific_status_3", 0x10, "|en|Housing Summary", {0, 7, 10, 11, 15}, {{3, false, true}}},
      {"device_specific_status_3", 0x40, "|en|Reserved", {4, 7, 9, 11}, {}},
      {"logged_status_3", 0x01, "|en|Electronics Summary", {0, 7, 10, 11}, {{3, false, true}}},
      {"logged_status_3", 0x04, "|en|Operation Summary", {4, 7, 9, 11}, {}},
      {"logged_status_3", 0x08, "|en|Sensor Summary", {0, 7, 10, 11}, {}},
      {"device_specific_status_4", 0x01, "|en|Sensor 1 Open", {0, 7, 9, 12}, {{1, false, true}}},
      {"device_specific_status_4", 0x20, "|en|Sensor 2 Out of Operating Range", {2, 7, 9}, {}},
      {"logged_status_4", 0x40, "|en|Terminal Temperature Failure", {0, 7, 10, 12}, {{3, false, true}}},
      {"device_specific_status_5", 0x80,
       "Fld dev stat5-8|fr|Etat instr 5-8|de|Feldg. Stat.5-8|kt|fwi-rudodebaisu sute-tasu5-8", {5}, {}},
      {"device_status_mask", 0x04, "PV Analog Channel Saturated", {}, {{2, false, true}}},
      {"device_status_latched_value", 0x08, "PV Analog Channel Fixed", {}, {{2, true, false}}},
      {"device_status_latched_value", 0x10, nullptr, {13}, {}},
      {"device_status_mask", 0x01, nullptr, {}, {{0, false, true}}},
      {"dev_operating_mode_mask", 0x01, "Not Defined", {}, {}, true},
      {"extended_fld_device_status_mask", 0x02, "Device variable alert", {1}, {}},
      {"extended_fld_device_status_latched_value", 0x04, "Critical Power Failure", {0}, {}},
      {"standardized_status_0_mask", 0x08, nullptr, {0, 1}, {}},
      {"standardized_status_0_latched_value", 0x01, nullptr, {3}, {}},
      {"standardized_status_0_mask", 0x20, nullptr, {5}, {}},
      {"standardized_status_1_latched_value", 0x01, nullptr, {5}, {}},
      {"standardized_status_2_mask", 0x01, "Subdevice list changed", {2}, {}},
      {"standardized_status_2_mask", 0x02, "Duplicate master detected", {5}, {}},
      {"standardized_status_3_latched_value", 0x01, "Capacity Denied", {4}, {}},
      {"standardized_status_3_latched_value", 0x08, "Block transfer pending", {5}, {}},
      {"analog_channel_saturated1_mask", 0x01, "Secondary Analog Channel Saturated", {}, {{2, false, true}}},
      {"analog_channel_fixed1_latched_value", 0x08, "Quinary Analog Channel Fixed", {}, {{2, true, false}}},
  };
  // These tables are held for every case, so a row needs no field of its own for its table.
  // operating_mode_code is left out because no variable in the list copies from it.
  const char* tables[] = {"extended_device_status_codes", "standardized_status_0_codes",
                          "standardized_status_1_codes",  "standardized_status_2_codes",
                          "standardized_status_3_codes",  "analog_channel_saturated_codes",
                          "analog_channel_fixed_codes"};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.mask));
    CodeTableKernel kernel;
    for (const char* table : tables) kernel.Hold(table);
    const auto variable = Computed(c.name, kernel.Kernel());
    const auto bit = variable->TypeInfo()->BitEnumValue(c.mask);
    // Fatal, since the pointer is used right below; a missing bit ends the whole test, and the
    // trace names the case.
    ASSERT_NE(bit, nullptr);
    if (c.description) {
      EXPECT_EQ(bit->Description(), c.description);
    }
    EXPECT_EQ(bit->Reference(), nullptr);
    EXPECT_EQ(bit->ClassFlags(), nullptr);
    // dev_operating_mode_mask is the one listed case without a status object, and there is nothing
    // further to check on it.
    if (c.noStatusObject) {
      EXPECT_EQ(bit->StatusClasses(), nullptr);
      continue;
    }
    ASSERT_NE(bit->StatusClasses(), nullptr);
    EXPECT_THAT(StatusCodes(*bit->StatusClasses()), ElementsAreArray(c.statusClasses));
    // Through as_const the list is read by a const member, so the check asks for no write access
    // to the status object.
    const auto outputs = std::as_const(*bit->StatusClasses()).OutputClasses();
    ASSERT_NE(outputs, nullptr);
    // The count must match before the loop, which takes one item per expected tuple.
    ASSERT_EQ(outputs->Count(), static_cast<std::int32_t>(c.outputs.size()));
    for (std::size_t i = 0; i < c.outputs.size(); ++i) {
      // Item counts from 1 while the expected list counts from 0, hence i + 1.
      const auto output = outputs->Item(static_cast<std::int32_t>(i + 1));
      EXPECT_EQ(output->Kind(), std::get<0>(c.outputs[i]));
      EXPECT_EQ(output->Item(0), std::get<1>(c.outputs[i]));
      EXPECT_EQ(output->Item(1), std::get<2>(c.outputs[i]));
    }
  }
}

// The current byte and its log entry differ only in help and in the named bit differences.
TEST(StatusBitTest, CurrentAndLoggedBytesShareTheirBits) {
  // Stops at 4 because the log entries covered here run from logged_status_0 to logged_status_4,
  // whereas the current bytes go up to 5.
  for (int index = 0; index <= 4; ++index) {
    SCOPED_TRACE(index);
    const auto current = Computed("device_specific_status_" + std::to_string(index));
    const auto logged = Computed("logged_status_" + std::to_string(index));
    EXPECT_EQ(current->Label(), logged->Label());
    EXPECT_NE(current->Help(), logged->Help());
    // The bar separates the language pieces of a text, so a help without one has a single
    // language.
    EXPECT_EQ(logged->Help().find('|'), std::string::npos);
    // Doubling the mask from 1 to 0x80 visits the eight bits of the byte.
    for (std::int32_t mask = 1; mask <= 0x80; mask <<= 1) {
      SCOPED_TRACE(mask);
      const auto a = current->TypeInfo()->BitEnumValue(mask);
      const auto b = logged->TypeInfo()->BitEnumValue(mask);
      // For byte 2, bit 0x02 reads "Sensor Drift Alert Active" now and "Sensor Drift Alert" in the
      // log. For byte 3, the summary bits carry status class 15 only in the current byte, for
      // example {0, 7, 10, 11, 15} against {0, 7, 10, 11} for bit 0x01. A deliberate change to
      // another bit of just one of the two bytes has to be added here.
      const bool differs = (index == 2 && mask == 0x02) || (index == 3 && (mask == 0x01 || mask == 0x04 ||
                                                                          mask == 0x08 || mask == 0x10));
      EXPECT_EQ(a->IsEqual(*b), !differs);
      EXPECT_EQ(a->Help(), b->Help());
      // Even where two bits are equal in content, their status class objects must be distinct, so
      // that changing one variable cannot change the other.
      EXPECT_NE(a->StatusClasses(), b->StatusClasses());
    }
  }
}

// Compares pointers at three levels: the status classes, their list of output classes and the
// first output class in it. Sharing at any of these would let a change to bit 0x01 show up in bit
// 0x02.
TEST(StatusBitTest, EveryBitHasStatusClassesAndOutputClassesOfItsOwn) {
  const auto variable = Computed("device_specific_status_4");
  const auto first = variable->TypeInfo()->BitEnumValue(0x01)->StatusClasses();
  const auto second = variable->TypeInfo()->BitEnumValue(0x02)->StatusClasses();
  EXPECT_NE(first, second);
  EXPECT_NE(std::as_const(*first).OutputClasses(), std::as_const(*second).OutputClasses());
  EXPECT_NE(std::as_const(*first).OutputClasses()->Item(1), std::as_const(*second).OutputClasses()->Item(1));
}

TEST(StatusBitTest, MissingCodeTableEntryKeepsTheBitsBefore) {
  auto table = NewVariable("extended_device_status_codes");
  auto entry = std::make_shared<DDEnumValue>();
  entry->SetValue(1);
  entry->SetDescription("Maintenance required");
  // The table holds entry 1 only, while the mask variable copies 1, 2 and 4. Bit 1 is added, then
  // the lookup of 2 throws.
  table->MutableTypeInfo()->AddEnumValue(1, entry);
  auto kernel = std::make_shared<::testing::NiceMock<MockDDKernel>>();
  // The same table is returned whatever definition is asked for, which is enough because this
  // procedure reads one code table.
  ON_CALL(*kernel, ReadVariable).WillByDefault(::testing::Return(table));
  auto variable = NewVariable("extended_fld_device_status_mask");
  EXPECT_THROW(RunVarAttrs("extended_fld_device_status_mask", variable, kernel), ComError);
  EXPECT_THAT(BitMasks(variable), ElementsAre(1));
}

// The mask variable of the same name stem is a bit enumeration with mask 1, but the latched value
// is a plain enumeration. Its only entry is value 0, which no bit mask could represent, so the bit
// list must stay empty and the largest mask 0.
TEST(StatusBitTest, OperatingModeLatchedValueIsAnEnumerationWithoutMask) {
  CodeTableKernel kernel;
  kernel.Hold("operating_mode_code");
  const auto variable = Computed("dev_operating_mode_latched_value", kernel.Kernel());
  EXPECT_EQ(variable->TypeInfo()->BitEnumValues()->Count(), 0);
  EXPECT_EQ(variable->TypeInfo()->MaxBitMask(), 0);
  EXPECT_EQ(variable->TypeInfo()->EnumValue(0)->Description(), "Reserved|fr|réservé|de|reserviert");
}

}  // namespace
}  // namespace qv::testing
