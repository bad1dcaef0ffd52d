// Device variables whose texts are copied from code tables through the kernel at every evaluation:
// signaling, modes, device flags, profile, status bytes, clock, country, SI control, loop flags and
// transfer function.

#include "devicemodel/variables/tests/CodeTableTestSupport.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDOutputClass.h"
#include "platform/fieldtypes/DDOutputClassList.h"
#include "platform/fieldtypes/DDStatusClassFlags.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

enum class Handles { Kept, Read, Write };

struct CopiedCase {
  const char* name;
  const char* table;
  std::int32_t typeCode;
  std::int32_t size;
  std::int32_t largest;
  std::vector<std::int32_t> keys;  // in the order of adding
  std::vector<std::int32_t> classes;
  Handles handling;
};

std::vector<CopiedCase> Cases() {
  return {
      {"physical_signaling_code", "physical_signaling_codes", 4, 1, 6, {0, 1, 2, 3, 4, 6}, {8}, Handles::Read},
      {"operatingMode", "operating_mode_code", 4, 1, 0, {0}, {8, 10}, Handles::Read},
      {"loop_current_mode", "loop_current_mode_codes", 4, 1, 1, {0, 1}, {4}, Handles::Kept},
      {"device_flags", "flag_assignment", 5, 1, 128, {1, 2, 4, 8, 64, 128}, {8}, Handles::Read},
      {"device_profile", "device_profile_codes", 4, 1, 144, {1, 2, 3, 4, 129, 130, 131, 132, 140, 141, 142, 144},
       {8}, Handles::Read},
      {"extended_fld_device_status", "extended_device_status_codes", 5, 1, 4, {4, 2, 1}, {7, 9, 10}, Handles::Read},
      {"standardized_status_0", "standardized_status_0_codes", 5, 1, 64, {64, 32, 16, 8, 4, 2, 1}, {7, 9, 10},
       Handles::Read},
      {"standardized_status_1", "standardized_status_1_codes", 5, 1, 1, {1}, {7, 9, 10}, Handles::Read},
      {"standardized_status_2", "standardized_status_2_codes", 5, 1, 2, {1, 2}, {7, 9, 10}, Handles::Read},
      {"standardized_status_3", "standardized_status_3_codes", 5, 1, 8, {1, 4, 8}, {7, 9, 10}, Handles::Read},
      {"analog_channel_saturated1", "analog_channel_saturated_codes", 5, 1, 8, {1, 2, 4, 8}, {8, 9, 10},
       Handles::Read},
      {"analog_channel_fixed1", "analog_channel_fixed_codes", 5, 1, 8, {1, 2, 4, 8}, {8, 9, 10}, Handles::Read},
      {"time_set", "time_set_codes", 4, 1, 1, {0, 1}, {8, 11}, Handles::Write},
      {"real_time_clock_flag", "real_time_clock_flag_codes", 5, 1, 2, {1, 2}, {8, 9}, Handles::Read},
      {"country_code", "country_code_codes", 4, 2, 21843, {21843, 19024, 17477, 18002, 17747, 21077, 17230}, {8},
       Handles::Kept},
      {"si_control", "si_control_codes", 4, 1, 1, {0, 1}, {8}, Handles::Kept},
      {"loop_flags", "analog_channel_flags", 5, 1, 1, {1}, {4}, Handles::Read},
      {"transfer_function", "transfer_function_code", 4, 1, 1, {0, 1}, {2}, Handles::Read},
  };
}

// The descriptions and helps of a variable's entries (bits), in order.
std::vector<std::pair<std::string, std::string>> Texts(const DDVariablePtr& variable) {
  std::vector<std::pair<std::string, std::string>> texts;
  if (variable->TypeInfo()->TypeCode() == 5) {
    for (const auto& bit : *variable->TypeInfo()->BitEnumValues()) texts.emplace_back(bit->Description(), bit->Help());
  } else {
    for (const auto& entry : *variable->TypeInfo()->EnumValues()) texts.emplace_back(entry->Description(), entry->Help());
  }
  return texts;
}

std::vector<std::int32_t> Keys(const DDVariablePtr& variable) {
  return variable->TypeInfo()->TypeCode() == 5 ? BitMasks(variable) : EnumKeys(variable);
}

class CopiedVariableTest : public ::testing::TestWithParam<CopiedCase> {};

