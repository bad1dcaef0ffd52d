/*
 * Models one display: its items, buttons, layout settings and focus. Changes go to the observer,
 * which also answers questions about window, size and font. User input enters through the click,
 * key and focus methods, which check the index and raise events through Raise, first to the
 * display's own sink and then to the stack's with the page number. Controls report back through
 * methods such as ControlChanged and CheckChanged, which find the item by its control. Displays
 * must be made with Create, since the lists need a weak pointer to a display already held by a
 * shared one.
 */
#include "controls/displaystack/DisplayModel.h"

#include "controls/displaystack/DisplayStackModel.h"
#include "platform/com/errors/ComError.h"

namespace qv {

std::shared_ptr<DisplayModel> DisplayModel::Create(std::string name) {
  auto display = std::make_shared<DisplayModel>(std::move(name));
  display->Initialise();
  return display;
}

DisplayModel::DisplayModel(std::string name) : name_(std::move(name)) {}

void DisplayModel::Initialise() {
  // Not possible in the constructor: weak_from_this is empty until a shared_ptr owns the display,
  // and the lists would then never reach it.
  items_ = std::make_shared<DisplayItemsModel>(weak_from_this());
  buttons_ = std::make_shared<DisplayButtonsModel>(weak_from_this());
}

void DisplayModel::StructureChanged() { Observer().OnStructureChanged(); }

void DisplayModel::SetCaption(const std::string& value) {
  caption_ = value;
  StructureChanged();
}

void DisplayModel::SetTitleStyle(std::int32_t value) {
  titleStyle_ = value;
  StructureChanged();
}

void DisplayModel::SetRedraw(bool value) {
  redraw_ = value;
  // Switching redraw off reports nothing; switching it on reports once, so that changes made
  // meanwhile are taken in.
  if (value) StructureChanged();
}

void DisplayModel::SetVisible(bool value) {
  visible_ = value;
  StructureChanged();
}

std::int32_t DisplayModel::GetActiveItem(bool lastFocused) {
  const std::int32_t index = lastFocused ? lastFocused_ : focused_;
  // An index beyond the current items counts as no item, so callers never get one that At would
  // refuse.
  return index <= items_->Count() ? index : 0;
}

void DisplayModel::SetItemFocus(std::int32_t index) { FocusItem(index); }

void DisplayModel::EnsureItemVisible(std::int32_t index) {
  // Throws for a bad index before the observer hears of it.
  items_->At(index);
  Observer().OnScrollToItem(index);
}

IRichToolTipPtr DisplayModel::DisplayToolTip(std::int32_t itemIndex, std::int32_t kind) {
  // Index 0 passes unchecked, as the tip then belongs to no item.
  if (itemIndex != 0) items_->At(itemIndex);
  toolTip_ = std::make_shared<RichToolTipModel>(itemIndex, kind);
  Observer().OnShowToolTip(itemIndex, *toolTip_);
  return toolTip_;
}

std::int32_t DisplayModel::ContainerTop() { return Observer().ItemAreaTop(); }

std::int32_t DisplayModel::ContainerHeight() { return Observer().ItemAreaHeight(); }

float DisplayModel::TextHeight(const std::string& /*text*/) { return Observer().FontHeight(); }

// The fallback id keeps the low 31 bits of the object's address, so it is not negative and fits a
// signed 32-bit value.
std::int64_t DisplayModel::Hwnd() {
  const std::int64_t id = Observer().WindowId();
  // Without a window the display still answers an id of its own.
  return id != 0 ? id : static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(this) & 0x7FFFFFFF);
}

// The observer's answer counts if it has one; otherwise a focused item stands for the focus.
bool DisplayModel::HasFocusWithin() { return Observer().FocusWithin().value_or(focused_ > 0); }

std::int32_t DisplayModel::Image(std::int32_t index) {
  if (index < spError || index > spInformation) {
    throw ComError(E_INVALIDARG, "KVXDisplay", "No picture " + std::to_string(index));
  }
  return index;
}

void DisplayModel::Relayout(bool /*scrollToTop*/) {
  // The layout events come first, so what their handlers change is in place when the observer is
  // told.
  RaiseLayoutEvents();
  StructureChanged();
}

void DisplayModel::Layout(bool fitWidth, std::int32_t columns, bool unitColumn, float labelWidth) {
  settings_.fitWidth = fitWidth;
  // Settings are brought into range instead of refused: 0 columns become 1, and a label width of
  // -5 becomes 0.
  settings_.columns = columns < 1 ? 1 : columns;
  settings_.unitColumn = unitColumn;
  settings_.labelWidth = labelWidth < 0 ? 0 : labelWidth;
  RaiseLayoutEvents();
  StructureChanged();
}

void DisplayModel::SetStyles(std::int32_t frameStyle, std::int32_t captionStyle, std::int32_t itemStyle) {
  settings_.frameStyle = frameStyle;
  settings_.captionStyle = captionStyle;
  settings_.itemStyle = itemStyle;
  StructureChanged();
}

