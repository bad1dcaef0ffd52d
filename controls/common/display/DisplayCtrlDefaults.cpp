#include "controls/common/display/DisplayCtrlDefaults.h"

namespace qv::display {

HRESULT CDisplayCtrlDefaults::CalculateLayout(std::int32_t labelDx, std::int32_t controlDx, std::int32_t unitDx,
                                              std::int32_t& xPosControl, std::int32_t& xPosUnit, std::int32_t& dx) {
  return DisplayBase().CalculateLayout(labelDx, controlDx, unitDx, xPosControl, xPosUnit, dx);
}

HRESULT CDisplayCtrlDefaults::GetType(std::int32_t& parType, std::int32_t& varType, std::int32_t& controlType) {
  const CBaseDisplayCtrl& base = DisplayBase();
  parType = base.GetParType();
  varType = base.GetVarType();
  controlType = base.GetControlType();
  return S_OK;
}

HRESULT CDisplayCtrlDefaults::SetType(std::int32_t parType, std::int32_t varType, std::int32_t controlType) {
  CBaseDisplayCtrl& base = DisplayBase();
  base.SetParType(parType);
  base.SetVarType(varType);
  base.SetControlType(controlType);
  return S_OK;
}

}  // namespace qv::display
