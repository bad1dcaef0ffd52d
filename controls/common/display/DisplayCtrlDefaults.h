#pragma once
// CDisplayCtrlDefaults: what the display controls answer alike through IBaseDisplayCtrl: the type
// triplet and the layout arithmetic kept by the control's base, and S_OK for the operations they
// accept and ignore.

#include <cstdint>
#include <string>

#include "controls/common/display/BaseDisplayCtrl.h"
#include "interfaces/displaycontrols/IBaseDisplayCtrl.h"

namespace qv::display {

class CDisplayCtrlDefaults : public IBaseDisplayCtrl {
public:
  HRESULT CalculateLayout(std::int32_t labelDx, std::int32_t controlDx, std::int32_t unitDx, std::int32_t& xPosControl,
                          std::int32_t& xPosUnit, std::int32_t& dx) override;
  HRESULT GetType(std::int32_t& parType, std::int32_t& varType, std::int32_t& controlType) override;
  HRESULT SetType(std::int32_t parType, std::int32_t varType, std::int32_t controlType) override;

  HRESULT SetIsDeviceStatus(std::int32_t) override { return S_OK; }
  HRESULT SetDisplayStyle(std::int32_t) override { return S_OK; }
  HRESULT SetFontInfo(const Variant&, const Variant&, const Variant&, const Variant&, const Variant&, const Variant&,
                      const Variant&) override {
    return S_OK;
  }
  HRESULT OnConnectionStatusChange(const std::string&, std::int32_t) override { return S_OK; }
  HRESULT SetFunctionID(std::int32_t) override { return S_OK; }
  HRESULT SetValidity(std::int32_t) override { return S_OK; }
  HRESULT SetTransparentObserver(std::int32_t, const Variant&) override { return S_OK; }
  HRESULT LockGUI() override { return S_OK; }
  HRESULT UnlockGUI() override { return S_OK; }

protected:
  // The control's base, which keeps the types and does the layout arithmetic.
  virtual CBaseDisplayCtrl& DisplayBase() = 0;
};

}  // namespace qv::display
