#pragma once
// What the widgets of a display are told by its model: the thin Qt layer follows the model.

#include <cstdint>

namespace qv {

class RichToolTipModel;

class DisplayObserver {
public:
  virtual ~DisplayObserver() = default;
  // Items, buttons, caption or settings changed: the widgets are to be laid out again.
  virtual void StructureChanged() {}
  // One item's value, state or texts changed (1-based position).
  virtual void ItemChanged(std::int32_t /*index*/) {}
  // One button's caption or state changed (1-based position).
  virtual void ButtonChanged(std::int32_t /*index*/) {}
  virtual void FocusItem(std::int32_t /*index*/) {}
  virtual void ScrollToItem(std::int32_t /*index*/) {}
  virtual void ShowToolTip(std::int32_t /*itemIndex*/, RichToolTipModel& /*toolTip*/) {}
  // Geometry the widgets know; the model's defaults serve a display without widgets.
  virtual float TextHeight() { return 15.0f; }
  virtual std::int32_t ContainerTop() { return 0; }
  virtual std::int32_t ContainerHeight() { return 0; }
  virtual std::int64_t WindowId() { return 0; }
};

}  // namespace qv
