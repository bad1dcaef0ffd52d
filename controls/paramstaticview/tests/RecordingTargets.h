#pragma once
// Targets of the callback objects that record each call they receive as "Operation arguments".

#include <string>
#include <vector>

#include "controls/base/ViewBaseStubs.h"

namespace qv::display::test {

inline std::string Arg(const Variant& value) { return DebugText(value); }

// Keeps each call and answers it with the result set.
class CallRecorder {
public:
  HRESULT result = S_OK;
  std::vector<std::string> calls;

protected:
  HRESULT Record(std::string call) {
    calls.push_back(std::move(call));
    return result;
  }
};

class RecordingControl : public BaseDisplayCtrlStub, public IBaseRange, public IBaseAttributes, public CallRecorder {
public:
  HRESULT SetState(const Variant& state) override { return Record("SetState " + Arg(state)); }
  HRESULT GetIsDeviceStatus(std::int32_t& isDeviceStatus) override {
    isDeviceStatus = deviceStatus;
    return S_OK;
  }
  HRESULT SetUnit(const std::string& unit) override { return Record("SetUnit " + unit); }
  HRESULT SetFormat(const std::string& format) override { return Record("SetFormat " + format); }
  HRESULT SetLabelRef(const std::string& labelRef) override { return Record("SetLabelRef " + labelRef); }
  HRESULT SetValidity(std::int32_t validity) override { return Record("SetValidity " + std::to_string(validity)); }
  HRESULT SetTransparentObserver(std::int32_t callbackId, const Variant& value) override {
    return Record("SetTransparentObserver " + std::to_string(callbackId) + " " + Arg(value));
  }
  HRESULT SetRange(const Variant& ranges) override { return Record("SetRange " + Arg(ranges)); }
  HRESULT SetValidEnumItems(const Variant& items) override { return Record("SetValidEnumItems " + Arg(items)); }
  HRESULT SetExtValidEnumItems(const Variant& items) override { return Record("SetExtValidEnumItems " + Arg(items)); }

  std::int32_t deviceStatus = 0;
};

class RecordingDialog : public BaseDisplayDlgStub, public ISDKObserverCallback, public CallRecorder {
public:
  HRESULT SetValidity(const std::string& varId, const Variant& valid) override {
    return Record("SetValidity " + varId + " " + Arg(valid));
  }
  HRESULT UpdateMenuItems(const Variant& menu) override { return Record("UpdateMenuItems " + Arg(menu)); }
  HRESULT SetHandling(const std::string& varId, const Variant& handling) override {
    return Record("SetHandling " + varId + " " + Arg(handling));
  }
  HRESULT SetMenuItemsExt(const Variant& items) override { return Record("SetMenuItemsExt " + Arg(items)); }
  HRESULT SetType(std::int32_t varType, std::int32_t index) override {
    return Record("SetType " + std::to_string(varType) + " " + std::to_string(index));
  }
  // As a forward target of raw notifications.
  HRESULT OnChange(std::int32_t callbackId, const Variant& value) override {
    return Record("OnChange " + std::to_string(callbackId) + " " + Arg(value));
  }
};

}  // namespace qv::display::test
