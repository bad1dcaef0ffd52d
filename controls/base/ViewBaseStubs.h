/*
 * Gives six interfaces an implementation that has no window and no data behind it. Calls do not
 * depend on each other and may come in any order, because no result depends on an earlier call.
 * The only state is the control reference in BaseCallbackStub. S_OK and S_FALSE both count as
 * success in COM, E_FAIL and E_NOTIMPL as failure, so the choice of code decides whether a caller
 * goes on.
 */
#pragma once
// The classes ViewBase registers only to stand for the display controls' interfaces: each answers
// its interface with a fixed result and does nothing else. No deliverable creates them.

#include "interfaces/displaycontrols/IBaseDisplayCtrl.h"
#include "interfaces/displaycontrols/IBaseDisplayDlg.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::display {

// The binding and reading operations fail (E_FAIL), the others answer S_OK; no observer.
class BaseDisplayCtrlStub : public IBaseDisplayCtrl, public ISDKObserverCallback {
public:
  // Refuses the binding before anything is taken over: none of the objects passed in is kept, so
  // there is nothing for Disconnect to release.
  HRESULT SetVariableInfo(const std::string&, const std::string&, const std::string&, std::int32_t, const std::string&,
                          const std::string&, const ObjectPtr&, const ObjectPtr&, const ObjectPtr&,
                          std::int32_t) override {
    return E_FAIL;
  }
  // The output references are not touched. A caller has to look at the result first, as its
  // variables still hold what they held before the call; the same goes for CalculateLayout,
  // GetType, GetSize and GetIsDeviceStatus.
  HRESULT GetDimension(std::int32_t&, std::int32_t&, std::int32_t&, std::int32_t&) override { return E_FAIL; }
  HRESULT SetLayout(std::int32_t, std::int32_t, std::int32_t) override { return E_FAIL; }
  HRESULT CalculateLayout(std::int32_t, std::int32_t, std::int32_t, std::int32_t&, std::int32_t&,
                          std::int32_t&) override {
    return E_FAIL;
  }
  HRESULT SetLabel(const std::string&) override { return E_FAIL; }
  HRESULT SetText(const std::string&) override { return E_FAIL; }
  HRESULT SetState(const Variant&) override { return E_FAIL; }
  HRESULT GetType(std::int32_t&, std::int32_t&, std::int32_t&) override { return E_FAIL; }
  HRESULT GetSize(std::int32_t&, std::int32_t&) override { return E_FAIL; }
  HRESULT SetSize(std::int32_t, std::int32_t) override { return E_FAIL; }
  HRESULT SetType(std::int32_t, std::int32_t, std::int32_t) override { return E_FAIL; }
  // Succeeds even though SetVariableInfo never binds anything, so a caller can run its usual
  // shutdown without a special case.
  HRESULT Disconnect() override { return S_OK; }
  HRESULT SetUnit(const std::string&) override { return E_FAIL; }
  HRESULT EnableObservers(std::int32_t) override { return S_OK; }
  HRESULT SetDDMenuID(const ObjectPtr&, const std::string&, std::int32_t) override { return S_OK; }
  HRESULT SetIsDeviceStatus(std::int32_t) override { return E_FAIL; }
  HRESULT Display() override { return S_OK; }
  HRESULT SetCmdHandler(const ObjectPtr&) override { return S_OK; }
  HRESULT OnLanguageIDChange(const ObjectPtr&) override { return S_OK; }
  HRESULT SetHandlingType(const Variant&) override { return S_OK; }
  HRESULT GetIsDeviceStatus(std::int32_t&) override { return E_FAIL; }
  HRESULT SetBaseDisplayDlg(const ObjectPtr&) override { return S_OK; }
  HRESULT SetFormat(const std::string&) override { return E_FAIL; }
  HRESULT SetLabelRef(const std::string&) override { return E_FAIL; }
  HRESULT SetHandlingByDisplay() override { return S_OK; }
  HRESULT SetDisplayConfirmation(bool) override { return S_OK; }
  // The one getter that answers S_OK. The reference stays as the caller passed it, so success does
  // not mean that a window was set.
  HRESULT GetPossibleCursorWindow(ObjectPtr&) override { return S_OK; }
  HRESULT SetDisplayStyle(std::int32_t) override { return S_OK; }
  HRESULT SetFontInfo(const Variant&, const Variant&, const Variant&, const Variant&, const Variant&, const Variant&,
                      const Variant&) override {
    return S_OK;
  }
  HRESULT OnConnectionStatusChange(const std::string&, std::int32_t) override { return S_OK; }
  HRESULT SetFunctionID(std::int32_t) override { return S_OK; }
  HRESULT SetValidity(std::int32_t) override { return S_OK; }
  HRESULT SetTransparentObserver(std::int32_t, const Variant&) override { return S_OK; }
  HRESULT SetModuleID(const std::string&) override { return S_OK; }
  HRESULT LockGUI() override { return S_OK; }
  HRESULT UnlockGUI() override { return S_OK; }
  HRESULT DisplayActivation(std::int32_t) override { return S_OK; }
  // A failure code, whereas BaseCallbackStub answers a change with S_FALSE, which passes a
  // SUCCEEDED test.
  HRESULT OnChange(std::int32_t, const Variant&) override { return E_NOTIMPL; }
};

// Keeps its control without holding it; a change is dropped (S_FALSE).
class BaseCallbackStub : public IBaseCallback, public ISDKObserverCallback {
public:
  HRESULT SetControl(const ObjectPtr& control) override {
    // Replaces an earlier control; a null pointer simply leaves the reference empty.
    control_ = control;
    return S_OK;
  }
  HRESULT OnChange(std::int32_t, const Variant&) override { return S_FALSE; }

private:
  // Weak, so the callback does not prolong the control's life. If the control in turn owned its
  // callback, a strong pointer here would form a cycle and neither would be freed.
  std::weak_ptr<Object> control_;
};

// Unlike BaseCallbackStub it keeps nothing of the window it is given, and it reports a change as
// not implemented.
class StatusCallbackStub : public IStatusCallback, public ISDKObserverCallback {
public:
  HRESULT SetStatusWindow(const ObjectPtr&) override { return S_OK; }
  HRESULT OnChange(std::int32_t, const Variant&) override { return E_NOTIMPL; }
};

// Accepts every request of the dialog interface without looking at the arguments. It is no
// observer callback, so it has no OnChange.
class BaseDisplayDlgStub : public IBaseDisplayDlg {
public:
  HRESULT SetValidity(const std::string&, const Variant&) override { return S_OK; }
  HRESULT UpdateMenuItems(const Variant&) override { return S_OK; }
  HRESULT SetHandling(const std::string&, const Variant&) override { return S_OK; }
  HRESULT LayoutDisplay() override { return S_OK; }
  HRESULT RestoreFocus(const ObjectPtr&) override { return S_OK; }
  HRESULT SetMenuItemsExt(const Variant&) override { return S_OK; }
  HRESULT SetType(std::int32_t, std::int32_t) override { return S_OK; }
};

class BaseRangeStub : public IBaseRange {
public:
  // The Variant is not inspected, so an empty one or one of an unexpected type succeeds as well.
  HRESULT SetRange(const Variant&) override { return S_OK; }
};

// Both calls succeed without storing the items, so a later call cannot build on an earlier list.
class BaseAttributesStub : public IBaseAttributes {
public:
  HRESULT SetValidEnumItems(const Variant&) override { return S_OK; }
  HRESULT SetExtValidEnumItems(const Variant&) override { return S_OK; }
};

}  // namespace qv::display
