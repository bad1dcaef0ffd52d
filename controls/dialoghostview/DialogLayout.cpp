// The display dialog's layout: measuring and placing its controls in columns, the scroll bars,
// scrolling, activation and display style.

#include <algorithm>

#include "controls/dialoghostview/CDisplayDlgControl.h"
#include "controls/dialoghostview/DialogWindow.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"

namespace qv::display {

using namespace qv::layout;

namespace {

constexpr std::int32_t kValueUnitGap = 5;
constexpr std::int32_t kHeadlineAllowance = 26;
constexpr std::int32_t kColumnExtra = 46;
constexpr std::int32_t kFirstColumnLeft = 5;
constexpr std::int32_t kColumnTop = 10;
constexpr std::int32_t kColumnGap = 20;
constexpr std::int32_t kEmptyField = 10;
constexpr std::int32_t kScrollSlack = 30;
// Value width that a row falls back to when its unit doesn't fit under the maximum value width.
constexpr std::int32_t kMinValueWidth = 30;

// Types that share the common label, value and unit columns. The layout gives the others their own
// size, except new column and empty field, which only move the placing position.
bool IsAlignedRow(std::int32_t type) {
  switch (type) {
    case CONTROL_EDIT:
    case CONTROL_STATIC:
    case CONTROL_BUTTON:
    case CONTROL_LIST:
    case CONTROL_COMBO:
    case CONTROL_RADIO:
    case CONTROL_CHECKBOX:
    case CONTROL_LED:
    case CONTROL_LED_HANDLING:
    case CONTROL_HEADLINE:
    case CONTROL_MODULE:
      return true;
    default:
      return false;
  }
}

// Label, value and unit widths a control is laid out with, the unit within the value width. A unit
// that leaves the value less than its lower bound shrinks instead.
struct RowLayout {
  std::int32_t label, value, unit;
};

// With value 200, unit 40 and no effective maximum, the value gets 200 - 40 - 5 = 155 and the unit
// keeps 40. With a maximum of 40, the value arrives as 40 and 40 + 5 isn't below 40, so the value
// gets 30 and the unit shrinks to 40 - 30 - 5 = 5.
RowLayout AlignedRowLayout(std::int32_t label, std::int32_t value, std::int32_t unit, std::int32_t maxValueWidth) {
  if (unit <= 0) return {label, value, 0};
  if (unit + kValueUnitGap < maxValueWidth) return {label, value - unit - kValueUnitGap, unit};
  return {label, kMinValueWidth, std::max(value - kMinValueWidth - kValueUnitGap, 0)};
}

}  // namespace

// Works in two passes over the listed controls: the first measures the widest label and value, the
// second walks x and y down the columns and stores a rectangle in each record it places. Moving
// the windows is left to PositionControls. Needs active_ to be set, otherwise the old rectangles
// and content size stay.
HRESULT CDisplayDlgControl::ComputeLayout() {
  if (std::none_of(controls_.begin(), controls_.end(), [](const auto& record) { return record != nullptr; }))
    return E_FAIL;
  if (!active_) return S_FALSE;

  HRESULT result = S_FALSE;
  std::int32_t widestLabel = 0, widestValue = 0, rowHeight = 0;
  // Indexed by record->index, which therefore has to lie within controls_. Hiding a control leaves
  // a null slot behind, so the indexes of the others don't shift.
  std::vector<std::int32_t> units(controls_.size(), 0);
  contentWidth_ = contentHeight_ = 0;
  for (auto& record : controls_) {
    if (!record) continue;
    result = record->ReadType();
    units[record->index] = 0;
    if (result < 0) continue;
    const std::int32_t type = record->controlType;
    std::int32_t l = 0, v = 0, u = 0, h = 0;
    if (!IsAlignedRow(type)) continue;
    result = record->control->GetDimension(l, v, u, h);
    if (result < 0) continue;
    // A headline, or a module without a label, spans label and value together, so it widens both
    // by half of what doesn't fit, rounded up. With label 100, value 150 and a headline of 301,
    // the excess is 301 - 250 - 26 = 25 and both grow by 13.
    if (type == CONTROL_HEADLINE || (type == CONTROL_MODULE && l <= 0)) {
      const std::int32_t excess = l + v - widestValue - widestLabel - kHeadlineAllowance;
      if (excess > 0) {
        widestLabel += (excess + 1) / 2;
        widestValue += (excess + 1) / 2;
      }
      continue;
    }
    units[record->index] = u;
    // The unit counts as part of the value width here because AlignedRowLayout takes it and the
    // gap out again.
    if (u > 0) v += u + kValueUnitGap;
    widestLabel = std::max(widestLabel, l);
    widestValue = std::max(widestValue, v);
    // Radio, list and checkbox heights don't raise the common row height, which would stretch the
    // other rows too. In the second pass such a control still advances y by its own height if that
    // is larger.
    if (type != CONTROL_RADIO && type != CONTROL_LIST && type != CONTROL_CHECKBOX) rowHeight = std::max(rowHeight, h);
  }
  // maxValueWidth_ starts at the largest 32-bit value, which leaves the width uncapped.
  widestValue = std::min(widestValue, maxValueWidth_);
  const std::int32_t columnWidth = widestLabel + widestValue + kColumnExtra;
  if (result < 0) return result;

  std::int32_t x = kFirstColumnLeft, y = kColumnTop, widestItem = 0;
  // True at the top of a column and after an empty field, so a column never starts with a gap and
  // several empty fields in a row add only one.
  bool columnTop = true;
  for (auto& record : controls_) {
    if (!record) continue;
    result = record->ReadType();
    if (result < 0) continue;
    const std::int32_t type = record->controlType;
    std::int32_t l = 0, v = 0, u = 0, h = 0;
    // The next column starts right of the widest item placed in this one: after a first column 300
    // wide, x goes from 5 to 5 + 300 + 20 = 325.
    if (type == CONTROL_NEWCOLUMN) {
      x += widestItem + kColumnGap;
      widestItem = 0;
      y = kColumnTop;
      contentWidth_ = std::max(contentWidth_, x);
      contentHeight_ = std::max(contentHeight_, kColumnTop);
      columnTop = true;
      continue;
    }
    if (type == CONTROL_EMPTYFIELD) {
      if (!columnTop) y += kEmptyField;
      columnTop = true;
      continue;
    }
    if (IsAlignedRow(type)) {
      if (!record->control) continue;
      const RowLayout row = AlignedRowLayout(widestLabel, widestValue, units[record->index], maxValueWidth_);
      if (record->active) record->control->SetLayout(row.label, row.value, row.unit);
      // The control is measured again because the layout just set can change its size.
      record->ReadType();
      result = record->control->GetDimension(l, v, u, h);
      record->rect = {x, y, x + columnWidth, y + h};
      // A control that reports no height or no width takes no room: y stays, and the next control
      // is placed at the same spot.
      if (result >= 0 && (v + u + l) * h > 0) {
        widestItem = std::max(widestItem, columnWidth);
        y += std::max(h, rowHeight);
        contentWidth_ = std::max(contentWidth_, record->rect.right);
        contentHeight_ = std::max(contentHeight_, y);
        columnTop = false;
      }
    } else {
      // A control outside the aligned grid keeps its own size and advances y by exactly its
      // height, without the common row height.
      if (!record->control) continue;
      result = record->control->GetDimension(l, v, u, h);
      record->rect = {x, y, x + v, y + h};
      if (l + v + u > widestItem) widestItem = v;
      contentWidth_ = std::max(contentWidth_, x + v);
      contentHeight_ = std::max(contentHeight_, y + h);
      y += h;
      columnTop = false;
    }
    // Rectangles turn into window coordinates only now, after the content size was taken, so the
    // content size doesn't depend on scrolling. A row at y 110 with the vertical bar at 100 gets
    // top 10.
    record->rect.left -= horizontal_.position;
    record->rect.right -= horizontal_.position;
    record->rect.top -= vertical_.position;
    record->rect.bottom -= vertical_.position;
  }
  return result;
}

// Updates of the window are off while the hosts move, so it isn't repainted for each one. Both
// branches must reach the line that turns them on again.
HRESULT CDisplayDlgControl::PositionControls() {
  if (!window_) return S_FALSE;
  window_->setUpdatesEnabled(false);
  HRESULT result = S_OK;
  if (displayType_ == DISPLAY_SINGLE_MODULE) {
    CDisplayControl* first = controls_.empty() ? nullptr : controls_.front().get();
    if (first && first->control) {
      const std::int32_t w = window_->width(), h = window_->height();
      first->control->SetSize(w, h);
      ComputeLayout();
      // Set after ComputeLayout, which would otherwise leave the column rectangle here instead of
      // the full window area.
      first->rect = {0, 0, w, h};
      first->PlaceHost();
    }
    result = S_FALSE;
  } else {
    ComputeLayout();
    for (auto& record : controls_) {
      if (!record) continue;
      result = record->ReadType();
      if (result >= 0 && record->controlType != CONTROL_NEWCOLUMN && record->controlType != CONTROL_EMPTYFIELD)
        record->PlaceHost();
    }
  }
  window_->setUpdatesEnabled(true);
  return result;
}

// Compares the window with the content size of the last ComputeLayout, so a layout has to run
// first. When a bar goes away, its position is reset and the rectangles still carry the old
// offset; the return value tells the caller to place the controls again.
bool CDisplayDlgControl::UpdateScrollBars() {
  if (!window_) return false;
  const QSize client = window_->ClientSize();
  const bool custom = displayType_ == DISPLAY_CUSTOM;
  bool reset = false;
  for (const bool horizontal : {true, false}) {
    ScrollBarState& bar = horizontal ? horizontal_ : vertical_;
    const bool wasShown = bar.shown;
    bar.shown = custom && (horizontal ? client.width() < contentWidth_ : client.height() < contentHeight_);
    if (wasShown && !bar.shown) {
      bar.position = bar.range.minimum;
      window_->SetBarPosition(horizontal, bar.position);
      reset = true;
    }
  }
  if (horizontal_.shown || vertical_.shown) SetScrollRanges();
  window_->ShowBar(true, horizontal_.shown);
  window_->ShowBar(false, vertical_.shown);
  return reset;
}

// The range reaches 30 beyond the content: content 500 high in a window of 200 gives a maximum of
// 530, and the vertical position then ends at 530 - 200 = 330.
void CDisplayDlgControl::SetScrollRanges() {
  const QSize client = window_->ClientSize();
  horizontal_.range = {0, contentWidth_ + kScrollSlack};
  vertical_.range = {0, contentHeight_ + kScrollSlack};
  window_->SetBar(true, horizontal_.range.maximum, client.width());
  window_->SetBar(false, vertical_.range.maximum, client.height());
}

HRESULT CDisplayDlgControl::LayoutDisplay() {
  if (!active_ || !window_) return S_FALSE;
  const HRESULT result = PositionControls();
  // The second round places the controls without the offset of the bar that went away, then
  // decides the bars on the new content size.
  if (UpdateScrollBars()) {
    PositionControls();
    UpdateScrollBars();
  }
  window_->update();
  return result;
}

HRESULT CDisplayDlgControl::DisplayActivation(std::int32_t active) {
  for (auto& record : controls_)
    if (record) record->Activate(active != 0);
  // Has to be set before the layout calls, which do nothing while the dialog isn't active.
  active_ = active != 0;
  if (active_) {
    ComputeLayout();
    LayoutDisplay();
  }
  return S_OK;
}

HRESULT CDisplayDlgControl::SetDisplayStyle(std::int32_t displayStyle) {
  const bool changed = displayStyle != displayStyle_;
  displayStyle_ = displayStyle;
  // Reaches listed controls only; a hidden one gets the stored style from ReactivateControl when
  // it is shown again.
  for (auto& record : controls_)
    if (record && record->control) record->control->SetDisplayStyle(displayStyle);
  if (changed) {
    ComputeLayout();
    LayoutDisplay();
  }
  return S_OK;
}

HRESULT CDisplayDlgControl::MouseWheel(std::int32_t wParam, std::int32_t) {
  // The high word is the signed wheel delta, read here as unsigned: -120 arrives as 0xFF88, which
  // is at least 0x8000 and scrolls down. The size of the delta doesn't matter; each message is one
  // line step.
  const auto delta = static_cast<std::uint32_t>(wParam) >> 16;
  VerticalScroll(delta >= 0x8000 ? SB_LINEDOWN : SB_LINEUP);
  return S_OK;
}

void CDisplayDlgControl::OnResize() {
  // A single module fills the window, so each resize lays it out again. Otherwise this happens
  // only while active, when a bar went away or the style differs from the one at the last layout
  // done here.
  if (displayType_ == DISPLAY_SINGLE_MODULE ||
      (active_ && (UpdateScrollBars() || displayStyle_ != displayStyleAtLastLayout_))) {
    displayStyleAtLastLayout_ = displayStyle_;
    LayoutDisplay();
  }
}

// Scrolling is a new layout: ComputeLayout subtracts the stored position from each rectangle, so
// the position must be set first.
void CDisplayDlgControl::ScrollTo(bool horizontal, std::int32_t position) {
  (horizontal ? horizontal_ : vertical_).position = position;
  window_->SetBarPosition(horizontal, position);
  LayoutDisplay();
}

void CDisplayDlgControl::VerticalScroll(std::int32_t code, std::int32_t thumb) {
  if (!active_ || !window_) return;
  ScrollTo(false, VerticalScrollPosition(code, vertical_.position, window_->ClientSize().height(), vertical_.range,
                                         vertical_.shown, thumb));
}

void CDisplayDlgControl::HorizontalScroll(std::int32_t code, std::int32_t thumb) {
  if (!active_ || !window_) return;
  ScrollTo(true, HorizontalScrollPosition(code, horizontal_.position, window_->ClientSize().width(), horizontal_.range,
                                          thumb));
}

bool CDisplayDlgControl::ScrollByKey(int key, bool control) {
  const auto request = KeyScrollRequest(key, control);
  if (!request) return false;
  // A scroll key gives true even while its bar is hidden; the request is then dropped.
  if ((request->horizontal ? horizontal_ : vertical_).shown)
    request->horizontal ? HorizontalScroll(request->code) : VerticalScroll(request->code);
  return true;
}

}  // namespace qv::display
