// The local meter's display selection, decimal places and bar graph.

#include <algorithm>
#include <utility>

#include "devicemodel/framework/VariableRegistry.h"
#include "devicemodel/variables/tests/SensorFloatVariableTestSupport.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Description and help of every enumeration entry, in the order of adding.
std::vector<std::pair<std::string, std::string>> EnumTexts(const DDVariablePtr& variable) {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& entry : *variable->TypeInfo()->EnumValues()) texts.emplace_back(entry->Description(), entry->Help());
  return texts;
}

struct MeterCase {
  std::string name;
  const char* label;
  const char* help;
  std::int32_t largest;
  std::vector<std::int32_t> values;
};

void PrintTo(const MeterCase& c, std::ostream* os) { *os << c.name; }

const MeterCase kMeterCases[] = {
    {"meter_option", "|en|Variables Displayed",
     "Meter Type - Display options for the LCD Meter.\r\nNote - A meter does NOT have to be present to be "
     "configured. PV will display the xmtr variable that is mapped to it.",
     250, {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 250}},
    {"meter_decimal_point", "|en|Decimal Places",
     "Defines numerical precision, or how many digits to display to the right of the decimal point on the LCD "
     "meter.",
     4, {0, 1, 2, 3, 4}},
    {"meter_bar_graph", "|en|Bar Graph", "Meter Bar Graph - Enable/Disable LCD meter Bar Graph Operation.", 1, {0, 1}},
};

class MeterVariablesTest : public ::testing::TestWithParam<MeterCase> {};

TEST_P(MeterVariablesTest, IsAWritableEnumerationOfItsOwnEntriesOnTheHeldType) {
  const auto& c = GetParam();
  const auto table = VariableTable();
  EXPECT_NE(std::find(table.begin(), table.end(), c.name), table.end()) << "the dispatcher reaches it";

  auto variable = UsedVariable(c.name);
  variable->SetHandling(0, false);
  const auto heldType = variable->TypeInfo();
  EXPECT_EQ(RunVarAttrs(c.name, variable, NoReadsKernel()), variable);

  EXPECT_EQ(variable->Label(), c.label);
  EXPECT_EQ(variable->Help(), c.help);
  EXPECT_EQ(ClassCodes(variable), (std::vector<std::int32_t>{3, 11}));
  EXPECT_TRUE(variable->Handling(0)) << "write";
  EXPECT_TRUE(variable->Handling(1)) << "read";
  ASSERT_EQ(variable->TypeInfo(), heldType);
  EXPECT_EQ(heldType->TypeCode(), 4);
  EXPECT_EQ(heldType->Size(), 1);
  EXPECT_EQ(heldType->MaxEnumValue(), c.largest);
  EXPECT_EQ(EnumKeys(variable), c.values);
  EXPECT_EQ(heldType->BitEnumValues()->Count(), 0) << "the stale bit is gone";
  EXPECT_EQ(variable->ConstantUnit(), "");
  for (const auto& [description, help] : EnumTexts(variable)) {
    EXPECT_EQ(description.rfind("|en|", 0), 0u) << description;
    EXPECT_EQ(description.find("|", 4), std::string::npos) << "English only: " << description;
  }

  // Evaluated again, also after the user changed the handling: the same entries, each once.
  variable->SetHandling(0, false);
  EXPECT_EQ(RunVarAttrs(c.name, variable, NoReadsKernel()), variable);
  EXPECT_EQ(EnumKeys(variable), c.values);
  EXPECT_TRUE(variable->Handling(0));

  DDVariablePtr none;
  try {
    RunVarAttrs(c.name, none, NoReadsKernel());
    ADD_FAILURE() << "no error without an object";
  } catch (const ComError& error) {
    EXPECT_EQ(error.VbNumber(), 91);
  }
}

INSTANTIATE_TEST_SUITE_P(Meter, MeterVariablesTest, ::testing::ValuesIn(kMeterCases));

TEST(MeterVariablesTest, MeterOptionLeavesGapsBelowItsHighestValue) {
  const auto variable = Computed("meter_option", NoReadsKernel());
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.EnumValues()->Count(), 21);
  for (const std::int32_t missing : {0, 1, 4, 23, 100, 249, 251}) {
    EXPECT_EQ(type.FindEnumValue(missing), nullptr) << missing;
  }
}

TEST(MeterVariablesTest, MeterOptionTextsAndTheHelpsThatRepeatTheirDescription) {
  const auto variable = Computed("meter_option", NoReadsKernel());
  const auto& type = *variable->TypeInfo();
  const auto texts = [&](std::int32_t value) {
    const auto entry = type.EnumValue(value);
    return std::make_pair(entry->Description(), entry->Help());
  };
  EXPECT_EQ(texts(2), std::make_pair(std::string("|en|Primary Variable"), std::string("PV Engineering Units")));
  EXPECT_EQ(texts(5), std::make_pair(std::string("|en|Alternate PV and Analog Output (mA)"),
                                     std::string("Alternate mA Output / PV Engineering Units")));
  EXPECT_EQ(texts(16), std::make_pair(std::string("|en|Alt Sensor 1, Sensor 2, Differential, mA"),
                                      std::string("Alternate Sensor 1 / Sensor 2 / Differential / Analog Output")));
  EXPECT_EQ(texts(18), std::make_pair(std::string("|en|Alternate All Dynamic Variables"),
                                      std::string("Alternate Between All Display Items")));
  EXPECT_EQ(texts(21).first, "|en|Alt PV, Min Tracking 3, Max Tracking 3");
  EXPECT_EQ(texts(250).first, "|en|Not Used");
  for (const auto& entry : *type.EnumValues()) {
    const bool repeats = entry->Value() >= 19;  // 19 to 22 and 250
    if (repeats) {
      EXPECT_EQ(entry->Help(), entry->Description()) << entry->Value();
    } else {
      EXPECT_EQ(entry->Help().find("|en|"), std::string::npos) << entry->Value();
      EXPECT_FALSE(entry->Help().empty()) << entry->Value();
    }
  }
}

TEST(MeterVariablesTest, DecimalPlacesAndBarGraphTexts) {
  EXPECT_THAT(EnumTexts(Computed("meter_decimal_point", NoReadsKernel())),
              ElementsAre(Pair("|en|Floating",
                               "Decimal point moves automatically, to show the maximum number of digits on the "
                               "display."),
                          Pair("|en|One", "Display 1 digit to the right of the decimal point."),
                          Pair("|en|Two", "Display 2 digit to the right of the decimal point."),
                          Pair("|en|Three", "Display 3 digit to the right of the decimal point."),
                          Pair("|en|Four", "Display 4 digit to the right of the decimal point.")));
  EXPECT_THAT(EnumTexts(Computed("meter_bar_graph", NoReadsKernel())),
              ElementsAre(Pair("|en|Off", ""), Pair("|en|On", "")));
}

}  // namespace
}  // namespace qv::testing
