// The static code tables of the universal and common-practice commands and the identity
// enumerations: keys in order, largest value, class flags, what they leave alone, recompute.

#include <set>

#include "devicemodel/framework/DeviceIdentity.h"
#include "devicemodel/variables/tests/CodeTableTestSupport.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct StaticTable {
  const char* name;
  std::int32_t size;
  std::int32_t largest;
  std::vector<std::int32_t> keys;
  std::vector<std::int32_t> classes = {12};
};

std::vector<StaticTable> Tables() {
  return {
      {"physical_signaling_codes", 1, 6, {0, 1, 2, 3, 4, 6}},
      {"flag_assignment", 1, 128, {1, 2, 4, 8, 64, 128}},
      {"operating_mode_code", 1, 253, {0, 250, 251, 252, 253}},
      {"analog_output_numbers_code", 1, 4, {0, 1, 2, 3, 4}},
      {"loop_current_mode_codes", 1, 1, {0, 1}},
      {"extended_device_status_codes", 1, 4, {1, 2, 4}},
      {"lock_device_codes", 1, 3, {0, 1, 2, 3}},
      {"write_device_variable_codes", 1, 1, {0, 1}},
      {"device_variable_family_codes", 1, 250, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 250}},
      {"device_variable_classification_codes", 1, 96,
       {0,  64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79,
        80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96}},
      {"trim_point_codes", 1, 3, {0, 1, 2, 3}},
      {"capture_mode_codes", 1, 2, {0, 1, 2}},
      {"physical_layer_type_codes", 1, 1, {0, 1}},
      {"lock_device_status_codes", 1, 16, {1, 2, 4, 8, 16}},
      {"analog_channel_flags", 1, 1, {0, 1}},
      {"analog_channel_saturated_codes", 1, 8, {1, 2, 4, 8}},
      {"analog_channel_fixed_codes", 1, 8, {1, 2, 4, 8}},
      {"standardized_status_0_codes", 1, 64, {1, 2, 4, 8, 16, 32, 64}},
      {"standardized_status_1_codes", 1, 1, {1}},
      {"standardized_status_2_codes", 1, 2, {1, 2}},
      {"standardized_status_3_codes", 1, 8, {1, 4, 8}},
      {"device_variable_code_codes", 1, 249, {243, 244, 245, 246, 247, 248, 249}},
      {"time_set_codes", 1, 1, {0, 1}},
      {"real_time_clock_flag_codes", 1, 2, {1, 2}},
      {"si_control_codes", 1, 1, {0, 1}},
      {"device_profile_codes", 1, 144, {1, 2, 3, 4, 129, 130, 131, 132, 140, 141, 142, 144}},
      {"process_data_status", 1, 3, {0, 1, 2, 3}},
      {"limit_status", 1, 3, {0, 1, 2, 3}},
      {"device_family_status", 1, 8, {8}},
      {"country_code_codes", 2, 21843, {21843, 19024, 17477, 18002, 17747, 21077, 17230}},
      {"master_mode_code", 1, 1, {0, 1}},
      {"manufacturer_id", 2, 249, {249}, {7}},
      {"private_label_distributor", 2, 249, {249}, {8}},
  };
}

class StaticTableTest : public ::testing::TestWithParam<StaticTable> {};

TEST_P(StaticTableTest, EnumerationWithItsKeysLargestValueAndClassFlag) {
  const auto& table = GetParam();
  auto variable = NewVariable(table.name);
  variable->SetLabel("kept label");
  variable->SetHelp("kept help");
  variable->SetHandling(0, false);
  for (std::int32_t code = 0; code < 13; ++code) variable->ClassFlags()->SetItem(code, true);
  // The static tables read nothing through the kernel.
  auto kernel = std::make_shared<::testing::StrictMock<MockDDKernel>>();
  const auto typeBefore = variable->TypeInfo();
  EXPECT_EQ(FindVarAttrs(table.name)(kernel, nullptr, variable), variable);
  EXPECT_EQ(variable->TypeInfo(), typeBefore);
  EXPECT_EQ(variable->Label(), "kept label");
  EXPECT_EQ(variable->Help(), "kept help");
  EXPECT_FALSE(variable->Handling(0));
  EXPECT_TRUE(variable->Handling(1));
  EXPECT_THAT(ClassCodes(variable), ElementsAreArray(table.classes));
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), 4);
  EXPECT_EQ(type.Size(), table.size);
  EXPECT_EQ(type.MaxEnumValue(), table.largest);
  EXPECT_THAT(EnumKeys(variable), ElementsAreArray(table.keys));
  EXPECT_EQ(type.BitEnumValues()->Count(), 0);
}

