#pragma once
// IDisplay: one page of the display stack, or a display used alone (a message box). It holds
// parameter and action items, an optional button row and a caption.

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/displaystack/DisplayStackFwd.h"
#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class IDisplay : public virtual Object {
public:
  // The page's name in its stack (empty for a display used alone).
  virtual std::string Name() = 0;
  virtual std::string Caption() = 0;
  virtual void SetCaption(const std::string& value) = 0;
  // Whatever the caller keeps with the page (the DD menu or edit display it shows).
  virtual Variant ExtraData() = 0;
  virtual void SetExtraData(const Variant& value) = 0;
  virtual IDisplayItemsPtr Items() = 0;
  virtual IDisplayButtonsPtr Buttons() = 0;
  // 0: plain title; 1: title with the way back to the pages below.
  virtual std::int32_t TitleStyle() = 0;
  virtual void SetTitleStyle(std::int32_t value) = 0;
  // While False, changes are collected and shown when it is set True again.
  virtual bool Redraw() = 0;
  virtual void SetRedraw(bool value) = 0;
  virtual bool Visible() = 0;
  virtual void SetVisible(bool value) = 0;
  // The position of the item that has (or, with lastFocused, last had) the focus; 0 for none.
  virtual std::int32_t GetActiveItem(bool lastFocused = true) = 0;
  virtual void SetItemFocus(std::int32_t index) = 0;
  // Scrolls the item at that position into view.
  virtual void EnsureItemVisible(std::int32_t index) = 0;
  // The rich tool-tip window of an item, shown beside it; kind 3 is a short help, 9 an information.
  virtual IRichToolTipPtr DisplayToolTip(std::int32_t itemIndex, std::int32_t kind) = 0;
  // The area that holds the items, in pixels of the display.
  virtual std::int32_t ContainerTop() = 0;
  virtual std::int32_t ContainerHeight() = 0;
  // Height in pixels of a text in the display's font.
  virtual float TextHeight(const std::string& text) = 0;
  // The window id of the item area; 0 while it has none.
  virtual std::int64_t Hwnd() = 0;
  // Whether the input focus is on one of the display's items (or inside their area).
  virtual bool HasFocusWithin() = 0;
  // A picture of the image source (enumStockPicture); raises ComError for an unknown index.
  virtual std::int32_t Image(std::int32_t index) = 0;
  // Arranges the items again after visibility or unit changes.
  virtual void Relayout(bool scrollToTop) = 0;
  // Lays the page out: fit to width, columns, units in a column of their own, label column width in
  // text heights (0 fits the longest label).
  virtual void Layout(bool fitWidth, std::int32_t columns, bool unitColumn, float labelWidth) = 0;
  // Frame: 0 flat, 4 raised; caption bar: 0 none, 2 bold bar; items: 2 with separators.
  virtual void SetStyles(std::int32_t frameStyle, std::int32_t captionStyle, std::int32_t itemStyle) = 0;
  // While True, adding items does not lay the display out.
  virtual void SetLayoutLocked(bool value) = 0;
  // The caption bar has a close box, which raises DisplayClose.
  virtual void SetCloseBox(bool value) = 0;
  virtual void SetMargins(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) = 0;
  // The least height in pixels of the item area.
  virtual void SetMinimumItemHeight(std::int32_t value) = 0;
  // The listener of the display's events; kept weakly.
  virtual void SetEventSink(const std::shared_ptr<IDisplayEvents>& sink) = 0;
};

}  // namespace qv
