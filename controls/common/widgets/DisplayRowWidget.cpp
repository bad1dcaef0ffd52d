/*
 * Builds the row of a display control, measures its parts and places them. The constructor makes
 * the label, the unit, the state icon and the two tips, and SetValueWidget adds the control's own
 * part. GetDimension combines the parts' needs with the base's minimums; SetLayout takes its
 * height from there and its widths from the caller.
 */
#include "controls/common/widgets/DisplayRowWidget.h"

#include <algorithm>

#include "controls/base/CQXDtmBase.h"
#include "controls/common/display/BaseDisplayCtrl.h"
#include "controls/common/widgets/HoverToolTip.h"
#include "controls/common/widgets/LinkLabelWidget.h"
#include "controls/common/widgets/StateIconWidget.h"
#include "controls/common/widgets/StaticRowLayout.h"

namespace qv::display {

// Members are initialised in their declared order: label_ copies the launcher before unit_ moves
// it away, so label_ must stay declared first.
DisplayRowWidget::DisplayRowWidget(CBaseDisplayCtrl& base, QWidget* parent, std::shared_ptr<IHelpLauncher> launcher,
                                   std::function<QPoint()> cursor)
    : QWidget(parent), base_(base), label_(new LinkLabelWidget(this, launcher)),
      unit_(new LinkLabelWidget(this, std::move(launcher))), stateIcon_(new StateIconWidget(this)) {
  setFont(font_.Get());
  labelTip_ = std::make_unique<HoverToolTip>(base_.ValueToolTip(), label_, cursor);
  stateTip_ = std::make_unique<HoverToolTip>(base_.StateToolTip(), stateIcon_, std::move(cursor));
  ShowState();
}

DisplayRowWidget::~DisplayRowWidget() {
  // The tips go before the windows they watch.
  labelTip_.reset();
  stateTip_.reset();
}

// Deletes the earlier part; null leaves the row without one. The explicit show is needed because a
// child added to a visible parent stays hidden.
void DisplayRowWidget::SetValueWidget(QWidget* value) {
  delete value_;
  value_ = value;
  if (value_) {
    value_->setParent(this);
    value_->setFont(font());
    value_->show();
  }
}

void DisplayRowWidget::ShowState() { stateIcon_->SetIcon(base_.StateIcon().Icon()); }

void DisplayRowWidget::GetDimension(std::int32_t& label, std::int32_t& value, std::int32_t& unit,
                                    std::int32_t& height) const {
  base_.GetMinDimension(label, value, unit, height);
  label = std::max(label, label_->TextExtent().width());
  unit = std::max(unit, unit_->TextExtent().width());
  height = std::max({height, label_->TextExtent().height(), stateIcon_->height()});
  if (value_) {
    value = std::max(value, value_->sizeHint().width());
    height = std::max(height, value_->sizeHint().height());
  }
}

void DisplayRowWidget::SetLayout(std::int32_t label, std::int32_t value, std::int32_t unit) {
  // Only the height is used from here on: a granted width below the measured need is taken as it
  // is.
  std::int32_t minLabel = 0, minValue = 0, minUnit = 0, height = 0;
  GetDimension(minLabel, minValue, minUnit, height);
  const std::int32_t valueWidth = std::min(value, CQXDtmBase::ciMaxControlLength);
  const StaticRowSpans spans = StaticRowLayout(StaticRowKind::Plain, label, valueWidth, unit, false, 0);
  // Centres a part vertically in the row: a part 16 high in a row of 24 gets top 4.
  auto centred = [height](QWidget* part, const RowSpan& span, std::int32_t h) {
    part->setGeometry(span.left, (height - h) / 2, span.Width(), h);
  };
  centred(label_, spans.label, label_->TextExtent().height());
  // The row's height already covers the part's size hint, so the value part fills the full height.
  if (value_) centred(value_, spans.value, std::max(value_->sizeHint().height(), height));
  // The icon keeps its own width and takes only its left edge from the layout.
  centred(stateIcon_, {spans.stateIcon.left, spans.stateIcon.left + stateIcon_->width()}, stateIcon_->height());
  centred(unit_, spans.unit, unit_->TextExtent().height());
  resize(std::max(spans.stateIcon.right, spans.unit.right), height);
}

}  // namespace qv::display
