// Menu procedures: labels (constant and chosen from values), entries with their kinds and
// qualifiers, a new entry list at every run, the reads behind the device status label, and the
// entries that reach a device variable through its code.

#include <gtest/gtest.h>

#include "devicemodel/framework/EvaluationError.h"
#include "devicemodel/framework/MenuRegistry.h"
#include "devicemodel/tests/FakeModel.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

using testing::FakeModel;
using testing::MakeCollection;

// Runs one menu procedure against the fake kernel. Without a menu it starts from a new one; a test
// that passes the menu of an earlier run has it filled again in place, which is how the recompute
// tests see what a second run replaces and what it keeps.
DDMenuPtr Compute(FakeModel& m, const std::string& name, DDMenuPtr menu = nullptr) {
  if (!menu) menu = std::make_shared<DDMenu>();
  return m.model->ComputeMenuAttrs(m.kernel, m.components, name, menu);
}

TEST(MenuTest, HotKeyHasFiveEntriesWithTheirQualifiers) {
  FakeModel m;
  const auto menu = Compute(m, "hot_key");
  EXPECT_EQ(menu->Label(), "Hot key|fr|Touche rapide|de|Blitztaste|kt|holtutoki-");
  const auto& items = *menu->Items();
  ASSERT_EQ(items.Count(), 5);
  const char* names[] = {"sensor1_digital_units", "sensor2_digital_units", "upperRange_value", "lowerRange_value",
                         "transmitter_loop_test"};
  // Item counts from 1 and the array from 0, hence names[i - 1]. The fifth entry is the odd one:
  // kind 4, and without the first qualifier that the four variables carry.
  for (std::int32_t i = 1; i <= 5; ++i) {
    EXPECT_EQ(items.Item(i)->Definition()->Name(), names[i - 1]);
    EXPECT_EQ(items.Item(i)->Definition()->Kind(), i == 5 ? 4 : 0);
    EXPECT_EQ(items.Item(i)->Qualifier(0), i != 5);
    EXPECT_FALSE(items.Item(i)->Qualifier(1));
  }
  // The label is constant, so building this menu must not cost a single read of the device.
  EXPECT_TRUE(m.kernel->reads.empty());
  EXPECT_TRUE(m.gui->errors.empty());
}

TEST(MenuTest, RootMenuOpensThreeSubMenus) {
  FakeModel m;
  const auto menu = Compute(m, "root_menu");
  EXPECT_EQ(menu->Label(), "Online|fr|Exploitation|de|Online|kt|onnrainn");
  ASSERT_EQ(menu->Items()->Count(), 3);
  EXPECT_EQ(menu->Items()->Item(1)->Definition()->Name(), "overview_H95_both_sensors_configured");
  EXPECT_EQ(menu->Items()->Item(2)->Definition()->Name(), "configure_H95");
  EXPECT_EQ(menu->Items()->Item(3)->Definition()->Name(), "diagnostics_H95");
  for (const auto& item : *menu->Items()) {
    EXPECT_EQ(item->Definition()->Kind(), 2);
    EXPECT_FALSE(item->Qualifier(0));
    EXPECT_FALSE(item->Qualifier(1));
  }
}

TEST(MenuTest, CommStatusLabelFollowsTheBurstModeAndARecomputeReplacesTheEntries) {
  FakeModel m;
  m.kernel->values["compat_burst_mode_0"] = Variant(std::int16_t{0});
  DDMenuPtr menu = Compute(m, "comm_status_H95");
  EXPECT_EQ(menu->Label(), "|en|Comm Status: Polled");
  ASSERT_EQ(menu->Items()->Count(), 4);
  // The first three entries carry both qualifiers; the fourth, checked below, lacks the second.
  for (std::int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(menu->Items()->Item(i)->Definition()->Kind(), 0);
    EXPECT_TRUE(menu->Items()->Item(i)->Qualifier(0));
    EXPECT_TRUE(menu->Items()->Item(i)->Qualifier(1));
  }
  EXPECT_EQ(menu->Items()->Item(4)->Definition()->Name(), "communication_change_method");
  EXPECT_FALSE(menu->Items()->Item(4)->Qualifier(1));

  m.kernel->values["compat_burst_mode_0"] = Variant(std::int16_t{1});
  // Holding the first list keeps it alive during the second run. Were it freed, the new list could
  // land at the same address and the pointer comparison below would prove nothing.
  const auto firstList = menu->Items();
  Compute(m, "comm_status_H95", menu);
  EXPECT_EQ(menu->Label(), "|en|Comm Status: Burst");
  EXPECT_EQ(menu->Items()->Count(), 4);
  EXPECT_NE(menu->Items(), firstList);
  // Two runs, one read each: the label is worked out from a fresh value every time, not from a
  // remembered one.
  EXPECT_EQ(m.kernel->reads["compat_burst_mode_0"], 2);
}

