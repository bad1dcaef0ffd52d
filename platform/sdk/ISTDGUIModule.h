#pragma once
// The layout and navigation faces of an SDK user-interface module hosted by a module control, and
// the callbacks the control hands the module: the module measures and lays itself out like a
// display row and asks its host to lay out again or to navigate.

#include <cstdint>
#include <memory>

#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"

namespace qv {

inline constexpr const char* IID_ISTDGUIModuleLayout = "{990D46A8-E83B-4D95-B15B-DCF3D9ADCDF2}";
inline constexpr const char* IID_ISTDGUIModuleNavigate = "{3365E46B-3175-4DAB-B6D6-70E36AC8422F}";
inline constexpr const char* IID_ISTDGUIModuleLayoutCB = "{CA46F444-DD2C-4501-B715-306DCEEEACB1}";
inline constexpr const char* IID_ISTDGUIModuleNavigateCB = "{264ECC40-5E85-46AF-99D4-52BDCC1412BA}";

// What the host offers the module's layout: let go of the module, lay the display out again.
class ISTDGUIModuleLayoutCB : public virtual Object {
public:
  virtual HRESULT Detach() = 0;
  virtual HRESULT LayoutChanged() = 0;
};

// What the host offers the module's navigation: let go of the module, navigate by a value.
class ISTDGUIModuleNavigateCB : public virtual Object {
public:
  virtual HRESULT Detach() = 0;
  virtual HRESULT Navigate(std::int32_t value) = 0;
};

class ISTDGUIModuleLayout : public virtual Object {
public:
  // The host lets go of the module.
  virtual HRESULT Detach() = 0;
  // The widths the module needs for label, value and unit, and its height.
  virtual HRESULT GetDimension(std::int32_t& label, std::int32_t& value, std::int32_t& unit, std::int32_t& height) = 0;
  // The widths the host grants.
  virtual HRESULT SetLayout(std::int32_t label, std::int32_t value, std::int32_t unit) = 0;
  virtual HRESULT SetLayoutCallback(const std::shared_ptr<ISTDGUIModuleLayoutCB>& callback) = 0;
};

class ISTDGUIModuleNavigate : public virtual Object {
public:
  virtual HRESULT Detach() = 0;
  virtual HRESULT SetNavigateCallback(const std::shared_ptr<ISTDGUIModuleNavigateCB>& callback) = 0;
};

}  // namespace qv