TEST_P(CopiedVariableTest, AttributesAndTextsOfTheCodeTableReadOncePerEntry) {
  const auto& c = GetParam();
  CodeTableKernel kernel;
  kernel.Hold(c.table);
  auto variable = NewVariable(c.name);
  for (std::int32_t code = 0; code < 13; ++code) variable->ClassFlags()->SetItem(code, true);
  variable->SetHandling(0, c.handling == Handles::Kept);
  variable->SetHandling(1, true);
  EXPECT_EQ(RunVarAttrs(c.name, variable, kernel.Kernel()), variable);

  EXPECT_THAT(ClassCodes(variable), ElementsAreArray(c.classes));
  switch (c.handling) {
    case Handles::Kept:
      EXPECT_TRUE(variable->Handling(0));
      EXPECT_TRUE(variable->Handling(1));
      break;
    case Handles::Read:
      EXPECT_FALSE(variable->Handling(0));
      EXPECT_TRUE(variable->Handling(1));
      break;
    case Handles::Write:
      EXPECT_TRUE(variable->Handling(0));
      EXPECT_FALSE(variable->Handling(1));
      break;
  }
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), c.typeCode);
  EXPECT_EQ(type.Size(), c.size);
  EXPECT_EQ(c.typeCode == 5 ? type.MaxBitMask() : type.MaxEnumValue(), c.largest);
  EXPECT_THAT(Keys(variable), ElementsAreArray(c.keys));
  EXPECT_EQ(c.typeCode == 5 ? type.EnumValues()->Count() : type.BitEnumValues()->Count(), 0);

  // Every read is of the code table, one per entry.
  EXPECT_EQ(kernel.Reads(c.table), static_cast<int>(c.keys.size()));
  EXPECT_EQ(kernel.Definitions().size(), c.keys.size());
  for (const auto& definition : kernel.Definitions()) EXPECT_EQ(definition->Kind(), 0);

  const auto table = Computed(c.table);
  const auto texts = Texts(variable);
  for (std::size_t i = 0; i < c.keys.size(); ++i) {
    SCOPED_TRACE(c.keys[i]);
    EXPECT_EQ(texts[i].first, table->TypeInfo()->EnumValue(c.keys[i])->Description());
    EXPECT_EQ(texts[i].second, "");
  }
}

TEST_P(CopiedVariableTest, RecomputeGivesTheSameEntriesAndFollowsTheTable) {
  const auto& c = GetParam();
  CodeTableKernel kernel;
  kernel.Hold(c.table);
  auto variable = NewVariable(c.name);
  RunVarAttrs(c.name, variable, kernel.Kernel());
  const auto first = Texts(variable);
  // The table's text of the first key changes; the next evaluation shows it.
  const auto stored = kernel.Kernel()->ReadVariable(DDDefinition::Create(c.table, 0));
  stored->TypeInfo()->EnumValue(c.keys.front())->SetDescription("changed");
  RunVarAttrs(c.name, variable, kernel.Kernel());
  EXPECT_THAT(Keys(variable), ElementsAreArray(c.keys));
  const auto second = Texts(variable);
  ASSERT_EQ(second.size(), first.size());
  EXPECT_EQ(second.front().first, "changed");
  for (std::size_t i = 1; i < first.size(); ++i) EXPECT_EQ(second[i], first[i]);
}

TEST_P(CopiedVariableTest, MissingCodeTableEndsTheEvaluationWithoutEntries) {
  const auto& c = GetParam();
  CodeTableKernel kernel;  // holds no table
  auto variable = NewVariable(c.name);
  EXPECT_THROW(RunVarAttrs(c.name, variable, kernel.Kernel()), ComError);
  EXPECT_THAT(ClassCodes(variable), ElementsAreArray(c.classes));
  EXPECT_EQ(variable->TypeInfo()->TypeCode(), c.typeCode);
  EXPECT_TRUE(Keys(variable).empty());
  EXPECT_EQ(kernel.Reads(c.table), 1);
}

INSTANTIATE_TEST_SUITE_P(Variables, CopiedVariableTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CopiedCase>& info) { return std::string(info.param.name); });

TEST(CopiedVariableFailureTest, ValueMissingFromTheTableKeepsTheEntriesBefore) {
  // A code table holding only value 0 of the loop current modes.
  auto table = NewVariable("loop_current_mode_codes");
  auto entry = std::make_shared<DDEnumValue>();
  entry->SetValue(0);
  entry->SetDescription("Disabled");
  table->MutableTypeInfo()->AddEnumValue(0, entry);
  auto kernel = std::make_shared<::testing::NiceMock<MockDDKernel>>();
  ON_CALL(*kernel, ReadVariable).WillByDefault(::testing::Return(table));
  auto variable = NewVariable("loop_current_mode");
  EXPECT_THROW(RunVarAttrs("loop_current_mode", variable, kernel), ComError);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(0));
  EXPECT_EQ(variable->TypeInfo()->EnumValue(0)->Description(), "Disabled");
}

struct BitClasses {
  const char* name;
  const char* table;
  std::int32_t mask;
  std::vector<std::int32_t> statusClasses;
  int outputKind;  // -1: no output class
  bool item0 = false;
  bool item1 = false;
};

