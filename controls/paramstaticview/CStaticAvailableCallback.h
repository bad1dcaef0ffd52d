#pragma once
// CStaticAvailableCallback ("ZUVL__000Gui.StaticAvailableCallback"): passes every notification on
// to the display dialog's UpdateMenuItems.

#include <memory>

#include "interfaces/displaycontrols/IBaseDisplayDlg.h"
#include "interfaces/displaycontrols/IStaticCallbacks.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::display {

class CStaticAvailableCallback : public IStaticAvailableCallback, public ISDKObserverCallback {
public:
  HRESULT SetControlWindow(const ObjectPtr& displayDlg) override;
  // The result of UpdateMenuItems, or S_FALSE without a dialog.
  HRESULT OnChange(std::int32_t callbackId, const Variant& value) override;

private:
  std::shared_ptr<IBaseDisplayDlg> dialog_;
};

}  // namespace qv::display
