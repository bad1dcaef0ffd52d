// The mode switches: non-PV alarm suspension, open-sensor hold-off and calibrator mode. Fixed
// enumerations on the type the variable holds, computed without any kernel call.

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "devicemodel/variables/tests/SensorVariableTestSupport.h"
#include "platform/fieldtypes/DDItemList.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::StrictMock;

using Entry = std::tuple<std::int32_t, std::string, std::string>;  // value, description, help

// One row of expectations for a switch. The parameterised tests take their rows from here, and the
// text test at the end walks the same list.
struct ModeCase {
  const char* name;
  const char* label;
  const char* help;
  // Compared with MaxEnumValue, so it is the largest value and not the number of entries: the
  // suspension mode has two entries but 2 here.
  std::int32_t highest;
  std::vector<Entry> entries;  // in the order of adding
};

// GoogleTest finds this by argument-dependent lookup and prints the variable name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// Copies the enumeration into plain tuples in list order, so two lists compare with == and a
// snapshot stays unchanged when the variable is evaluated again. The variable must hold an
// enumeration list, as the pointer is dereferenced unchecked.
std::vector<Entry> Entries(const DDVariablePtr& variable) {
  std::vector<Entry> entries;
  for (const auto& entry : *variable->TypeInfo()->EnumValues()) {
    entries.emplace_back(entry->Value(), entry->Description(), entry->Help());
  }
  return entries;
}

std::vector<ModeCase> ModeCases() {
  return {
      {"suspend_non_pv_alarm_mode",
       "|en|Mode",
       "Whether or not Suspend Non-PV Alarm Mode is enabled for this device",
       2,
       {{0, "|en|Disabled", "Suspend Non-PV Alarm Mode disabled."},
        {2, "|en|Enabled", "Suspend Non-PV Alarm Mode enabled."}}},
      {"open_sensor_holdoff_mode",
       "Open Sensor Hold Off",
       "Open Sensor Hold Off Mode - allows the user to trade off quickness of reacting to open sensors with "
       "possibilities of false detection of open sensors in environments containing excessive electrical "
       "interference.",
       1,
       {{0, "|en|Normal", ""}, {1, "|en|Fast", ""}}},
      {"calibrator_mode",
       "Active Calibrator",
       "Calibrator Mode allows user to suspend sensor current switching when using active calibration sources "
       "(instead of an actual snsr).This is a volatile setting and will be turned off on power-up or after a Master "
       "Reset.",
       1,
       {{0, "|en|Off (Normal)", "Normal operation mode."},
        {1, "On|fr|Marche|de|Ein|kt|.b.On.e.", "For use with an Active RTD or T/C simulator.  Not for normal use."}}},
  };
}

class AlarmModeVariablesTest : public ::testing::TestWithParam<ModeCase> {
protected:
  // Any call on this kernel fails the test: the switches read nothing.
  IDDKernelPtr kernel_ = std::make_shared<StrictMock<MockDDKernel>>();
};

TEST_P(AlarmModeVariablesTest, FixedEnumerationOnTheHeldTypeReadAndWrite) {
  const auto& c = GetParam();
  auto variable = UsedVariable(c.name);
  // Both flags start off, so finding them on afterwards proves that the procedure sets them.
  variable->SetHandling(0, false);
  variable->SetHandling(1, false);
  const auto heldType = variable->TypeInfo();

  EXPECT_EQ(RunVarAttrs(c.name, variable, kernel_), variable);

  EXPECT_EQ(variable->Label(), c.label);
  EXPECT_EQ(variable->Help(), c.help);
  EXPECT_EQ(ClassCodes(variable), (std::vector<std::int32_t>{8, 11}));
  EXPECT_TRUE(variable->Handling(0)) << "write";
  EXPECT_TRUE(variable->Handling(1)) << "read";
  // Fatal on a mismatch, because the checks below go through heldType and would otherwise inspect
  // an object the variable no longer uses.
  ASSERT_EQ(variable->TypeInfo(), heldType) << "an enumeration fills the type it holds";
  EXPECT_EQ(heldType->TypeCode(), 4);
  EXPECT_EQ(heldType->Size(), 1);
  EXPECT_EQ(heldType->MaxEnumValue(), c.highest);
  // Order and length both count: a leftover entry would make the list longer than the expected
  // one.
  EXPECT_THAT(Entries(variable), ElementsAreArray(c.entries)) << "the stale entry 7 is gone";
  // Nothing numeric, no unit and no actions.
  EXPECT_EQ(heldType->DisplayFormat(), "");
  EXPECT_EQ(heldType->EditFormat(), "");
  EXPECT_EQ(heldType->LastRangeIndex(), -1);
  EXPECT_EQ(variable->ConstantUnit(), "");
  // A missing list and an empty one both count as having no actions.
  EXPECT_TRUE(!variable->PostEditActions() || variable->PostEditActions()->Count() == 0);
}

