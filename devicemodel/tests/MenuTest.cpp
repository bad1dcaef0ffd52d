// Menu procedures: labels (constant and chosen from values), entries with their kinds and
// qualifiers, and a new entry list at every run.

#include <gtest/gtest.h>

#include "devicemodel/tests/FakeModel.h"

namespace qv {
namespace {

using testing::FakeModel;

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
  for (std::int32_t i = 1; i <= 5; ++i) {
    EXPECT_EQ(items.Item(i)->Definition()->Name(), names[i - 1]);
    EXPECT_EQ(items.Item(i)->Definition()->Kind(), i == 5 ? 4 : 0);
    EXPECT_EQ(items.Item(i)->Qualifier(0), i != 5);
    EXPECT_FALSE(items.Item(i)->Qualifier(1));
  }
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
  for (std::int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(menu->Items()->Item(i)->Definition()->Kind(), 0);
    EXPECT_TRUE(menu->Items()->Item(i)->Qualifier(0));
    EXPECT_TRUE(menu->Items()->Item(i)->Qualifier(1));
  }
  EXPECT_EQ(menu->Items()->Item(4)->Definition()->Name(), "communication_change_method");
  EXPECT_FALSE(menu->Items()->Item(4)->Qualifier(1));

  m.kernel->values["compat_burst_mode_0"] = Variant(std::int16_t{1});
  const auto firstList = menu->Items();
  Compute(m, "comm_status_H95", menu);
  EXPECT_EQ(menu->Label(), "|en|Comm Status: Burst");
  EXPECT_EQ(menu->Items()->Count(), 4);
  EXPECT_NE(menu->Items(), firstList);
  EXPECT_EQ(m.kernel->reads["compat_burst_mode_0"], 2);
}

}  // namespace
}  // namespace qv
