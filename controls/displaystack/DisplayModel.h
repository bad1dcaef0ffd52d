#pragma once
// A display (a page of the stack, or a display used alone) without its widgets: items, buttons,
// settings, focus, the rich tool tip and the events. The widgets and the test double drive it
// through the user actions below; the events go to the display's sink and, for a page, to its stack.

#include <functional>
#include <memory>

#include "controls/displaystack/DisplayButtonsModel.h"
#include "controls/displaystack/DisplayItemsModel.h"
#include "controls/displaystack/DisplayObserver.h"
#include "controls/displaystack/RichToolTipModel.h"
#include "interfaces/displaystack/IDisplay.h"
#include "interfaces/displaystack/IDisplayEvents.h"

namespace qv {

class DisplayStackModel;

class DisplayModel : public virtual IDisplay, public std::enable_shared_from_this<DisplayModel> {
public:
  struct Settings {
    std::int32_t frameStyle = 0;
    std::int32_t captionStyle = 2;
    std::int32_t itemStyle = 0;
    bool closeBox = false;
    bool editDisplay = false;
    std::int32_t margins[4] = {4, 4, 4, 4};
    std::int32_t minimumItemHeight = 0;
    bool fitWidth = true;
    std::int32_t columns = 1;
    bool unitColumn = true;
    float labelWidth = 0;
  };

  // Creation through std::make_shared only, as the items keep a weak reference.
  static std::shared_ptr<DisplayModel> Create(std::string name = {});
  explicit DisplayModel(std::string name);
  void Initialise();

  std::string Name() override { return name_; }
  std::string Caption() override { return caption_; }
  void SetCaption(const std::string& value) override;
  Variant ExtraData() override { return extraData_; }
  void SetExtraData(const Variant& value) override { extraData_ = value; }
  IDisplayItemsPtr Items() override { return items_; }
  IDisplayButtonsPtr Buttons() override { return buttons_; }
  std::int32_t TitleStyle() override { return titleStyle_; }
  void SetTitleStyle(std::int32_t value) override;
  bool Redraw() override { return redraw_; }
  void SetRedraw(bool value) override;
  bool Visible() override { return visible_; }
  void SetVisible(bool value) override;
  std::int32_t GetActiveItem(bool lastFocused = true) override;
  void SetItemFocus(std::int32_t index) override;
  void EnsureItemVisible(std::int32_t index) override;
  IRichToolTipPtr DisplayToolTip(std::int32_t itemIndex, std::int32_t kind) override;
  std::int32_t ContainerTop() override;
  std::int32_t ContainerHeight() override;
  float TextHeight(const std::string& text) override;
  std::int64_t Hwnd() override;
  bool HasFocusWithin() override;
  std::int32_t Image(std::int32_t index) override;
  void Relayout(bool scrollToTop) override;
  void Layout(bool fitWidth, std::int32_t columns, bool unitColumn, float labelWidth) override;
  void SetStyles(std::int32_t frameStyle, std::int32_t captionStyle, std::int32_t itemStyle) override;
  void SetLayoutLocked(bool value) override;
  void SetCloseBox(bool value) override;
  void SetMargins(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  void SetMinimumItemHeight(std::int32_t value) override;
  void SetEventSink(const std::shared_ptr<IDisplayEvents>& sink) override { sink_ = sink; }

  // What the user does.
  void ClickAction(std::int32_t itemIndex);
  void ClickParameter(std::int32_t itemIndex);
  void ClickStateIcon(std::int32_t itemIndex);
  void ChooseMenuItem(std::int32_t itemIndex, std::int32_t menuItemIndex);
  void ClickButton(std::int32_t buttonIndex);
  void Close();
  void FocusItem(std::int32_t itemIndex);
  // A key pressed while the display (or its item itemIndex, 0 for none) has the focus; answers the
  // key code after the handlers (0: swallowed). The release is reported for the item.
  std::int32_t PressKey(std::int32_t keyCode, std::int32_t shift = 0);
  void ReleaseKey(std::int32_t keyCode, std::int32_t shift = 0);

  // From the items and controls.
  void ControlChanged(const IItemControl& control);
  void ItemsChanged();
  void CheckChanged(const IItemControl& control);
  void ValueEdited(const IItemControl& control);
  void FocusControl(const IItemControl& control);
  bool HasFocusedControl(const IItemControl& control);

  const std::shared_ptr<DisplayItemsModel>& ItemList() const noexcept { return items_; }
  const std::shared_ptr<DisplayButtonsModel>& ButtonList() const noexcept { return buttons_; }
  const Settings& DisplaySettings() const noexcept { return settings_; }
  bool LayoutLocked() const noexcept { return layoutLocked_; }
  const std::shared_ptr<RichToolTipModel>& ToolTip() const noexcept { return toolTip_; }
  void SetEditDisplay(bool value) { settings_.editDisplay = value; }
  void SetObserver(DisplayObserver* observer) { observer_ = observer; }
  void SetStack(const std::shared_ptr<DisplayStackModel>& stack) { stack_ = stack; }
  bool InStack() const { return !stack_.expired(); }

private:
  std::int32_t PageIndex() const;
  // Raises an event on the display's sink and, with the page index, on the stack's sink.
  void Raise(const std::function<void(IDisplayEvents&)>& own,
             const std::function<void(IDisplayStackEvents&, std::int32_t)>& stack);
  void RaiseLayoutEvents();
  void StructureChanged();
  DisplayObserver& Observer() { return observer_ ? *observer_ : headless_; }

  std::string name_;
  std::string caption_;
  Variant extraData_;
  std::shared_ptr<DisplayItemsModel> items_;
  std::shared_ptr<DisplayButtonsModel> buttons_;
  std::int32_t titleStyle_ = 0;
  bool redraw_ = true;
  bool visible_ = true;
  bool layoutLocked_ = false;
  Settings settings_;
  std::int32_t focused_ = 0;
  std::int32_t lastFocused_ = 0;
  std::shared_ptr<RichToolTipModel> toolTip_;
  std::weak_ptr<IDisplayEvents> sink_;
  std::weak_ptr<DisplayStackModel> stack_;
  DisplayObserver* observer_ = nullptr;
  DisplayObserver headless_;
};

}  // namespace qv
