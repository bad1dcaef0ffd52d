#include "controls/displaystack/ItemControlModel.h"

#include <algorithm>

#include "controls/displaystack/DisplayModel.h"

namespace qv {

ItemControlModel::ItemControlModel(std::string name, std::weak_ptr<DisplayModel> display)
    : name_(std::move(name)), display_(std::move(display)) {}

void ItemControlModel::Changed() {
  if (auto display = display_.lock()) display->ControlChanged(*this);
}

void ItemControlModel::SetVisible(bool value) {
  if (visible_ == value) return;
  visible_ = value;
  Changed();
}

void ItemControlModel::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Changed();
}

void ItemControlModel::SetCaption(const std::string& value) {
  if (caption_ == value) return;
  caption_ = value;
  Changed();
}

IDisplayPtr ItemControlModel::Parent() { return display_.lock(); }

void ItemControlModel::SetFocus() {
  if (auto display = display_.lock()) display->FocusControl(*this);
}

bool ItemControlModel::HasFocus() {
  auto display = display_.lock();
  return display && display->HasFocusedControl(*this);
}

void ItemControlModel::AddMenuItem(const std::string& text) {
  if (std::find(menuItems_.begin(), menuItems_.end(), text) == menuItems_.end()) menuItems_.push_back(text);
}

void ItemControlModel::SetToolTipText(const std::string& value) {
  toolTip_ = value;
  Changed();
}

void ItemControlModel::SetIcon(std::int32_t picture) {
  icon_ = picture;
  Changed();
}

void ItemControlModel::SetButtonMode(std::int32_t value) {
  buttonMode_ = value;
  Changed();
}

void ItemControlModel::SetDefault(bool value) {
  default_ = value;
  Changed();
}

}  // namespace qv
