#include "controls/framebase/FrameDisplayCtrl.h"

namespace qv::display {

HRESULT CFrameDisplayCtrl::CalculateLayout(std::int32_t labelDx, std::int32_t controlDx, std::int32_t unitDx,
                                           std::int32_t& xPosControl, std::int32_t& xPosUnit, std::int32_t& dx) {
  return base_.CalculateLayout(labelDx, controlDx, unitDx, xPosControl, xPosUnit, dx);
}

HRESULT CFrameDisplayCtrl::GetType(std::int32_t& parType, std::int32_t& varType, std::int32_t& controlType) {
  parType = base_.GetParType();
  varType = base_.GetVarType();
  controlType = base_.GetControlType();
  return S_OK;
}

HRESULT CFrameDisplayCtrl::SetType(std::int32_t parType, std::int32_t varType, std::int32_t controlType) {
  base_.SetParType(parType);
  base_.SetVarType(varType);
  base_.SetControlType(controlType);
  return S_OK;
}

}  // namespace qv::display