TEST_P(AlarmModeVariablesTest, ReevaluationGivesTheSameAttributes) {
  const auto& c = GetParam();
  auto variable = NewVariable(c.name);
  RunVarAttrs(c.name, variable, kernel_);
  const auto first = Entries(variable);
  // The user's edits of the flags do not survive a new evaluation.
  variable->SetHandling(0, false);
  // If this extra class survived, the exact comparison with 8 and 11 below would fail.
  variable->ClassFlags()->SetItem(3, true);

  RunVarAttrs(c.name, variable, kernel_);
  EXPECT_EQ(Entries(variable), first);
  EXPECT_EQ(ClassCodes(variable), (std::vector<std::int32_t>{8, 11}));
  EXPECT_TRUE(variable->Handling(0));
  EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), c.highest);
}

// The loop runs one step past the listed values on both sides. For the suspension mode 0 and 2
// must pass while -1, 1 and 3 fail; for the other two modes 0 and 1 pass.
TEST_P(AlarmModeVariablesTest, OnlyTheListedValuesAreAccepted) {
  const auto& c = GetParam();
  const auto variable = Computed(c.name, kernel_);
  for (std::int32_t value = -1; value <= 3; ++value) {
    const bool listed = std::any_of(c.entries.begin(), c.entries.end(),
                                    [value](const Entry& entry) { return std::get<0>(entry) == value; });
    EXPECT_EQ(variable->CheckValue(Variant(std::int16_t(value)), true), listed) << value;
  }
}

INSTANTIATE_TEST_SUITE_P(Switches, AlarmModeVariablesTest, ::testing::ValuesIn(ModeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AlarmModeTextTest, SuspensionHasNoEntryForOneAndOnlyCalibratorOnIsTranslated) {
  const auto kernel = std::make_shared<StrictMock<MockDDKernel>>();
  const auto suspend = Computed("suspend_non_pv_alarm_mode", kernel);
  EXPECT_FALSE(suspend->TypeInfo()->FindEnumValue(1)) << "a device value of 1 has no description";
  EXPECT_EQ(suspend->TypeInfo()->MaxEnumValue(), 2);

  // Every text but calibrator's "On" carries English only.
  for (const auto& c : ModeCases()) {
    const auto variable = Computed(c.name, kernel);
    std::vector<std::string> texts = {variable->Label(), variable->Help()};
    for (const auto& [value, description, help] : Entries(variable)) {
      texts.push_back(help);
      // Leaves out just the description of calibrator value 1; its help text is still checked. The
      // name is wrapped in a string so that characters are compared, not pointers.
      if (!(std::string(c.name) == "calibrator_mode" && value == 1)) texts.push_back(description);
    }
    for (const auto& text : texts) {
      for (const char* tag : {"|fr|", "|de|", "|kt|", "|en zz|"}) {
        EXPECT_EQ(text.find(tag), std::string::npos) << c.name << ": " << text;
      }
    }
  }
  // Held as a copy, since the computed variable is a temporary that is gone after this statement.
  const auto on = Computed("calibrator_mode", kernel)->TypeInfo()->EnumValue(1)->Description();
  const auto fr = on.find("|fr|");
  const auto de = on.find("|de|");
  const auto kt = on.find("|kt|");
  // The first tag sits at position 2, which leaves "On". Without that tag substr would return the
  // whole text and the comparison would fail.
  EXPECT_EQ(on.substr(0, fr), "On") << "untagged English first";
  // A tag that is not found gives npos, the largest position. That already breaks the order for
  // the first two tags, but a missing last tag would still satisfy it, hence the separate test.
  // Here the positions are 2, 12 and 19.
  EXPECT_TRUE(fr < de && de < kt && kt != std::string::npos) << on;
}

}  // namespace
}  // namespace qv::testing