// The operands of the three tests, in the order they are read when none passes.
std::vector<std::string> DeviceStatusReads() {
  std::vector<std::string> reads;
  // Appends the name count times, since an operand read again for another bit counts as another
  // read.
  const auto add = [&](const char* name, int count) { reads.insert(reads.end(), count, name); };
  add("device_specific_status_0", 8);
  add("device_specific_status_1", 6);
  add("device_specific_status_2", 2);
  add("drift_alert_option_code", 1);
  add("device_specific_status_4", 2);
  add("device_status", 1);
  add("device_specific_status_4", 3);
  // The first test ends here: 8 + 6 + 2 + 1 + 2 + 1 + 3 = 23 reads. The second adds 1 + 1 + 5 + 3
  // + 3 + 1 = 14 and so ends at 37, the third adds 1 + 2 and ends at 40.
  const std::size_t failedTest = reads.size();
  add("device_specific_status_2", 1);
  add("drift_alert_option_code", 1);
  add("device_specific_status_2", 5);
  add("device_specific_status_4", 3);
  add("device_status", 3);
  add("standardized_status_0", 1);
  add("device_specific_status_2", 1);
  add("device_status", 2);
  // An EXPECT, because the ASSERT macros return without a value and so cannot stand in a function
  // that returns one.
  EXPECT_EQ(failedTest, 23u);
  return reads;
}

TEST(MenuTest, DeviceStatusReadsEveryOperandOfATestAndStopsAtTheFirstTestThatPasses) {
  const auto all = DeviceStatusReads();
  // Must hold before the cases run, as they take up to 40 elements from the start of this list.
  ASSERT_EQ(all.size(), 40u);
  struct Case {
    std::map<std::string, int> values;
    const char* label;
    std::size_t reads;  // the first reads of the full sequence
  };
  // The first bit set in the failed case belongs to the very first operand, yet all 23 reads of
  // that test are expected: operands are not skipped once one has passed. The maintenance case
  // sets the last operand of the second test, read number 37. Good and advisory both take 40
  // reads, as the third test is the last, so only the label tells them apart.
  const std::vector<Case> cases = {
      {{}, "Device Status: Good", 40},
      {{{"device_specific_status_0", 0x01}, {"device_specific_status_2", 0x01}, {"device_status", 0x08}},
       "Device Status: Failed", 23},
      {{{"standardized_status_0", 0x01}}, "Device Status: Maintenance", 37},
      {{{"device_status", 0x40}}, "Device Status: Advisory", 40},
  };
  for (const auto& c : cases) {
    // A new model for each case, so that neither values nor the recorded read order carry over.
    FakeModel m;
    for (const auto& [name, value] : c.values) m.kernel->values[name] = Variant(static_cast<std::uint8_t>(value));
    const auto menu = Compute(m, "device_status_H95");
    EXPECT_EQ(menu->Label(), c.label);
    EXPECT_EQ(m.kernel->readOrder, std::vector<std::string>(all.begin(), all.begin() + c.reads)) << c.label;
    EXPECT_EQ(menu->Items()->Count(), 7);
  }
}

TEST(MenuTest, AFailedConditionReadLeavesTheEmptyLabelAndTheEarlierEntries) {
  FakeModel m;
  DDMenuPtr menu = Compute(m, "comm_status_H95");
  // The first run succeeds, so the menu has a label and a list that the failing run could damage.
  const auto earlier = menu->Items();
  // This replaces the fake's own answer from here on, so the read for the label throws.
  ON_CALL(*m.kernel, ReadVariable).WillByDefault([](const DDDefinitionPtr&) -> DDVariablePtr {
    throw ComError(E_FAIL, "FakeKernel", "no answer");
  });
  EXPECT_THROW(Compute(m, "comm_status_H95", menu), ComError);
  // The label of the first run is gone too: a failed run must not leave an old status on show as
  // if it were current.
  EXPECT_EQ(menu->Label(), "");
  // The same list object, not an equal one: the error leaves the procedure before the entries are
  // replaced.
  EXPECT_EQ(menu->Items(), earlier);
}

