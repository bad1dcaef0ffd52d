#pragma once
// The placeholder rows of a display ("__" and a number): which of the DD menu's reported items each
// menu entry of the display stands for, and the type code a placeholder's variable reports.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"

namespace qv::display {

// True for "__" followed by a digit; number is then the run of digits. False leaves number alone.
bool ParseIndexedName(const std::string& name, std::int32_t& number);

// One entry of the display's layout menu as it is matched to the reported items.
struct MenuMatchRecord {
  bool placeholder = false;
  std::int32_t number = -1;
  std::string name;
  bool matched = false;
  bool changed = false;
  std::int32_t candidate = -1;
};

// Gives named entries the item of their name and placeholders the items at their distance to the
// nearest matched entry; the number of records whose name changed, -1 when the items are no table
// or there are no records. Items hidden or of another kind than 0 are never given.
std::int32_t MatchMenuItems(const Variant& items, std::vector<MenuMatchRecord>& records);

// The VarType of a reported type code: 1 to 26 as they are, 27 to 36 the fixed-point kinds and
// the duration (34 to 43), 0 for any other.
std::int32_t PlaceholderVarType(std::int32_t typeCode);

}  // namespace qv::display
