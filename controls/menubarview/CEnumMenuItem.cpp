#include "controls/menubarview/CEnumMenuItem.h"

#include "interfaces/layoutmodel/QxMessages.h"
#include "platform/automation/Conversions.h"

namespace qv::display {
namespace {

bool NonZero(const Variant& value) {
  try {
    return value.ToDouble() != 0;
  } catch (const ComError&) {
    return false;
  }
}

}  // namespace

CEnumMenuItem::CEnumMenuItem(std::int32_t firstCommand, MenuNodePtr parent, std::size_t position, std::string label,
                             const Variant& enumItems)
    : firstCommand_(firstCommand), parent_(std::move(parent)), position_(position), label_(std::move(label)) {
  items_.Build(enumItems);
}

bool CEnumMenuItem::Apply(std::int32_t observation, const Variant& value) {
  if (value.IsNull()) return false;
  const bool enabledBefore = Enabled();
  bool changed = false;
  switch (observation) {
    case 0:
    case 1:
      usable_[observation] = NonZero(value);
      break;
    case 2:
      if (!value.IsArray()) break;
      changed = items_.SetValidItems(value, 1) != 1 || !validSeen_;
      validSeen_ = true;
      break;
    case 3: {
      std::int32_t number = 0;
      try {
        number = value.ToLong();
      } catch (const ComError&) {
        return false;
      }
      changed = !valueSeen_ || number != current_;
      valueSeen_ = true;
      current_ = number;
      break;
    }
    default:
      return false;
  }
  return Enabled() != enabledBefore || (Enabled() && changed);
}

void CEnumMenuItem::Rebuild(std::vector<MenuCommandEntry>& entries) const {
  if (!parent_ || position_ >= parent_->entries.size()) return;
  auto popup = std::make_shared<MenuNode>();
  const auto& values = items_.Current();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto command = firstCommand_ + static_cast<std::int32_t>(i);
    std::string text = values[i].label;
    text.erase(0, text.find_first_not_of(' '));
    popup->entries.push_back({MenuNode::Entry::Command, text, command, true, values[i].value == current_, nullptr});
    const auto index = static_cast<std::size_t>(command - layout::WM_QX_MENU_COMMAND);
    if (index < entries.size()) entries[index].enumValue = values[i].value;
  }
  MenuNode::Entry& entry = parent_->entries[position_];
  entry.popup = popup;
  entry.enabled = Enabled();
}

}  // namespace qv::display
