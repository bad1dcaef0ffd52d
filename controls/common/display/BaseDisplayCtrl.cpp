/*
 * Holds the widget-free logic shared by parameter controls: column positions, default limits,
 * handling, labels and the state tool tip. Distances come from the static fields of CQXDtmBase,
 * labels from the layout model handed in, and one option from the registry. Values that cannot be
 * converted fall back to a default, while a failing layout model raises a ComError.
 */
#include "controls/common/display/BaseDisplayCtrl.h"

#include <limits>

#include "controls/base/CQXDtmBase.h"
#include "controls/common/display/DisplayVariable.h"
#include "controls/common/display/LanguageText.h"
#include "interfaces/displaycontrols/DisplayControlTypes.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKeyPath.h"
#include "platform/registry/RegistryValue.h"

namespace qv::display {

using namespace qv::layout;

CBaseDisplayCtrl::CBaseDisplayCtrl() {
  // The widest range of the time value type: the 64-bit count of 1/32 ms either way.
  dateMin_.FromVariant(TYPE_DD_TIMEVALUE, Variant(std::numeric_limits<std::int64_t>::min()));
  dateMax_.FromVariant(TYPE_DD_TIMEVALUE, Variant(std::numeric_limits<std::int64_t>::max()));
}

// Places the columns from left to right: label, control, icon, unit. With distances of 20, 10 and
// 5 and an icon 20 wide, a label of 100, a control of 50 and a unit of 30 give xControl 120, xUnit
// 120 + 50 + 10 + 20 + 5 = 205 and dx 235. The distances are shared and can grow, so positions
// calculated earlier may no longer match.
HRESULT CBaseDisplayCtrl::CalculateLayout(std::int32_t labelDx, std::int32_t controlDx, std::int32_t unitDx,
                                          std::int32_t& xControl, std::int32_t& xUnit, std::int32_t& dx) const {
  // The cap affects the positions alone; the caller's own control width is not changed.
  const std::int32_t control = std::min(controlDx, CQXDtmBase::ciMaxControlLength);
  xControl = labelDx + CQXDtmBase::GetDefDistanceLabelControl();
  xUnit = xControl + control + CQXDtmBase::GetDefDistanceControlIcon() + CQXDtmBase::GetDefIcondx() +
          CQXDtmBase::GetDefDistanceIconUnit();
  dx = xUnit + unitDx;
  return S_OK;
}

void CBaseDisplayCtrl::SetDisplayProperties(std::int32_t condition, const std::string& align,
                                            const std::string& format) {
  displayCondition = condition;
  alignment = align;
  formatControl = format;
}

bool CBaseDisplayCtrl::GetMinDimension(std::int32_t& label, std::int32_t& control, std::int32_t& unit,
                                       std::int32_t& height) const {
  label = CQXDtmBase::ciMinLabelLength;
  control = CQXDtmBase::ciMinControlLength;
  unit = CQXDtmBase::ciMinUnitLength;
  height = CQXDtmBase::ciMinControlHeight;
  return true;
}

// Fills just the pair of limits that belongs to the family of the type: double, signed or
// unsigned. The other pairs keep what an earlier call left, and an unknown type changes nothing,
// so a reader of Limits() must pick the pair by the same type.
void CBaseDisplayCtrl::SetDefaultRange(std::int32_t varType) {
  auto setDouble = [this](double limit) { limits_.doubleMin = -limit, limits_.doubleMax = limit; };
  auto setSigned = [this](std::int64_t min, std::int64_t max) { limits_.signedMin = min, limits_.signedMax = max; };
  auto setUnsigned = [this](std::uint32_t max) { limits_.unsignedMin = 0, limits_.unsignedMax = max; };
  switch (varType) {
    case TYPE_DD_FLOAT:
      setDouble(3.4028234663853E+38);
      break;
    case TYPE_DD_INT8:
      setSigned(-128, 127);
      break;
    case TYPE_DD_INT16:
      setSigned(-32768, 32767);
      break;
    case TYPE_DD_INT24:
      setSigned(-8388608, 8388607);
      break;
    case TYPE_DD_INT32:
      setSigned(-2147483648LL, 2147483647);
      break;
    case TYPE_DD_UINT8:
      setUnsigned(255);
      break;
    case TYPE_DD_UINT16:
    case TYPE_DD_INDEX:
      setUnsigned(65535);
      break;
    case TYPE_DD_UINT24:
      setUnsigned(16777215);
      break;
    case TYPE_DD_UINT32:
    case TYPE_DD_ULONG:
      setUnsigned(4294967295u);
      break;
    default:
      // A range test: the codes from TYPE_DD_INT8_FP to TYPE_DD_UINT32_FP must stay one unbroken
      // run, as any code between them gets the double limits.
      if (varType == TYPE_DD_DOUBLE || (varType >= TYPE_DD_INT8_FP && varType <= TYPE_DD_UINT32_FP))
        setDouble(1.7976931348623157E+308);
  }
}

void CBaseDisplayCtrl::SetHandlingType(const Variant& handling) {
  // A value that cannot be converted counts as no bits at all, which makes the control read only.
  const std::int32_t bits = TryValue([&] { return CLng(handling); }).value_or(0);
  if ((bits & HANDLING_WRITE) == 0) handling_ = 0;
  else handling_ = (bits & HANDLING_READ) ? 1 : 2;
}

bool CBaseDisplayCtrl::IsShowVariableName() {
  if (showVariableNameRead_) return showVariableName_;
  // Set before the read, so that a failed read is not tried again; this object never sees a later
  // change in the registry.
  showVariableNameRead_ = true;
  // Read only: a value that cannot be read leaves the option off.
  showVariableName_ = TryValue([] {
                        const auto value = RegistryHive::Default()->FindValue(
                            RegistryKeyPath::Parse("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\EDD"), "ShowVariableName");
                        // Only a numeric value other than 0 switches the option on; text such as
                        // "1" does not.
                        return value && value->IsNumber() && value->Number() != 0;
                      }).value_or(false);
  return showVariableName_;
}

// "A&B" becomes "A&&B". Apply it once per text: a second pass would double the ampersands again.
std::string CBaseDisplayCtrl::EscapeLabelText(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    escaped += c;
    if (c == '&') escaped += '&';
  }
  return escaped;
}

