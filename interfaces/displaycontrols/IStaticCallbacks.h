#pragma once
// The observer sinks of ParamStaticView.so: small objects, created by ProgID, that a display control
// or the display dialog hooks up to itself and registers as the sink of one SDK observation; each
// notification is forwarded to the target's own interface. A hook-up with a null target (or one
// without the interface) empties that target; creators do so before they release the object.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"

namespace qv::display {

inline constexpr const char* kStaticStatusCallbackProgId = "ZUVL__000Gui.StaticStatusCallback";
inline constexpr const char* kStaticUnitCallbackProgId = "ZUVL__000Gui.StaticUnitCallback";
inline constexpr const char* kStaticValidityCallbackProgId = "ZUVL__000Gui.StaticValidityCallback";
inline constexpr const char* kStaticAvailableCallbackProgId = "ZUVL__000Gui.StaticAvailableCallback";

// One sink for many kinds of notification; each hook-up sets the kind and its target.
class IStaticStatusCallback : public virtual Object {
public:
  // IBaseDisplayCtrl::SetState, unless the control is a device-status display.
  virtual HRESULT SetStatusWindow(const ObjectPtr& control) = 0;
  // IBaseRange::SetRange.
  virtual HRESULT SetRangesWindow(const ObjectPtr& control) = 0;
  // IBaseDisplayDlg::SetHandling(varId, handling as a Long).
  virtual HRESULT SetHandlingWindow(const ObjectPtr& displayDlg, const std::string& varId) = 0;
  // IBaseAttributes::SetValidEnumItems.
  virtual HRESULT SetEnumWindow(const ObjectPtr& control) = 0;
  // IBaseAttributes::SetExtValidEnumItems.
  virtual HRESULT SetExtEnumWindow(const ObjectPtr& control) = 0;
  // IBaseDisplayCtrl::SetFormat(text).
  virtual HRESULT SetFormatWindow(const ObjectPtr& control) = 0;
  // IBaseDisplayCtrl::SetLabelRef(text).
  virtual HRESULT SetLabelRefWindow(const ObjectPtr& control) = 0;
  // IBaseDisplayDlg::SetMenuItemsExt.
  virtual HRESULT SetMenuItemsExtWindow(const ObjectPtr& displayDlg) = 0;
  // IBaseDisplayDlg::SetType(a Long value, else 0; index).
  virtual HRESULT SetTypeWindow(const ObjectPtr& displayDlg, std::int32_t index) = 0;
  // IBaseDisplayCtrl::SetValidity, only when the validity changed.
  virtual HRESULT SetValidityWindow(const ObjectPtr& control, const std::string& varId) = 0;
  // IBaseDisplayCtrl::SetTransparentObserver(callbackId, value).
  virtual HRESULT SetTransparentObserverWindow(const ObjectPtr& control, std::int32_t callbackId) = 0;
  // ISDKObserverCallback::OnChange(callbackId, value) of another sink.
  virtual HRESULT SetRawObserverWindow(const ObjectPtr& sink, std::int32_t callbackId) = 0;
};

// IBaseDisplayCtrl::SetUnit(text), only when the unit text changed.
class IStaticUnitCallback : public virtual Object {
public:
  virtual HRESULT SetUnitWindow(const ObjectPtr& control) = 0;
};

// IBaseDisplayDlg::SetValidity(varId, value); a Boolean equal to the last one is not passed on.
class IStaticValidityCallback : public virtual Object {
public:
  virtual HRESULT SetControlWindow(const ObjectPtr& displayDlg, const std::string& varId) = 0;
};

// IBaseDisplayDlg::UpdateMenuItems(value).
class IStaticAvailableCallback : public virtual Object {
public:
  virtual HRESULT SetControlWindow(const ObjectPtr& displayDlg) = 0;
};

}  // namespace qv::display
