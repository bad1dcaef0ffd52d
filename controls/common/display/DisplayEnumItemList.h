#pragma once
// CDisplayEnumItemList: a display binding's enumeration items (all, in layout order) and the ones
// valid now (current), which the SDK layer narrows by values or by "value:text" entries.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"

namespace qv::display {

struct DisplayEnumItem {
  std::string label;  // with its leading blank (and its prefix)
  std::string prefix;
  std::string matchText;  // compared with the text of "value:text" entries
  std::int32_t value = 0;
  bool valid = true;
};

class CDisplayEnumItemList {
public:
  // Rebuilds both lists from the layout model's table (label, value, prefix, matching text).
  void Build(const Variant& items);
  // Kind 1: an array of values; kind 2: an array of "value:text" texts. 1 when nothing changed.
  int SetValidItems(const Variant& validItems, int kind);
  // The widest current label as the measurer gives it; up to 16 items each is measured, beyond
  // that the longest label times 23/20. Kept until the list changes.
  std::int32_t MaxItemTextWidth(const std::function<std::int32_t(const std::string&)>& measure);
  // The label of the first current item of the value; false without one.
  bool LabelOf(std::int32_t value, std::string& label) const;

  const std::vector<DisplayEnumItem>& All() const { return all_; }
  const std::vector<DisplayEnumItem>& Current() const { return current_; }

private:
  std::vector<DisplayEnumItem> all_;
  std::vector<DisplayEnumItem> current_;
  bool changed_ = true;
  std::int32_t width_ = 0;
};

}  // namespace qv::display
