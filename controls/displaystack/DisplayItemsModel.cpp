/*
 * Holds the ordered items of a display and translates the 1-based indexes of the interface into
 * vector positions. Each change of the list is made first and then reported to the display, which
 * corrects its focus indexes and tells its observer. Lookups by index or key throw when nothing is
 * found, while searches for an item or control return 0.
 */
#include "controls/displaystack/DisplayItemsModel.h"

#include "controls/displaystack/DisplayModel.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

// Being noreturn lets the key lookup end with this call and no return value.
[[noreturn]] void NoItem(const std::string& what) {
  throw ComError(VbError(VbErrorCode::SubscriptOutOfRange), "KVXDisplay", "No item " + what);
}

}  // namespace

IDisplayItemPtr DisplayItemsModel::AddParameter(const std::string& key, std::int32_t kind,
                                                std::optional<std::int32_t> before) {
  return Add(key, true, kind, before);
}

IDisplayItemPtr DisplayItemsModel::AddAction(const std::string& key, std::int32_t kind,
                                             std::optional<std::int32_t> before) {
  return Add(key, false, kind, before);
}

IDisplayItemPtr DisplayItemsModel::Add(const std::string& key, bool parameter, std::int32_t kind,
                                       std::optional<std::int32_t> before) {
  std::size_t position = items_.size();
  if (before) {
    // Count() + 1 is allowed and means the end: with three items, before = 4 appends, before = 1
    // inserts at the front and 5 throws. The check comes before the item is created, so a failed
    // call leaves the list as it was.
    if (*before < 1 || *before > Count() + 1) NoItem("to insert before at " + std::to_string(*before));
    position = static_cast<std::size_t>(*before - 1);
  }
  auto item = std::make_shared<DisplayItemModel>(key, parameter, kind, display_);
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), item);
  if (auto display = display_.lock()) display->ItemsChanged();
  return item;
}

void DisplayItemsModel::Remove(std::int32_t index) {
  // Called just for its range check; without it a bad index would reach erase.
  At(index);
  items_.erase(items_.begin() + (index - 1));
  if (auto display = display_.lock()) display->ItemsChanged();
}

void DisplayItemsModel::Clear() {
  items_.clear();
  if (auto display = display_.lock()) display->ItemsChanged();
}

const std::shared_ptr<DisplayItemModel>& DisplayItemsModel::At(std::int32_t index) const {
  if (index < 1 || index > static_cast<std::int32_t>(items_.size())) NoItem(std::to_string(index));
  return items_[static_cast<std::size_t>(index - 1)];
}

IDisplayItemPtr DisplayItemsModel::item(const std::string& key) {
  // Keys are not kept unique on adding, so the first item with the key wins.
  for (const auto& item : items_) {
    if (item->ControlModel()->name() == key) return item;
  }
  NoItem("\"" + key + "\"");
}

std::int32_t DisplayItemsModel::IndexOf(const IDisplayItemPtr& item) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Compares the pointers themselves, so a null item gives 0.
    if (items_[i] == item) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

std::int32_t DisplayItemsModel::IndexOfControl(const IItemControl& control) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (static_cast<const IItemControl*>(items_[i]->ControlModel().get()) == &control) {
      return static_cast<std::int32_t>(i + 1);
    }
  }
  return 0;
}

}  // namespace qv
