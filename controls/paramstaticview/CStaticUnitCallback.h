#pragma once
// CStaticUnitCallback ("ZUVL__000Gui.StaticUnitCallback"): passes a unit text on to its control
// when it differs from the last one passed on.

#include <memory>
#include <optional>
#include <string>

#include "interfaces/displaycontrols/IBaseDisplayCtrl.h"
#include "interfaces/displaycontrols/IStaticCallbacks.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::display {

class CStaticUnitCallback : public IStaticUnitCallback, public ISDKObserverCallback {
public:
  HRESULT SetUnitWindow(const ObjectPtr& control) override;
  // The result of SetUnit, or S_FALSE when nothing was passed on.
  HRESULT OnChange(std::int32_t callbackId, const Variant& value) override;

private:
  std::shared_ptr<IBaseDisplayCtrl> control_;
  std::optional<std::string> lastUnit_;
};

}  // namespace qv::display
