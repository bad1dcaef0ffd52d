#pragma once
// CFrameDisplayCtrl: what the frame controls that stand among the display controls (the module and
// the image control) answer alike through IBaseDisplayCtrl: the command window and the display
// dialog kept, and S_OK for what they do not use (E_FAIL for a format or label reference).

#include <cstdint>
#include <memory>
#include <string>

#include "controls/common/display/BaseDisplayCtrl.h"
#include "controls/common/display/DisplayCtrlDefaults.h"
#include "controls/common/display/JQStatus.h"
#include "interfaces/displaycontrols/IBaseDisplayCtrl.h"
#include "interfaces/displaycontrols/IBaseDisplayDlg.h"

namespace qv::display {

class CFrameDisplayCtrl : public CDisplayCtrlDefaults, public JQStatus {
public:
  HRESULT SetLayout(std::int32_t, std::int32_t, std::int32_t) override { return S_OK; }
  HRESULT SetLabel(const std::string&) override { return S_OK; }
  HRESULT SetText(const std::string&) override { return S_OK; }
  HRESULT SetState(const Variant&) override { return S_OK; }
  HRESULT SetUnit(const std::string&) override { return S_OK; }
  // Stores the observer slot only.
  HRESULT EnableObservers(std::int32_t status) override {
    SetStatus(status);
    return S_OK;
  }
  HRESULT SetDDMenuID(const ObjectPtr&, const std::string&, std::int32_t) override { return S_OK; }
  HRESULT SetCmdHandler(const ObjectPtr& commandWindow) override {
    commandWindow_ = commandWindow;
    return S_OK;
  }
  HRESULT OnLanguageIDChange(const ObjectPtr&) override { return S_OK; }
  HRESULT SetHandlingType(const Variant&) override { return S_OK; }
  HRESULT GetIsDeviceStatus(std::int32_t& isDeviceStatus) override {
    isDeviceStatus = 0;
    return S_OK;
  }
  // Keeps the dialog as IBaseDisplayDlg; an object without it leaves none.
  HRESULT SetBaseDisplayDlg(const ObjectPtr& displayDlg) override;
  HRESULT SetFormat(const std::string&) override { return E_FAIL; }
  HRESULT SetLabelRef(const std::string&) override { return E_FAIL; }
  HRESULT SetHandlingByDisplay() override { return S_OK; }
  HRESULT SetDisplayConfirmation(bool) override { return S_OK; }
  HRESULT GetPossibleCursorWindow(ObjectPtr& cursorWindow) override {
    cursorWindow.reset();
    return S_OK;
  }
  HRESULT SetModuleID(const std::string&) override { return S_OK; }
  HRESULT DisplayActivation(std::int32_t) override { return S_OK; }

protected:
  CBaseDisplayCtrl& DisplayBase() override { return base_; }

  CBaseDisplayCtrl base_;
  ObjectPtr commandWindow_;
  std::shared_ptr<IBaseDisplayDlg> dialog_;
};

}  // namespace qv::display
