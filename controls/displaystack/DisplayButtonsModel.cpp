/*
 * Keeps the buttons of a display in the order they were added and finds them by 1-based index or
 * by their control. Adding one tells the display, if it still exists.
 */
#include "controls/displaystack/DisplayButtonsModel.h"

#include "controls/displaystack/DisplayModel.h"
#include "platform/com/errors/ComError.h"

namespace qv {

DisplayButtonModel::DisplayButtonModel(const std::string& key, const std::string& caption,
                                       std::weak_ptr<DisplayModel> display)
    : control_(std::make_shared<ItemControlModel>(key, std::move(display))) {
  control_->SetCaption(caption);
}

IDisplayButtonPtr DisplayButtonsModel::Add(const std::string& key, const std::string& caption) {
  auto button = std::make_shared<DisplayButtonModel>(key, caption, display_);
  buttons_.push_back(button);
  // Called after the button is in the list, so whoever reacts already finds it there.
  if (auto display = display_.lock()) display->ItemsChanged();
  return button;
}

const std::shared_ptr<DisplayButtonModel>& DisplayButtonsModel::At(std::int32_t index) const {
  // With two buttons, 1 and 2 are valid; 0 and 3 throw.
  if (index < 1 || index > static_cast<std::int32_t>(buttons_.size())) {
    throw ComError(VbError(VbErrorCode::SubscriptOutOfRange), "KVXDisplay", "No button " + std::to_string(index));
  }
  return buttons_[static_cast<std::size_t>(index - 1)];
}

std::int32_t DisplayButtonsModel::IndexOfControl(const IItemControl& control) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // Compares addresses, not keys, so two buttons with the same key stay distinct; 0 means no
    // match.
    if (static_cast<const IItemControl*>(buttons_[i]->ControlModel().get()) == &control) {
      return static_cast<std::int32_t>(i + 1);
    }
  }
  return 0;
}

}  // namespace qv
