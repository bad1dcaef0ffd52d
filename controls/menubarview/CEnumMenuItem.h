#pragma once
// CEnumMenuItem: a popup of the DTM menu whose entries are the values of one enumeration variable.
// It is enabled once the SDK layer has reported the variable usable (observations 0 and 1), its
// valid values (2) and its value (3); the entry of the current value is checked. Observation k of
// item i arrives with the callback id 128 * i + k.

#include <cstdint>
#include <string>

#include "controls/common/display/DisplayEnumItemList.h"
#include "controls/menubarview/MenuBarCtrl.h"
#include "platform/automation/Variant.h"

namespace qv::display {

inline constexpr std::int32_t kEnumObservationsPerItem = 128;

class CEnumMenuItem {
public:
  // The popup sits at the position of the parent menu; its values come from the layout model's
  // enumeration items (label, value, prefix, matching text).
  CEnumMenuItem(std::int32_t firstCommand, MenuNodePtr parent, std::size_t position, std::string label,
                const Variant& enumItems);

  // One observation; true when the popup must be built again.
  bool Apply(std::int32_t observation, const Variant& value);
  bool Enabled() const { return usable_[0] && usable_[1] && valueSeen_ && validSeen_; }
  // The popup of the current values (checked at the current value) in place of the old one; the
  // command entry of each value gets its index.
  void Rebuild(std::vector<MenuCommandEntry>& entries) const;
  std::size_t ValueCount() const { return items_.All().size(); }

private:
  std::int32_t firstCommand_;
  MenuNodePtr parent_;
  std::size_t position_;
  std::string label_;
  CDisplayEnumItemList items_;
  bool usable_[2] = {false, false};
  bool valueSeen_ = false;
  bool validSeen_ = false;
  std::int32_t current_ = 0;
};

}  // namespace qv::display
