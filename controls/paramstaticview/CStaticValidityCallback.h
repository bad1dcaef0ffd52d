#pragma once
// CStaticValidityCallback ("ZUVL__000Gui.StaticValidityCallback"): passes a variable's validity on
// to the display dialog; a Boolean equal to the last value received is not passed on again.

#include <memory>
#include <string>

#include "interfaces/displaycontrols/IBaseDisplayDlg.h"
#include "interfaces/displaycontrols/IStaticCallbacks.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::display {

class CStaticValidityCallback : public IStaticValidityCallback, public ISDKObserverCallback {
public:
  HRESULT SetControlWindow(const ObjectPtr& displayDlg, const std::string& varId) override;
  // The result of SetValidity; S_OK when a repeated Boolean is held back, S_FALSE without a dialog.
  HRESULT OnChange(std::int32_t callbackId, const Variant& value) override;

private:
  std::shared_ptr<IBaseDisplayDlg> dialog_;
  std::string varId_;
  bool first_ = true;
  Variant last_;
};

}  // namespace qv::display