// The reference behind an entry that follows the primary variable's code; each failure is
// reported once and the entry left out, so that no entry lacks a definition.
TEST(MenuTest, AReferenceThatDoesNotResolveIsReportedOnceAndItsEntryLeftOut) {
  // The position of the reference, from which the expected reports are built. A report that names
  // another place fails the comparison.
  const SourcePosition place{DDSource::MenusBasic, 480, 48};
  struct Case {
    const char* what;
    int code;
    DDCollectionPtr element;  // replaces sensor1_measurement (code 2) when set
    std::string report;       // empty: resolves
  };
  const std::vector<Case> cases = {
      {"resolved", 2, nullptr, ""},
      {"no element for the code", 99, nullptr, EvaluationMessage(place, EvalText::kNothing)},
      {"no such member", 2, MakeCollection("sensor1_measurement", {{"DATA_QUALITY", "sensor1_data_quality", 0}}),
       EvaluationMessage(place, EvalText::kNothing)},
      {"member of another kind", 2,
       MakeCollection("sensor1_measurement", {{"DIGITAL_VALUE", "deviceVariables", DDItemKind::Array}}),
       EvaluationMessage(place, EvalText::kMustBeMenuEntry)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeModel m;
    m.kernel->values["primary_variable_code"] = Variant(static_cast<std::uint8_t>(c.code));
    if (c.element) m.kernel->collections["sensor1_measurement"] = c.element;
    const auto menu = Compute(m, "analog_output_H95");
    std::vector<std::string> names;
    for (const auto& item : *menu->Items()) {
      // Checked before the name is read through it, since a null definition would crash the test
      // instead of failing it.
      ASSERT_TRUE(item->Definition());
      names.push_back(item->Definition()->Name());
    }
    // The entries that stand in every case. When the reference resolves, its variable goes in at
    // index 3, between the code and the configuration menu, which is Item(4) counted from 1.
    std::vector<std::string> expected = {"loopCurrent", "percentRange", "primary_variable_code",
                                         "primary_variable_config_H95", "alarm_H95"};
    if (c.report.empty()) {
      expected.insert(expected.begin() + 3, "sensor1_digital_value");
      EXPECT_TRUE(m.gui->errors.empty());
      EXPECT_TRUE(menu->Items()->Item(4)->Qualifier(0));
      EXPECT_TRUE(menu->Items()->Item(4)->Qualifier(1));
    } else {
      // The whole list is compared, so a second report of the same failure would fail as well.
      EXPECT_EQ(m.gui->errors, std::vector<std::string>{c.report});
    }
    EXPECT_EQ(names, expected);
    // One read whether or not the reference resolves: a failure is not tried again.
    EXPECT_EQ(m.kernel->reads["primary_variable_code"], 1);
  }
}

// Only the two status labels and the entries that follow a code read variables, and only these.
TEST(MenuTest, MenusReadOnlyTheVariablesTheirLabelsAndReferencesNeed) {
  // A menu that is not listed here must read nothing. Order and repeats count: a name listed twice
  // is read twice in one run.
  const std::map<std::string, std::vector<std::string>> reading = {
      {"comm_status_H95", {"compat_burst_mode_0"}},
      {"device_status_H95", DeviceStatusReads()},
      {"analog_output_H95", {"primary_variable_code"}},
      {"primary_variable_config_H95", {"primary_variable_code"}},
      {"primary_variable_H95", {"primary_variable_code", "primary_variable_code"}},
      {"secondary_variable_H95", {"secondary_variable_code", "secondary_variable_code"}},
      {"third_variable_H95", {"tertiary_variable_code", "tertiary_variable_code"}},
      {"fourth_variable_H95", {"quaternary_variable_code", "quaternary_variable_code"}},
      {"upload_variables", {"primary_variable_code", "primary_variable_code"}},
  };
  // Going through the table itself brings a newly registered menu under this check without a
  // change here.
  for (const char* name : MenuTable()) {
    FakeModel m;
    // All four codes are set to 2, for which the fake model has an element, so the references
    // resolve and the error list can be expected empty.
    for (const char* code :
         {"primary_variable_code", "secondary_variable_code", "tertiary_variable_code", "quaternary_variable_code"})
      m.kernel->values[code] = Variant(std::uint8_t{2});
    Compute(m, name);
    const auto found = reading.find(name);
    EXPECT_EQ(m.kernel->readOrder, found == reading.end() ? std::vector<std::string>{} : found->second) << name;
    EXPECT_TRUE(m.gui->errors.empty()) << name;
  }
}

TEST(MenuTest, TheUploadMenuKeepsItsLabelAndIsBuiltAnewEachTime) {
  FakeModel m;
  m.kernel->values["primary_variable_code"] = Variant(std::uint8_t{3});
  auto menu = std::make_shared<DDMenu>();
  // A label set beforehand shows that the procedure leaves it alone; with an empty one, a
  // procedure that cleared it would pass unnoticed.
  menu->SetLabel("as created");
  Compute(m, "upload_variables", menu);
  // The second run on the same menu would give 52 entries instead of 26 if it appended to the list
  // of the first.
  Compute(m, "upload_variables", menu);
  EXPECT_EQ(menu->Label(), "as created");
  ASSERT_EQ(menu->Items()->Count(), 26);
  // With the primary variable's code at 3, entries 6 and 9 name sensor 2, where code 2 leads to
  // sensor 1 in the analog output test.
  EXPECT_EQ(menu->Items()->Item(6)->Definition()->Name(), "sensor2_digital_units");
  EXPECT_EQ(menu->Items()->Item(9)->Definition()->Name(), "sensor2_damping_value");
  for (const auto& item : *menu->Items()) {
    EXPECT_EQ(item->Definition()->Kind(), 0);
    EXPECT_FALSE(item->Qualifier(0));
    EXPECT_FALSE(item->Qualifier(1));
  }
}

}  // namespace
}  // namespace qv