TEST_P(StaticTableTest, ValuesBesideTheKeysHaveNoEntry) {
  const auto& table = GetParam();
  const auto variable = Computed(table.name);
  const std::set<std::int32_t> keys(table.keys.begin(), table.keys.end());
  for (std::int32_t value = -1; value <= 300; ++value) {
    if (!keys.count(value)) {
      EXPECT_EQ(variable->TypeInfo()->FindEnumValue(value), nullptr) << value;
    }
  }
  EXPECT_EQ(variable->TypeInfo()->FindEnumValue(table.largest + 1), nullptr);
}

TEST_P(StaticTableTest, RecomputeOnTheSameObjectGivesTheSameEntries) {
  const auto& table = GetParam();
  auto variable = Computed(table.name);
  std::vector<std::string> texts;
  for (const auto key : table.keys) texts.push_back(variable->TypeInfo()->EnumValue(key)->Description());
  auto stale = std::make_shared<DDEnumValue>();
  stale->SetDescription("stale");
  variable->MutableTypeInfo()->AddEnumValue(-1, stale);
  RunVarAttrs(table.name, variable);
  EXPECT_THAT(EnumKeys(variable), ElementsAreArray(table.keys));
  EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), table.largest);
  for (std::size_t i = 0; i < table.keys.size(); ++i) {
    EXPECT_EQ(variable->TypeInfo()->EnumValue(table.keys[i])->Description(), texts[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, StaticTableTest, ::testing::ValuesIn(Tables()),
                         [](const ::testing::TestParamInfo<StaticTable>& info) { return std::string(info.param.name); });

std::string Description(const char* table, std::int32_t value) {
  return Computed(table)->TypeInfo()->EnumValue(value)->Description();
}
std::string Help(const char* table, std::int32_t value) { return Computed(table)->TypeInfo()->EnumValue(value)->Help(); }

TEST(UniversalCodeTableTextTest, EntriesAreFoundByValueWithTheirTextsAsStored) {
  struct Text {
    const char* table;
    std::int32_t value;
    const char* description;
    const char* help;
  };
  const Text texts[] = {
      {"physical_signaling_codes", 2, "RS-485|fr|RS 485|kt|.b.RS-485.e.", ""},
      {"physical_signaling_codes", 3, "RS-232|fr|RS 232|de|RS-232|kt|.b.RS-232.e.",
       "Standards designation.|fr|Désignation standard.|de|Standard Schnittstelle.|kt|hyouzyunn meisyou"},
      {"physical_signaling_codes", 4, "Wireless", "WirelessHART Device"},
      {"physical_signaling_codes", 6, "Spcl|fr|Spécial|de|Sonder|kt|supesyaru", ""},
      {"flag_assignment", 1, "Multisnsr dev|fr|App multicapteur|de|Mehrsensorengerät|kt|marutisennsa- debaisu",
       "Multi Sensor Field Device|fr|Instrument multicapteur|de|Mehrfachsensor Feldgerät|kt|marutisennsa- "
       "fwi-rudodebaisu"},
      {"flag_assignment", 64, "PSK capable device", ""},
      {"operating_mode_code", 0, "Reserved|fr|réservé|de|reserviert", ""},
      {"operating_mode_code", 253, "Reserved|fr|réservé|de|reserviert", ""},
      {"analog_output_numbers_code", 4, "Quinary", "Quinary Analog Channel"},
      {"device_variable_family_codes", 6, "Valve Actuator", ""},
      {"device_variable_family_codes", 250, "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai", ""},
      {"device_variable_classification_codes", 0, "Device variable not classified|de|Gerätevariable nicht klassifiziert",
       ""},
      {"device_variable_classification_codes", 64, "Temperature|fr|Température|de|Temperatur", ""},
      {"device_variable_classification_codes", 91, "Valve actuator", ""},
      {"lock_device_status_codes", 16, "Locked by gateway", ""},
      {"analog_channel_fixed_codes", 8, "Quinary Analog Channel Fixed", ""},
      {"analog_channel_flags", 1, "Analog Output Channel", ""},
      {"standardized_status_0_codes", 1, "Simulation active",
       "The device is in simulation mode and the level output is not representative of the process."},
      {"standardized_status_1_codes", 1, "Reserved|fr|réservé|de|reserviert", ""},
      {"standardized_status_3_codes", 1, "Capacity Denied",
       "The device was unable to acquire the communication bandwidth required to support the Burst Messaging "
       "specified"},
      {"device_variable_code_codes", 246, "Primary variable", ""},
      {"device_profile_codes", 129, "WirelessHART Process automation device", ""},
      {"device_profile_codes", 144, "WirelessHART enabled handheld/portable maintenance tool", ""},
      {"si_control_codes", 0, "None", "No restrictions"},
      {"process_data_status", 2, "Manual / Fixed", ""},
      {"device_family_status", 8, "More device family status available", ""},
      {"country_code_codes", 21843, "US", "United States of America"},
      {"country_code_codes", 17230, "CN", "People's Republic of China"},
      {"master_mode_code", 0, "Secondary", "Secondary Master"},
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(std::string(text.table) + " " + std::to_string(text.value));
    EXPECT_EQ(Description(text.table, text.value), text.description);
    EXPECT_EQ(Help(text.table, text.value), text.help);
  }
}

TEST(UniversalCodeTableTextTest, CountryCodesAreTheirTwoLettersHighByteFirst) {
  const auto variable = Computed("country_code_codes");
  for (const auto& entry : *variable->TypeInfo()->EnumValues()) {
    const std::string letters{static_cast<char>(entry->Value() >> 8), static_cast<char>(entry->Value() & 0xFF)};
    EXPECT_EQ(entry->Description(), letters);
  }
}

TEST(IdentityEnumerationTest, MakerCodeIsTheSingleEntryOfManufacturerAndDistributor) {
  EXPECT_EQ(device_identity::kMakerCode, 0x00F9);
  for (const char* name : {"manufacturer_id", "private_label_distributor"}) {
    SCOPED_TRACE(name);
    const auto variable = Computed(name);
    ASSERT_EQ(variable->TypeInfo()->EnumValues()->Count(), 1);
    const auto entry = variable->TypeInfo()->EnumValue(249);
    EXPECT_EQ(entry->Description(), "Thornvale|kt|fa-nubeeruki");
    EXPECT_EQ(entry->Help(), "");
    EXPECT_EQ(variable->TypeInfo()->FindEnumValue(0), nullptr);
  }
}

TEST(IdentityEnumerationTest, DeviceTypeWithItsModelAndTexts) {
  auto variable = NewVariable("device_type");
  variable->SetHandling(1, false);
  variable->ClassFlags()->SetItem(8, true);
  RunVarAttrs("device_type", variable);
  EXPECT_EQ(variable->Label(), "|en|Model");
  EXPECT_EQ(variable->Help(), "Model- The manufacturer base model identifying the type of field device.");
  EXPECT_THAT(ClassCodes(variable), ElementsAre(7));
  EXPECT_TRUE(variable->Handling(0));
  EXPECT_FALSE(variable->Handling(1));
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), 4);
  EXPECT_EQ(type.Size(), 2);
  EXPECT_EQ(type.MaxEnumValue(), 0x5B7E);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(23422));
  EXPECT_EQ(type.EnumValue(23422)->Description(), "|en|Q480P");
  EXPECT_EQ(type.EnumValue(23422)->Help(), "");
  EXPECT_EQ(type.FindEnumValue(23423), nullptr);
}

}  // namespace
}  // namespace qv::testing
