/*
 * Defines a button, which pairs a tag with an item control, and the list that creates and owns
 * such buttons. The list hands its display on to each new button's control and reports additions
 * to that display.
 */
#pragma once
// The button row of a display, 1-based, and its buttons.

#include <memory>
#include <vector>

#include "controls/displaystack/ItemControlModel.h"
#include "interfaces/displaystack/IDisplayButtons.h"

namespace qv {

// The caption and the other visible state live in the control; the button itself adds just the
// tag.
class DisplayButtonModel : public IDisplayButton {
public:
  DisplayButtonModel(const std::string& key, const std::string& caption, std::weak_ptr<DisplayModel> display);
  std::int32_t Tag() override { return tag_; }
  void SetTag(std::int32_t value) override { tag_ = value; }
  IItemControlPtr Control() override { return control_; }
  const std::shared_ptr<ItemControlModel>& ControlModel() const noexcept { return control_; }

private:
  std::int32_t tag_ = 0;
  std::shared_ptr<ItemControlModel> control_;
};

class DisplayButtonsModel : public IDisplayButtons {
public:
  explicit DisplayButtonsModel(std::weak_ptr<DisplayModel> display) : display_(std::move(display)) {}
  IDisplayButtonPtr Add(const std::string& key, const std::string& caption) override;
  std::int32_t Count() override { return static_cast<std::int32_t>(buttons_.size()); }
  IDisplayButtonPtr item(std::int32_t index) override { return At(index); }

  // Throws for an index outside 1 to Count(). The reference points into the list, so copy the
  // pointer before adding buttons.
  const std::shared_ptr<DisplayButtonModel>& At(std::int32_t index) const;
  std::int32_t IndexOfControl(const IItemControl& control) const;
  const std::vector<std::shared_ptr<DisplayButtonModel>>& All() const noexcept { return buttons_; }

private:
  // Weak because the display owns this list; a shared pointer back would keep both alive forever.
  std::weak_ptr<DisplayModel> display_;
  std::vector<std::shared_ptr<DisplayButtonModel>> buttons_;
};

}  // namespace qv
