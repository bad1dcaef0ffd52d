#pragma once
// ISDKUIModule: an SDK user-interface module as its host and the GUI container use it: set up for
// a variable and function, told the connection status, asked whether it may be released (State:
// 1 refuses, 3 busy, any other value ready), released, locked and unlocked, given the language.
// A module that does not offer an operation answers E_NOTIMPL.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"

namespace qv {

inline constexpr const char* IID_ISDKUIModule = "{E3641A33-DBB8-4265-B19E-36D5DFB3346B}";

class ISDKUIModule : public virtual Object {
public:
  virtual HRESULT Initialize(const std::string& /*variableId*/, std::int32_t /*functionId*/,
                             const std::string& /*initString*/, const ObjectPtr& /*sdkManager*/) {
    return E_NOTIMPL;
  }
  virtual HRESULT OnConnectionStatusChange(const std::string& /*busId*/, std::int32_t /*status*/) { return E_NOTIMPL; }
  virtual std::int32_t State() = 0;
  virtual HRESULT ReleaseModule() { return E_NOTIMPL; }
  virtual HRESULT LockGUI() { return E_NOTIMPL; }
  virtual HRESULT UnlockGUI() { return E_NOTIMPL; }
  virtual HRESULT SetLanguage(const std::string& /*language*/) { return E_NOTIMPL; }
};

}  // namespace qv
