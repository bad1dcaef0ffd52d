#include "controls/paramstaticview/CStaticUnitCallback.h"

#include "platform/com/errors/HResultOf.h"

namespace qv::display {

HRESULT CStaticUnitCallback::SetUnitWindow(const ObjectPtr& control) {
  control_ = std::dynamic_pointer_cast<IBaseDisplayCtrl>(control);
  return S_OK;
}

HRESULT CStaticUnitCallback::OnChange(std::int32_t, const Variant& value) {
  return CallbackResult([&] {
    if (!control_) return S_FALSE;
    std::string unit = value.ToString();
    if (lastUnit_ == unit) return S_FALSE;
    lastUnit_ = unit;
    return control_->SetUnit(unit);
  });
}

}  // namespace qv::display
