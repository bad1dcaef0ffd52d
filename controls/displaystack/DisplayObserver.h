#pragma once
// What the widgets of a display are told by its model: the thin Qt layer follows the model.

#include <cstdint>
#include <optional>

namespace qv {

class RichToolTipModel;

class DisplayObserver {
public:
  virtual ~DisplayObserver() = default;
  // Items, buttons, caption or settings changed: the widgets are to be laid out again.
  virtual void OnStructureChanged() {}
  // One item's value, state or texts changed (1-based position).
  virtual void OnItemChanged(std::int32_t /*index*/) {}
  // One button's caption or state changed (1-based position).
  virtual void OnButtonChanged(std::int32_t /*index*/) {}
  virtual void OnFocusItem(std::int32_t /*index*/) {}
  virtual void OnScrollToItem(std::int32_t /*index*/) {}
  virtual void OnShowToolTip(std::int32_t /*itemIndex*/, RichToolTipModel& /*toolTip*/) {}
  // Geometry the widgets know; the model's defaults serve a display without widgets.
  virtual float FontHeight() { return 15.0f; }
  virtual std::int32_t ItemAreaTop() { return 0; }
  virtual std::int32_t ItemAreaHeight() { return 0; }
  virtual std::int64_t WindowId() { return 0; }
  // Whether the widgets hold the focus; nothing when there are no widgets.
  virtual std::optional<bool> FocusWithin() { return std::nullopt; }
};

}  // namespace qv
