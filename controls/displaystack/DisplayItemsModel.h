/*
 * Declares the item list of a display, through which parameter and action items are added, removed
 * and looked up. Both kinds of item share one private Add and one order, so an index counts them
 * together.
 */
#pragma once
// The items of a display, in order, 1-based.

#include <memory>
#include <vector>

#include "controls/displaystack/DisplayItemModel.h"
#include "interfaces/displaystack/IDisplayItems.h"

namespace qv {

class DisplayItemsModel : public IDisplayItems {
public:
  explicit DisplayItemsModel(std::weak_ptr<DisplayModel> display) : display_(std::move(display)) {}

  // Without before the item goes to the end; otherwise it takes that position and the later ones
  // move up by one.
  IDisplayItemPtr AddParameter(const std::string& key, std::int32_t kind,
                               std::optional<std::int32_t> before = std::nullopt) override;
  IDisplayItemPtr AddAction(const std::string& key, std::int32_t kind,
                            std::optional<std::int32_t> before = std::nullopt) override;
  void Remove(std::int32_t index) override;
  void Clear() override;
  std::int32_t Count() override { return static_cast<std::int32_t>(items_.size()); }
  IDisplayItemPtr item(std::int32_t index) override { return At(index); }
  IDisplayItemPtr item(const std::string& key) override;
  std::int32_t IndexOf(const IDisplayItemPtr& item) override;

  // Throws outside 1 to Count(). The reference is into the list and does not survive a change of
  // it.
  const std::shared_ptr<DisplayItemModel>& At(std::int32_t index) const;
  // The position of the item whose control this is; 0 for none.
  std::int32_t IndexOfControl(const IItemControl& control) const;
  // The live list: copy it before running code that may add or remove items.
  const std::vector<std::shared_ptr<DisplayItemModel>>& All() const noexcept { return items_; }

private:
  IDisplayItemPtr Add(const std::string& key, bool parameter, std::int32_t kind, std::optional<std::int32_t> before);

  // Weak, as the display owns this list; it may be gone while a caller still holds the list.
  std::weak_ptr<DisplayModel> display_;
  std::vector<std::shared_ptr<DisplayItemModel>> items_;
};

}  // namespace qv
