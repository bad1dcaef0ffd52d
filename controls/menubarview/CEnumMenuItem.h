#pragma once
// CEnumMenuItem: a popup of the DTM menu whose entries are the values of one enumeration variable.
// It watches the variable through four SDK observations (validity, usable, valid values, value),
// each relayed by a status callback object of ParamStaticView to the menu bar with the callback id
// 128 * item index + observation. It is enabled once the SDK layer has reported the variable valid
// (0), usable (1), its valid values (2) and its value (3); the entry of the current value is checked.
// A chosen value is written as a Long through the SDK layer's DD processing; while the write runs
// the entries are grayed with the chosen one checked, and a refused write checks the device's value
// again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "controls/common/display/DisplayEnumItemList.h"
#include "controls/common/display/DisplayVariable.h"
#include "controls/menubarview/MenuBarCtrl.h"
#include "platform/automation/Variant.h"

namespace qv::display {

inline constexpr std::int32_t kEnumObservationsPerItem = 128;
inline constexpr std::int32_t kEnumObservationCount = 4;

class EnumWriteStatus;

class CEnumMenuItem {
public:
  struct References {
    std::string menuId;      // the DD menu the variable is written in
    std::string variableId;  // the enumeration variable
  };
  // The popup sits at the position of the parent menu; its values come from the layout model's
  // enumeration items (label, value, prefix, matching text). status: the menu bar's observer slot.
  CEnumMenuItem(std::int32_t index, std::int32_t firstCommand, MenuNodePtr parent, std::size_t position,
                std::string label, References references, std::int32_t status, const Variant& enumItems);
  ~CEnumMenuItem();
  CEnumMenuItem(const CEnumMenuItem&) = delete;
  CEnumMenuItem& operator=(const CEnumMenuItem&) = delete;

  // Registers the four observations with the SDK manager, each through a status callback object
  // that forwards to sink; false (and detached) when a callback object cannot be created.
  bool Attach(const ObjectPtr& sdkManager, const std::shared_ptr<ISDKObserverCallback>& sink);
  void EnableObservers();
  // Releases the registrations and the callback objects.
  void Detach();
  bool Attached() const { return attached_; }

  // One observation; true when the popup must be built again.
  bool Apply(std::int32_t observation, const Variant& value);
  bool Enabled() const { return usable_[0] && usable_[1] && valueSeen_ && validSeen_; }
  bool Writing() const { return static_cast<bool>(writing_); }
  // The popup of the current values (checked at the current value, or at the value being written)
  // in place of the old one; the command entry of each value gets the value's number.
  void Rebuild(std::vector<MenuCommandEntry>& entries) const;
  std::size_t ValueCount() const { return items_.All().size(); }

  // Writes the value through the SDK manager; ended runs when the SDK layer reports the write's
  // end (the popup must be built again). False when nothing was written: disabled, a write still
  // running, no SDK manager, or the variable or its menu unknown to it.
  bool Write(std::int32_t number, std::function<void()> ended);

private:
  void WriteEnded(bool success);

  std::int32_t index_;
  std::int32_t firstCommand_;
  MenuNodePtr parent_;
  std::size_t position_;
  std::string label_;
  References references_;
  std::int32_t status_;
  CDisplayEnumItemList items_;
  ObjectPtr sdkManager_;
  CDisplayVariable observations_[kEnumObservationCount];
  ObjectPtr callbacks_[kEnumObservationCount];
  bool attached_ = false;
  bool usable_[2] = {false, false};
  bool valueSeen_ = false;
  bool validSeen_ = false;
  std::int32_t current_ = 0;
  std::shared_ptr<EnumWriteStatus> writing_;
  std::int32_t writtenValue_ = 0;
};

}  // namespace qv::display
