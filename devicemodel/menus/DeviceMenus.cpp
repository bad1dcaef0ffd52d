// Menus of the device, as rows for the menu builder.

#include "devicemodel/ItemProcedures.h"
#include "devicemodel/ItemReference.h"
#include "devicemodel/menus/MenuBuilder.h"
#include "platform/automation/Variant.h"

namespace qv {
namespace {

// The row is a function-local static, built on the first call and then shared by every later
// build, so it may hold only data that does not depend on current values.
const MenuSpec& RootMenu() {
  static const MenuSpec spec{"Online"
                             "|fr|Exploitation"
                             "|de|Online"
                             "|kt|onnrainn",
                             nullptr,
                             {MenuEntry("overview_H95_both_sensors_configured"), MenuEntry("configure_H95"),
                              MenuEntry("diagnostics_H95")}};
  return spec;
}

const MenuSpec& HotKey() {
  // Adjacent literals join into one string: the untagged text comes first and each further
  // language follows its |xx| tag. A comma between two of them would end the label early.
  static const MenuSpec spec{"Hot key"
                             "|fr|Touche rapide"
                             "|de|Blitztaste"
                             "|kt|holtutoki-",
                             nullptr,
                             {DisplayEntry("sensor1_digital_units"), DisplayEntry("sensor2_digital_units"),
                              DisplayEntry("upperRange_value"), DisplayEntry("lowerRange_value"),
                              MethodEntry("transmitter_loop_test")}};
  return spec;
}

std::string CommStatusLabel(const IDDKernelPtr& Kernel) {
  // Only a value of exactly 0 gives Polled; any other number, for example 1 or 2, gives Burst.
  return ReadValue(Kernel, "compat_burst_mode_0").ToDouble() == 0 ? "|en|Comm Status: Polled"
                                                                   : "|en|Comm Status: Burst";
}

const MenuSpec& CommStatus() {
  // The constant label is null because the function next to it supplies the text. BuildMenu calls
  // that function at each build, so the label follows the burst mode although the row itself is
  // static.
  static const MenuSpec spec{nullptr,
                             &CommStatusLabel,
                             {ValueEntry("polling_address"), ValueEntry("compat_burst_mode_0"),
                              ValueEntry("burst_command_number"), MethodEntry("communication_change_method")}};
  return spec;
}

}  // namespace
}  // namespace qv

// These procedures stand outside namespace qv, hence the qualified names. Each passes its
// arguments on unchanged with its own row.
QV_MENU_ATTRS(root_menu) { return qv::BuildMenu(Kernel, ComponentModel, Obj, qv::RootMenu()); }

QV_MENU_ATTRS(hot_key) { return qv::BuildMenu(Kernel, ComponentModel, Obj, qv::HotKey()); }

QV_MENU_ATTRS(comm_status_H95) { return qv::BuildMenu(Kernel, ComponentModel, Obj, qv::CommStatus()); }
