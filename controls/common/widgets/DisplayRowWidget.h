#pragma once
// The window of a parameter display control: label, the control's own value part, unit and state
// icon in one row, laid out as a plain static row (the value 5 pixels behind the label, the unit 5
// behind the value, the icon 5 behind the unit) with the base's minimum widths; the label
// and unit are link labels, the label (tip 4000) and the state icon (tip 4001) have hover tool
// tips, and every part uses the font all controls share.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

#include "controls/common/display/LinkLabel.h"
#include "controls/common/widgets/DefaultFont.h"

namespace qv::display {

class CBaseDisplayCtrl;
class HoverToolTip;
class LinkLabelWidget;
class StateIconWidget;

class DisplayRowWidget : public QWidget {
public:
  // The base keeps the control's state (types, tips, state icon index); it outlives the window.
  DisplayRowWidget(CBaseDisplayCtrl& base, QWidget* parent = nullptr,
                   std::shared_ptr<IHelpLauncher> launcher = DesktopLauncher(), std::function<QPoint()> cursor = {});
  ~DisplayRowWidget() override;

  LinkLabelWidget* Label() const { return label_; }
  LinkLabelWidget* Unit() const { return unit_; }
  StateIconWidget* StateIcon() const { return stateIcon_; }
  QWidget* Value() const { return value_; }
  // The control's value part (an edit field, a combo box, a text); the row owns it from now on.
  void SetValueWidget(QWidget* value);
  // Shows the base's state icon index.
  void ShowState();

  // The widths that label, value and unit need and the row's height, at least the base minimums.
  void GetDimension(std::int32_t& label, std::int32_t& value, std::int32_t& unit, std::int32_t& height) const;
  // Places the parts in the widths granted; the row's width is the layout's total.
  void SetLayout(std::int32_t label, std::int32_t value, std::int32_t unit);

  HoverToolTip& LabelTip() const { return *labelTip_; }
  HoverToolTip& StateTip() const { return *stateTip_; }

private:
  CBaseDisplayCtrl& base_;
  DefaultFont font_;
  LinkLabelWidget* label_;
  LinkLabelWidget* unit_;
  StateIconWidget* stateIcon_;
  QWidget* value_ = nullptr;
  std::unique_ptr<HoverToolTip> labelTip_, stateTip_;
};

}  // namespace qv::display
