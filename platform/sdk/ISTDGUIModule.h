#pragma once
// The layout and navigation faces of an SDK user-interface module and the callbacks its host hands
// it: the host measures and lays the module out through ISTDGUIModuleLayout and hears its layout
// requests through ISTDGUIModuleLayoutCB; the module asks for a navigation through
// ISTDGUIModuleNavigateCB. Each Detach lets go of the callback handed over.

#include <cstdint>

#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"

namespace qv {

inline constexpr const char* IID_ISTDGUIModuleLayout = "{990D46A8-E83B-4D95-B15B-DCF3D9ADCDF2}";
inline constexpr const char* IID_ISTDGUIModuleNavigate = "{3365E46B-3175-4DAB-B6D6-70E36AC8422F}";
inline constexpr const char* IID_ISTDGUIModuleLayoutCB = "{CA46F444-DD2C-4501-B715-306DCEEEACB1}";
inline constexpr const char* IID_ISTDGUIModuleNavigateCB = "{264ECC40-5E85-46AF-99D4-52BDCC1412BA}";

class ISTDGUIModuleLayoutCB : public virtual Object {
public:
  // The module lets go of its host.
  virtual HRESULT DetachLayout() = 0;
  // The module's size changed: the host lays its page out again.
  virtual HRESULT LayoutChanged() = 0;
};

class ISTDGUIModuleNavigateCB : public virtual Object {
public:
  virtual HRESULT DetachNavigate() = 0;
  // The module asks its host to navigate (the value is the module's).
  virtual HRESULT Navigate(std::int32_t value) = 0;
};

class ISTDGUIModuleLayout : public virtual Object {
public:
  virtual HRESULT Detach() = 0;
  // The widths of the module's label, value and unit columns and its height.
  virtual HRESULT GetDimension(std::int32_t& label, std::int32_t& value, std::int32_t& unit, std::int32_t& height) = 0;
  virtual HRESULT SetLayout(std::int32_t label, std::int32_t value, std::int32_t unit) = 0;
  virtual HRESULT SetLayoutCallback(const ObjectPtr& callback) = 0;
};

class ISTDGUIModuleNavigate : public virtual Object {
public:
  virtual HRESULT Detach() = 0;
  virtual HRESULT SetNavigateCallback(const ObjectPtr& callback) = 0;
};

}  // namespace qv