std::string CBaseDisplayCtrl::GetGuiLabel(const std::string& id) const {
  auto layout = std::dynamic_pointer_cast<IGuiXmlModel>(model_);
  std::string text;
  // A model that does not offer IGuiXmlModel is treated like no model, with empty text and no
  // error.
  if (!layout) return text;
  const HRESULT result = layout->GetGuiLabel(id, text);
  if (result < 0) throw ComError(result, IID_IGuiXmlModel, "The layout model failed.");
  return text;
}

// Accepts a plain 32-bit code or a one-dimensional array of at least three items: state code,
// error code, error text. Anything else yields 1 and leaves the tool tip alone. For {2, 17, text}
// the result is 2, and the tip shows the text followed by the number 17.
std::int32_t CBaseDisplayCtrl::SetStateToolTip(const CDisplayVariable* binding, const Variant& state) {
  // A bare code says nothing about an error, so the tip keeps its former text.
  if (state.VarType() == VT_I4) return static_cast<std::int32_t>(state.WholeValue());
  if (!state.IsArray() || state.IsByteArray() || state.AsArray().Dimensions() != 1 || state.AsArray().Count() < 3)
    return 1;
  const auto& items = state.AsArray();
  // Counted from the lower bound, since an array need not start at 0.
  const auto code = TryValue([&] { return CLng(items[items.LBound()]); });
  const auto errorCode = TryValue([&] { return CLng(items[items.LBound() + 1]); });
  const auto errorText = TryValue([&] { return CStr(items[items.LBound() + 2]); });
  if (!code || !errorCode || !errorText) return 1;
  if (*errorCode != 0) {
    // Without a binding there is no variable to choose the language, so the "en" segment is taken.
    const std::string text =
        binding ? binding->SelectLanguageText(*errorText) : SelectLanguageSegment(*errorText, "en");
    stateTip_.SetText(GetGuiLabel("toolInfoStateErrorText") + text + "\r\n" + GetGuiLabel("toolInfoStateErrorCode") +
                      std::to_string(*errorCode));
  } else {
    // Error code 0 clears the tip, so that an earlier error does not linger.
    stateTip_.SetText("");
  }
  return *code;
}

}  // namespace qv::display
