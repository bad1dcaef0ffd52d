#pragma once
// LayoutEnumItems: the items an enumeration of the layout lists, as the device data model gives
// them: each value (a bit enumeration's masks) with its text in each of the layout's languages. A
// variable whose items follow other variables is evaluated in each given setting of those, and
// the items of all settings are listed, in the order they first appear.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Variant.h"

namespace qv {

struct LayoutEnumItem {
  std::int32_t value = 0;
  // By language ("en", "de", "fr").
  std::map<std::string, std::string> labels;
};

// A value written into the data set before an evaluation.
using LayoutEnumSetting = std::pair<std::string, Variant>;

// The settings under which the items of the Q480 layout's enumerations are collected, one at a
// time, besides the data set as it is: the first sensor's connection offers four wires only while
// the second sensor is not used, and its units follow its type (temperatures for a resistance
// thermometer, millivolts, ohms).
const std::vector<LayoutEnumSetting>& Q480EnumSettings();

// model: the offline component model; raises what the kernel raises for an unknown variable.
std::vector<LayoutEnumItem> DeviceEnumItems(const IDDComponentsPtr& model, const std::string& variable,
                                            const std::vector<std::string>& languages,
                                            const std::vector<LayoutEnumSetting>& settings);

}  // namespace qv