TEST(CopiedStatusClassesTest, EveryBitHasItsOwnStatusClassesAndOutputClasses) {
  const BitClasses bits[] = {
      {"extended_fld_device_status", "extended_device_status_codes", 4, {0, 15}, -1},
      {"extended_fld_device_status", "extended_device_status_codes", 2, {1, 15}, -1},
      {"extended_fld_device_status", "extended_device_status_codes", 1, {0, 15}, -1},
      {"standardized_status_0", "standardized_status_0_codes", 64, {0, 15}, -1},
      {"standardized_status_0", "standardized_status_0_codes", 32, {5, 15}, -1},
      {"standardized_status_0", "standardized_status_0_codes", 16, {0, 15}, -1},
      {"standardized_status_0", "standardized_status_0_codes", 8, {0, 1, 15}, -1},
      {"standardized_status_0", "standardized_status_0_codes", 4, {0, 15}, -1},
      {"standardized_status_0", "standardized_status_0_codes", 2, {0, 15}, -1},
      {"standardized_status_0", "standardized_status_0_codes", 1, {3, 15}, -1},
      {"standardized_status_1", "standardized_status_1_codes", 1, {5}, -1},
      {"standardized_status_2", "standardized_status_2_codes", 1, {2}, -1},
      {"standardized_status_2", "standardized_status_2_codes", 2, {5}, -1},
      {"standardized_status_3", "standardized_status_3_codes", 1, {4}, -1},
      {"standardized_status_3", "standardized_status_3_codes", 4, {5}, -1},
      {"standardized_status_3", "standardized_status_3_codes", 8, {5}, -1},
      {"analog_channel_saturated1", "analog_channel_saturated_codes", 1, {}, 2, false, true},
      {"analog_channel_saturated1", "analog_channel_saturated_codes", 8, {}, 2, false, true},
      {"analog_channel_fixed1", "analog_channel_fixed_codes", 2, {}, 2, true, false},
      {"analog_channel_fixed1", "analog_channel_fixed_codes", 8, {}, 2, true, false},
  };
  std::vector<const DDStatusClassFlags*> seen;
  std::vector<DDVariablePtr> keep;
  for (const auto& b : bits) {
    SCOPED_TRACE(std::string(b.name) + " " + std::to_string(b.mask));
    CodeTableKernel kernel;
    kernel.Hold(b.table);
    const auto variable = Computed(b.name, kernel.Kernel());
    keep.push_back(variable);
    const auto bit = variable->TypeInfo()->BitEnumValue(b.mask);
    EXPECT_EQ(bit->Reference(), nullptr);
    EXPECT_EQ(bit->ClassFlags(), nullptr);
    const auto classes = bit->StatusClasses();
    ASSERT_NE(classes, nullptr);
    EXPECT_EQ(std::find(seen.begin(), seen.end(), classes.get()), seen.end());
    seen.push_back(classes.get());
    EXPECT_THAT(StatusCodes(*classes), ElementsAreArray(b.statusClasses));
    const auto outputs = std::as_const(*classes).OutputClasses();
    ASSERT_NE(outputs, nullptr);
    if (b.outputKind < 0) {
      EXPECT_EQ(outputs->Count(), 0);
    } else {
      ASSERT_EQ(outputs->Count(), 1);
      EXPECT_EQ(outputs->Item(1)->Kind(), b.outputKind);
      EXPECT_EQ(outputs->Item(1)->Item(0), b.item0);
      EXPECT_EQ(outputs->Item(1)->Item(1), b.item1);
    }
  }
}

TEST(CopiedStatusClassesTest, PlainCopiedBitsHaveNoStatusClasses) {
  const std::pair<const char*, const char*> variables[] = {
      {"device_flags", "flag_assignment"},
      {"real_time_clock_flag", "real_time_clock_flag_codes"},
      {"loop_flags", "analog_channel_flags"},
  };
  for (const auto& [name, table] : variables) {
    SCOPED_TRACE(name);
    CodeTableKernel kernel;
    kernel.Hold(table);
    const auto variable = Computed(name, kernel.Kernel());
    for (const auto& bit : *variable->TypeInfo()->BitEnumValues()) {
      EXPECT_EQ(bit->StatusClasses(), nullptr);
      EXPECT_EQ(bit->Reference(), nullptr);
      EXPECT_EQ(bit->ClassFlags(), nullptr);
    }
  }
}

