#pragma once
// CBaseDisplayCtrl: what every parameter display control shares, apart from its widgets: the
// three types, the default value limits of the data type, the handling, the layout arithmetic,
// the label escaping, the registry option that adds the variable id to tool tips, the GUI labels
// of the layout model and the state tool tip.

#include <cstdint>
#include <memory>
#include <string>

#include "controls/common/display/DateTimeValue.h"
#include "controls/common/display/StateIcon.h"
#include "controls/common/display/ToolTipWindow.h"
#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"

namespace qv::display {

class CDisplayVariable;

struct DefaultLimits {
  double doubleMin = 0, doubleMax = 0;
  std::int64_t signedMin = 0, signedMax = 0;
  std::uint32_t unsignedMin = 0, unsignedMax = 0;
};

class CBaseDisplayCtrl {
public:
  CBaseDisplayCtrl();
  virtual ~CBaseDisplayCtrl() = default;

  void SetControlType(std::int32_t type) { controlType_ = type; }
  std::int32_t GetControlType() const { return controlType_; }
  void SetVarType(std::int32_t type) { varType_ = type; }
  std::int32_t GetVarType() const { return varType_; }
  void SetParType(std::int32_t type) { parType_ = type; }
  std::int32_t GetParType() const { return parType_; }

  HRESULT CalculateLayout(std::int32_t labelDx, std::int32_t controlDx, std::int32_t unitDx, std::int32_t& xControl,
                          std::int32_t& xUnit, std::int32_t& dx) const;
  void SetDisplayProperties(std::int32_t displayCondition, const std::string& alignment, const std::string& format);
  bool GetMinDimension(std::int32_t& label, std::int32_t& control, std::int32_t& unit, std::int32_t& height) const;
  void SetDefaultRange(std::int32_t varType);
  const DefaultLimits& Limits() const { return limits_; }
  const CDateTimeValue& DateMin() const { return dateMin_; }
  const CDateTimeValue& DateMax() const { return dateMax_; }
  // The handling bits: write clear read only (0), both read/write (1), write alone write only (2).
  void SetHandlingType(const Variant& handling);
  std::int32_t Handling() const { return handling_; }
  // The registry value "ShowVariableName" below SOFTWARE\Quorvane\EDD, read once, read-only.
  bool IsShowVariableName();
  // Every "&" doubled, so that a label shows its ampersands and underlines nothing.
  static std::string EscapeLabelText(const std::string& text);

  void SetLayoutModel(const ObjectPtr& model) { model_ = model; }
  const ObjectPtr& LayoutModel() const { return model_; }
  // The GUI label of the layout model; empty without a model.
  std::string GetGuiLabel(const std::string& id) const;
  // The state code of a SetState value, and the state tool tip of an error (Part of SetState).
  std::int32_t SetStateToolTip(const CDisplayVariable* binding, const Variant& state);

  CToolTipWindow& ValueToolTip() { return valueTip_; }
  CToolTipWindow& StateToolTip() { return stateTip_; }
  CStateIcon& StateIcon() { return stateIcon_; }

  std::int32_t displayCondition = 0;
  std::string alignment;
  std::string formatControl;

private:
  std::int32_t parType_ = 0, varType_ = 0, controlType_ = 0;
  DefaultLimits limits_;
  CDateTimeValue dateMin_, dateMax_;
  std::int32_t handling_ = 1;
  ObjectPtr model_;
  CToolTipWindow valueTip_{4000};
  CToolTipWindow stateTip_{4001};
  CStateIcon stateIcon_;
  bool showVariableNameRead_ = false;
  bool showVariableName_ = false;
};

}  // namespace qv::display