void DisplayModel::SetLayoutLocked(bool value) {
  layoutLocked_ = value;
  // The lock holds back the reports of ItemsChanged, so unlocking sends one report for all the
  // items and buttons changed meanwhile.
  if (!value) StructureChanged();
}

void DisplayModel::SetCloseBox(bool value) {
  settings_.closeBox = value;
  StructureChanged();
}

void DisplayModel::SetMargins(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  settings_.margins[0] = left;
  settings_.margins[1] = top;
  settings_.margins[2] = right;
  settings_.margins[3] = bottom;
  StructureChanged();
}

void DisplayModel::SetMinimumItemHeight(std::int32_t value) {
  settings_.minimumItemHeight = value;
  StructureChanged();
}

// 1-based; 0 when the display is in no stack.
std::int32_t DisplayModel::PageIndex() const {
  auto stack = stack_.lock();
  return stack ? stack->IndexOf(*this) : 0;
}

// Either callback may be null to leave out that receiver. The sinks are taken from weak pointers
// or the stack at the moment of the call, so a missing one is skipped.
void DisplayModel::Raise(const std::function<void(IDisplayEvents&)>& own,
                         const std::function<void(IDisplayStackEvents&, std::int32_t)>& stack) {
  // The handlers may close or replace this display: keep it alive until they return.
  const auto self = shared_from_this();
  if (own) {
    if (auto sink = sink_.lock()) own(*sink);
  }
  if (!stack) return;
  if (auto owner = stack_.lock()) {
    // Looked up after the display's own handler has run: if that handler took the display off the
    // stack, the page is 0 and the stack event is dropped.
    const std::int32_t page = owner->IndexOf(*this);
    auto sink = owner->Sink();
    if (page > 0 && sink) stack(*sink, page);
  }
}

void DisplayModel::RaiseLayoutEvents() {
  // A copy, because a handler may add or remove items during the loop.
  const auto items = items_->All();
  for (const auto& item : items) {
    if (item->laidOut) continue;
    // Set before raising, so a handler that calls Layout again does not get the same event twice.
    item->laidOut = true;
    const bool parameter = item->IsParameter();
    Raise(nullptr, [&](IDisplayStackEvents& e, std::int32_t page) {
      // The index is found anew for each event, since earlier handlers may have shifted the items;
      // one removed meanwhile gives 0 and is skipped.
      const std::int32_t index = items_->IndexOf(item);
      if (index == 0) return;
      if (parameter) {
        e.ParameterLayout(page, index);
      } else {
        e.ActionLayout(page, index);
      }
    });
  }
}

void DisplayModel::ClickAction(std::int32_t itemIndex) {
  const auto& item = items_->At(itemIndex);
  if (item->IsParameter() || !item->Usable()) return;
  // The focus moves before the click is raised, so handlers see the focus events first and the
  // clicked item as the active one.
  FocusItem(itemIndex);
  Raise([&](IDisplayEvents& e) { e.ActionClick(itemIndex); },
        [&](IDisplayStackEvents& e, std::int32_t page) { e.ActionClick(page, itemIndex); });
}

void DisplayModel::ClickParameter(std::int32_t itemIndex) {
  // An action item is ignored. A hidden or disabled parameter item does not take the focus, but
  // its click is still raised.
  if (!items_->At(itemIndex)->IsParameter()) return;
  FocusItem(itemIndex);
  Raise(nullptr, [&](IDisplayStackEvents& e, std::int32_t page) { e.ParameterClick(page, itemIndex); });
}

void DisplayModel::ClickStateIcon(std::int32_t itemIndex) {
  items_->At(itemIndex);
  Raise(nullptr, [&](IDisplayStackEvents& e, std::int32_t page) { e.ParameterIcon2Click(page, itemIndex); });
}

void DisplayModel::ChooseMenuItem(std::int32_t itemIndex, std::int32_t menuItemIndex) {
  items_->At(itemIndex);
  Raise(nullptr, [&](IDisplayStackEvents& e, std::int32_t page) { e.ItemMenuClick(page, itemIndex, menuItemIndex); });
}

void DisplayModel::ClickButton(std::int32_t buttonIndex) {
  const auto& control = buttons_->At(buttonIndex)->ControlModel();
  // A disabled or hidden button swallows the click. Buttons do not change the focused item.
  if (!control->Enabled() || !control->Visible()) return;
  Raise([&](IDisplayEvents& e) { e.ButtonClick(buttonIndex); },
        [&](IDisplayStackEvents& e, std::int32_t page) { e.ButtonClick(page, buttonIndex); });
}