TEST(CopiedVariableTextTest, LabelsHelpsAndTellingDescriptions) {
  struct Case {
    const char* name;
    const char* table;
    const char* label;
    const char* help;  // nullptr: checked by its start below
  };
  const Case cases[] = {
      {"operatingMode", "operating_mode_code", "Operate mode 1|fr|Mode fonct 1|de|Betriebsart 1|kt|sousa mo-do1",
       nullptr},
      {"loop_current_mode", "loop_current_mode_codes", "Loop current mode",
       "Loop Current Mode- Indicates whether the loop current is active or fixed (i.e., the device is in "
       "multi-drop)"},
      {"device_profile", "device_profile_codes", "Device Profile", ""},
      {"standardized_status_0", "standardized_status_0_codes", "Device Diagnostic Status 0", ""},
      {"standardized_status_2", "standardized_status_2_codes", "I/O and Subdevice Status", ""},
      {"standardized_status_3", "standardized_status_3_codes", "WirelessHART Status", ""},
      {"extended_fld_device_status", "extended_device_status_codes", "Ext dev status",
       "Extended Field Device Status- This provides additional Device Status information"},
      {"analog_channel_fixed1", "analog_channel_fixed_codes",
       "AO fixed|fr|Sortie ana const|de|An.ausg.Festwert|kt|.b.AO.e.ha koteisareteimasu", nullptr},
      {"time_set", "time_set_codes", "Time Set Option", ""},
      {"real_time_clock_flag", "real_time_clock_flag_codes", "Real Time Clock Flags", ""},
      {"country_code", "country_code_codes", "Country", "Country of intended device installation"},
      {"si_control", "si_control_codes", "SI Unit Control", "Indicates if device should only display SI unit codes"},
      {"loop_flags", "analog_channel_flags", "Channel flags",
       "Analog Channel Flags- Defines the characteristics of the Analog Channel."},
      {"transfer_function", "transfer_function_code", "Xfer fnctn|fr|Fonct tr|de|Uebertr.funkt.|kt|dennsou taipu",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CodeTableKernel kernel;
    kernel.Hold(c.table);
    const auto variable = Computed(c.name, kernel.Kernel());
    EXPECT_EQ(variable->Label(), c.label);
    if (c.help) {
      EXPECT_EQ(variable->Help(), c.help);
    }
  }
  CodeTableKernel kernel;
  kernel.Hold("flag_assignment");
  kernel.Hold("analog_channel_flags");
  kernel.Hold("transfer_function_code");
  const auto flags = Computed("device_flags", kernel.Kernel());
  EXPECT_EQ(flags->Label(), "Dev flags|fr|Fanions instrument|de|Gerätekennzeichen|kt|debaisu sirusi");
  EXPECT_EQ(flags->Help().find("|kt|"), std::string::npos);
  EXPECT_NE(flags->Help().find("|de|Gerätekennzeichen- beschreibt"), std::string::npos);
  EXPECT_EQ(flags->TypeInfo()->BitEnumValue(1)->Description(),
            "Multisnsr dev|fr|App multicapteur|de|Mehrsensorengerät|kt|marutisennsa- debaisu");
  EXPECT_EQ(Computed("loop_flags", kernel.Kernel())->TypeInfo()->BitEnumValue(1)->Description(),
            "Analog Output Channel");
  const auto transfer = Computed("transfer_function", kernel.Kernel());
  EXPECT_EQ(transfer->TypeInfo()->EnumValue(0)->Description(), "Linear|fr|Linéaire|de|Linear|kt|rinia");
  EXPECT_EQ(transfer->TypeInfo()->EnumValue(1)->Description(),
            "Sq root|fr|Racine carrée|de|Radiziert|kt|sukuwhea ru-to");
  EXPECT_EQ(transfer->TypeInfo()->FindEnumValue(2), nullptr);
}

TEST(WriteProtectTest, OwnTextsReadOnlyAndNoKernelRead) {
  auto variable = NewVariable("write_protect");
  variable->ClassFlags()->SetItem(12, true);
  auto kernel = std::make_shared<::testing::StrictMock<MockDDKernel>>();
  RunVarAttrs("write_protect", variable, kernel);
  EXPECT_EQ(variable->Label(), "Security Switch");
  EXPECT_EQ(variable->Help().rfind("Write Protect Mode- Indicates whether variables can be written", 0), 0u);
  EXPECT_NE(variable->Help().find("|fr|Mode de protection en écriture- "), std::string::npos);
  EXPECT_NE(variable->Help().find("|kt|kakikomikinnsi mo-do - "), std::string::npos);
  EXPECT_THAT(ClassCodes(variable), ElementsAre(8));
  EXPECT_FALSE(variable->Handling(0));
  EXPECT_TRUE(variable->Handling(1));
  EXPECT_EQ(variable->TypeInfo()->TypeCode(), 4);
  EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 1);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(0, 1));
  EXPECT_EQ(variable->TypeInfo()->EnumValue(0)->Description(), "Off|fr|Arrêt|de|Aus|kt|.b.Off.e.");
  EXPECT_EQ(variable->TypeInfo()->EnumValue(1)->Description(), "On|fr|Marche|de|Ein|kt|.b.On.e.");
}

}  // namespace
}  // namespace qv::testing
