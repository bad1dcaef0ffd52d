// The device commands of whole-device settings (150-153, 155, 160, 161): layouts and response
// codes with their texts.

#include <gtest/gtest.h>

#include "devicemodel/tests/CommandTexts.h"

namespace qv {
namespace {

using namespace qv::testing;

TEST(DeviceSettingCommandsTest, LayoutsAndResponseCodes) {
  const std::pair<int, int> ok{0, 0}, few{5, 6}, wp{7, 4}, access{16, 4}, busy{32, 4};
  const std::vector<std::string> meter = {"meter_option", "meter_decimal_point", "meter_bar_graph"};
  const std::vector<std::string> levels = {"high_alarm_level", "low_alarm_level", "high_saturation_level",
                                           "low_saturation_level"};
  FakeModel m;
  ExpectLayouts(m, {{"read_a_to_d_conversion_info", 150, 0, {}, Reply({"a_to_d_conversion_info"}), {ok, access, busy}},
                    {"write_a_to_d_conversion_info", 151, 1, {"a_to_d_conversion_info"},
                     Reply({"a_to_d_conversion_info"}), {ok, {2, 3}, few, wp, access, busy}},
                    {"read_meter_configuration", 152, 0, {}, Reply(meter), {ok, access, busy}},
                    {"write_meter_configuration", 153, 1, meter, Reply(meter), {ok, few, wp, {11, 3}, {13, 3}, access, busy}},
                    {"write_alarm_levels", 155, 1, levels, Reply(levels),
                     {ok, few, wp, {10, 3}, {11, 3}, {12, 3}, {13, 3}, access, busy}},
                    {"read_suspend_non_pv_alarm_mode", 160, 0, {}, Reply({"suspend_non_pv_alarm_mode"}),
                     {ok, access, busy}},
                    {"write_suspend_non_pv_alarm_mode", 161, 1, {"suspend_non_pv_alarm_mode"},
                     Reply({"suspend_non_pv_alarm_mode"}), {ok, {2, 6}, few, wp, {10, 4}, access, busy}}});
  EXPECT_TRUE(m.gui->errors.empty());
  EXPECT_TRUE(m.kernel->reads.empty());
  const auto alarms = Compute(m, "write_alarm_levels");
  EXPECT_EQ(Description(alarms, 13), "|en|Invalid Low Saturation Value");
  EXPECT_EQ(Description(Compute(m, "write_suspend_non_pv_alarm_mode"), 2),
            "Invalid selection|fr|Mauvaise s?lection|de|Ung?ltige Wahl|kt|mukouna senntakudesu");
}

}  // namespace
}  // namespace qv
