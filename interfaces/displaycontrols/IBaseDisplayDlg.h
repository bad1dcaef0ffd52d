#pragma once
// IBaseDisplayDlg: the display dialog as its hosted controls and the callback objects call back
// into it; IBaseCallback and IStatusCallback: how a callback object learns its control.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"

namespace qv::display {

class IBaseDisplayDlg : public virtual Object {
public:
  virtual HRESULT SetValidity(const std::string& varId, const Variant& valid) = 0;
  virtual HRESULT UpdateMenuItems(const Variant& menu) = 0;
  virtual HRESULT SetHandling(const std::string& varId, const Variant& handling) = 0;
  virtual HRESULT LayoutDisplay() = 0;
  virtual HRESULT RestoreFocus(const ObjectPtr& fromWindow) = 0;
  virtual HRESULT SetMenuItemsExt(const Variant& menuItemsExt) = 0;
  virtual HRESULT SetType(std::int32_t varType, std::int32_t index) = 0;
};

class IBaseCallback : public virtual Object {
public:
  virtual HRESULT SetControl(const ObjectPtr& control) = 0;
};

class IStatusCallback : public virtual Object {
public:
  virtual HRESULT SetStatusWindow(const ObjectPtr& statusControl) = 0;
};

}  // namespace qv::display