// In a stack, closing means cutting the stack back: page 3 asks it to keep 2 pages. Without a
// stack the display can just announce the close to its own sink, and the owner has to act on it.
void DisplayModel::Close() {
  if (auto stack = stack_.lock()) {
    const std::int32_t page = stack->IndexOf(*this);
    if (page > 0) stack->KeepPages(page - 1);
    return;
  }
  Raise([](IDisplayEvents& e) { e.DisplayClose(); }, nullptr);
}

// Index 0 takes the focus away. Going from item 2 to item 5 tells the observer 5, then raises
// ItemLostFocus for 2 and ItemGotFocus for 5.
void DisplayModel::FocusItem(std::int32_t itemIndex) {
  if (itemIndex != 0) {
    const auto& item = items_->At(itemIndex);
    // A hidden or disabled item is refused quietly and the focus stays where it was.
    if (!item->ControlModel()->Visible() || !item->ControlModel()->Enabled()) return;
  }
  if (itemIndex == focused_) return;
  const std::int32_t old = focused_;
  // Stored before any event, so a handler that asks sees the new focus, and one that focuses the
  // same item again ends at the check above.
  focused_ = itemIndex;
  // Not reset by 0, so GetActiveItem(true) still names the last item after the focus has left.
  if (itemIndex != 0) lastFocused_ = itemIndex;
  Observer().OnFocusItem(itemIndex);
  // The old item may have been removed by now; then no loss is raised for it.
  if (old > 0 && old <= items_->Count()) {
    Raise(nullptr, [&](IDisplayStackEvents& e, std::int32_t page) { e.ItemLostFocus(page, old); });
  }
  if (itemIndex > 0) {
    Raise(nullptr, [&](IDisplayStackEvents& e, std::int32_t page) { e.ItemGotFocus(page, itemIndex); });
  }
}

std::int32_t DisplayModel::PressKey(std::int32_t keyCode, std::int32_t shift) {
  Raise([&](IDisplayEvents& e) { e.KeyDown(keyCode, shift); },
        [&](IDisplayStackEvents& e, std::int32_t page) {
          // The callbacks capture keyCode by reference, so this check and the return value use the
          // code as it stands after the display's own handler. A code of 0 does not reach the
          // stack.
          if (keyCode != 0) e.KeyDown(page, keyCode, shift);
        });
  return keyCode;
}

void DisplayModel::ReleaseKey(std::int32_t keyCode, std::int32_t shift) {
  // Copied so that the event names the item focused when the key was released; without a focused
  // item nothing is raised.
  const std::int32_t item = focused_;
  if (item <= 0) return;
  Raise(nullptr, [&](IDisplayStackEvents& e, std::int32_t page) { e.ItemKeyUp(page, item, keyCode, shift); });
}

// A control found in neither list, such as one whose item is not yet added, is ignored.
void DisplayModel::ControlChanged(const IItemControl& control) {
  DisplayObserver& observer = Observer();
  if (const std::int32_t item = items_->IndexOfControl(control)) {
    observer.OnItemChanged(item);
  } else if (const std::int32_t button = buttons_->IndexOfControl(control)) {
    observer.OnButtonChanged(button);
  }
}

void DisplayModel::ItemsChanged() {
  // After a removal an index past the end would name no item, so it is dropped, without a
  // lost-focus event. This happens even while the layout is locked; just the report waits.
  if (focused_ > items_->Count()) focused_ = 0;
  if (lastFocused_ > items_->Count()) lastFocused_ = 0;
  if (!layoutLocked_) StructureChanged();
}

void DisplayModel::CheckChanged(const IItemControl& control) {
  const std::int32_t item = items_->IndexOfControl(control);
  if (item == 0) return;
  // The item's state carries the failed input check until the input passes or a value is given.
  const auto& model = items_->At(item);
  const std::int32_t state = model->ParamState();
  // Only the psCheckFailed bit changes, so other state bits survive: a failed check adds it to the
  // state and a passed one takes it out.
  model->SetParamState(model->CheckResult() != crOk ? state | psCheckFailed : state & ~psCheckFailed);
  // Raised after the new state is stored, so the handler reads the result of this check.
  Raise([&](IDisplayEvents& e) { e.ParameterStatusChange(item); }, nullptr);
}

void DisplayModel::ValueEdited(const IItemControl& control) {
  const std::int32_t item = items_->IndexOfControl(control);
  // Controls outside the items, such as those of buttons, carry no parameter value and are
  // ignored.
  if (item == 0) return;
  Raise(nullptr, [&](IDisplayStackEvents& e, std::int32_t page) { e.ParameterChange(page, item); });
}

void DisplayModel::FocusControl(const IItemControl& control) {
  if (const std::int32_t item = items_->IndexOfControl(control)) FocusItem(item);
}

bool DisplayModel::HasFocusedControl(const IItemControl& control) {
  // The test for a focused item is needed because an unknown control gives 0, which would equal
  // the 0 of "nothing focused".
  return focused_ > 0 && items_->IndexOfControl(control) == focused_;
}

}  // namespace qv
