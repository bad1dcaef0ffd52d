#pragma once
// The SDK layer's observation of a parameter, as the display controls use it: the manager finds
// the item of a variable and its observable; the observable makes a registration for one attribute
// code; while enabled, the registration hands every change of that attribute to the sink.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"

namespace qv {

// Receives the changes of an observed attribute: (the registration's callback id, the value).
class ISDKObserverCallback : public virtual Object {
public:
  virtual HRESULT OnChange(std::int32_t callbackId, const Variant& value) = 0;
};

class ISDKObserverRegistration : public virtual Object {
public:
  virtual HRESULT Register(std::int32_t callbackId, const std::shared_ptr<ISDKObserverCallback>& sink,
                           std::int32_t& cookie) = 0;
  virtual HRESULT Enable(std::int32_t cookie) = 0;
  virtual HRESULT Disable(std::int32_t cookie) = 0;
  virtual HRESULT Release(std::int32_t cookie) = 0;
};

class ISDKObservable : public virtual Object {
public:
  virtual HRESULT NewRegistration(std::int32_t attributeCode,
                                  std::shared_ptr<ISDKObserverRegistration>& registration) = 0;
};

// The SDK manager's operation table as the observer link uses it. The item of a variable is an
// object of the SDK layer's own; the flag is TRUE for observer slot 0 and FALSE for slot 1.
class ISDKObserverManager : public virtual Object {
public:
  virtual HRESULT LookupItem(bool flag, const std::string& variableId, ObjectPtr& item) = 0;
  virtual HRESULT GetObservable(const ObjectPtr& item, std::shared_ptr<ISDKObservable>& observable) = 0;
};

// The attribute codes of an observation.
struct SDKAttribute {
  enum : std::int32_t {
    Value = 1,
    State = 4,
    Validity = 5,
    LedBits = 6,
    Ranges = 7,
    ValidValues = 8,
    ValidEntries = 9,
    Format = 10,
    LabelRef = 11,
    DDMenu = 12,
    PlaceholderType = 13,
    Usable = 14,
    Unit = 15,
    StateWithError = 30,
    DeviceAnswered = 31
  };
};

}  // namespace qv
