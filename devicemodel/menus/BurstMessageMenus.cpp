// The additional burst messages 2 and 3 (variables numbered from 0: message 2 shows the "_1"
// variables) and the communication change variables.

#include "devicemodel/menus/MenuBuilder.h"

namespace qv {
namespace {

// n: the message as the labels count it; i: its variables' suffix.
MenuSpec BurstMessage(const char* label, const std::string& n) {
  // Both targets are found by name text alone, so the names built here have to match the items
  // exactly. With n = "2" they are configure_additional_messages_2_view_hh_menu, defined by a row
  // below, and configure_message_2_method.
  return {label,
          nullptr,
          {MenuEntry("configure_additional_messages_" + n + "_view_hh_menu"),
           MethodEntry("configure_message_" + n + "_method")}};
}

// Takes both numberings because it mixes them: n goes into the sub-menu's name and i into the
// variables' names. BurstMessageView("2", "1") shows compat_burst_mode_1 but opens
// configure_additional_messages_2_variables_hh_menu.
MenuSpec BurstMessageView(const std::string& n, const std::string& i) {
  return {"View Current Configuration",
          nullptr,
          {ValueEntry("compat_burst_mode_" + i), ValueEntry("compat_burst_cmd_" + i),
           MenuEntry("configure_additional_messages_" + n + "_variables_hh_menu"),
           ValueEntry("compat_burst_trig_mode_" + i), ValueEntry("compat_burst_trig_level_" + i),
           ValueEntry("compat_update_per_int_" + i), ValueEntry("compat_max_update_per_int_" + i)}};
}

// The first number in each name is the slot, 0 to 3, and the last is the message suffix: for i =
// "1" the second entry is compat_burst_vars_1_1, and for i = "2" it is compat_burst_vars_1_2.
MenuSpec BurstMessageVariables(const char* label, const std::string& i) {
  return {label,
          nullptr,
          {ValueEntry("compat_burst_vars_0_" + i), ValueEntry("compat_burst_vars_1_" + i),
           ValueEntry("compat_burst_vars_2_" + i), ValueEntry("compat_burst_vars_3_" + i)}};
}

}  // namespace

// The rows below are where the two numberings are paired, and i must stay one less than n. A row
// whose pair is wrong still compiles but shows another message's variables.
QV_MENU_ROW(configure_additional_messages_hh_menu,
            {"Config Additional Messages",
             nullptr,
             {MenuEntry("configure_additional_messages_2_hh_menu"), MenuEntry("configure_additional_messages_3_hh_menu")}})

QV_MENU_ROW(configure_additional_messages_2_hh_menu, BurstMessage("Burst Message 2", "2"))
QV_MENU_ROW(configure_additional_messages_2_view_hh_menu, BurstMessageView("2", "1"))
QV_MENU_ROW(configure_additional_messages_2_variables_hh_menu, BurstMessageVariables("Message 2 Variables", "1"))
QV_MENU_ROW(configure_additional_messages_3_hh_menu, BurstMessage("Burst Message 3", "3"))
QV_MENU_ROW(configure_additional_messages_3_view_hh_menu, BurstMessageView("3", "2"))
QV_MENU_ROW(configure_additional_messages_3_variables_hh_menu, BurstMessageVariables("Message 3 Variables", "2"))

QV_MENU_ROW(communication_change_method_h7_variables,
            {"Communication Change",
             nullptr,
             {DisplayEntry("burst_variable_code_1"), DisplayEntry("burst_variable_code_2"),
              DisplayEntry("burst_variable_code_3"), DisplayEntry("burst_variable_code_4")}})

}  // namespace qv
