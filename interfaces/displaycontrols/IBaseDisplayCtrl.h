#pragma once
// IBaseDisplayCtrl: the common face of every display control, through which a host binds, sizes
// and drives it; IBaseAttributes and IBaseRange: the valid enumeration values and the value ranges
// that the callback objects forward to it.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"

namespace qv::display {

class IBaseDisplayCtrl : public virtual Object {
public:
  // Binds the control to one parameter of the layout model (presentation: IGuiXmlModel) with the
  // SDK manager and DD-processing object; status is the observer slot (0 or 1).
  virtual HRESULT SetVariableInfo(const std::string& varId, const std::string& labelRef, const std::string& legend,
                                  std::int32_t displayCondition, const std::string& alignment,
                                  const std::string& formatControl, const ObjectPtr& presentation,
                                  const ObjectPtr& sdkManager, const ObjectPtr& sdkDDProcessing,
                                  std::int32_t status) = 0;
  virtual HRESULT GetDimension(std::int32_t& labelDx, std::int32_t& controlDx, std::int32_t& unitDx,
                               std::int32_t& dy) = 0;
  virtual HRESULT SetLayout(std::int32_t dxLabel, std::int32_t dxValue, std::int32_t dxUnit) = 0;
  virtual HRESULT CalculateLayout(std::int32_t labelDx, std::int32_t controlDx, std::int32_t unitDx,
                                  std::int32_t& xPosControl, std::int32_t& xPosUnit, std::int32_t& dx) = 0;
  virtual HRESULT SetLabel(const std::string& label) = 0;
  virtual HRESULT SetText(const std::string& text) = 0;
  // A VT_I4 state code, or an array [state code, error code, error text].
  virtual HRESULT SetState(const Variant& state) = 0;
  virtual HRESULT GetType(std::int32_t& parType, std::int32_t& varType, std::int32_t& controlType) = 0;
  virtual HRESULT GetSize(std::int32_t& dx, std::int32_t& dy) = 0;
  virtual HRESULT SetSize(std::int32_t dx, std::int32_t dy) = 0;
  virtual HRESULT SetType(std::int32_t parType, std::int32_t varType, std::int32_t controlType) = 0;
  virtual HRESULT Disconnect() = 0;
  virtual HRESULT SetUnit(const std::string& unit) = 0;
  virtual HRESULT EnableObservers(std::int32_t status) = 0;
  virtual HRESULT SetDDMenuID(const ObjectPtr& ddMenu, const std::string& menuId, std::int32_t status) = 0;
  virtual HRESULT SetIsDeviceStatus(std::int32_t isDeviceStatus) = 0;
  virtual HRESULT Display() = 0;
  // The object that receives the control's command messages (the host's command window).
  virtual HRESULT SetCmdHandler(const ObjectPtr& commandWindow) = 0;
  virtual HRESULT OnLanguageIDChange(const ObjectPtr& presentation) = 0;
  virtual HRESULT SetHandlingType(const Variant& handlingType) = 0;
  virtual HRESULT GetIsDeviceStatus(std::int32_t& isDeviceStatus) = 0;
  virtual HRESULT SetBaseDisplayDlg(const ObjectPtr& displayDlg) = 0;
  virtual HRESULT SetFormat(const std::string& format) = 0;
  virtual HRESULT SetLabelRef(const std::string& labelRef) = 0;
  virtual HRESULT SetHandlingByDisplay() = 0;
  virtual HRESULT SetDisplayConfirmation(bool displayConfirmation) = 0;
  virtual HRESULT GetPossibleCursorWindow(ObjectPtr& cursorWindow) = 0;
  virtual HRESULT SetDisplayStyle(std::int32_t displayStyle) = 0;
  virtual HRESULT SetFontInfo(const Variant& fontName, const Variant& colorNormal, const Variant& colorVisited,
                              const Variant& height, const Variant& weight, const Variant& italic,
                              const Variant& underline) = 0;
  virtual HRESULT OnConnectionStatusChange(const std::string& busId, std::int32_t status) = 0;
  virtual HRESULT SetFunctionID(std::int32_t functionId) = 0;
  virtual HRESULT SetValidity(std::int32_t validity) = 0;
  virtual HRESULT SetTransparentObserver(std::int32_t callbackId, const Variant& observerValue) = 0;
  virtual HRESULT SetModuleID(const std::string& moduleId) = 0;
  virtual HRESULT LockGUI() = 0;
  virtual HRESULT UnlockGUI() = 0;
  virtual HRESULT DisplayActivation(std::int32_t active) = 0;
};

class IBaseAttributes : public virtual Object {
public:
  virtual HRESULT SetValidEnumItems(const Variant& validItems) = 0;
  virtual HRESULT SetExtValidEnumItems(const Variant& extValidItems) = 0;
};

class IBaseRange : public virtual Object {
public:
  // An array of [minimum, maximum] pairs.
  virtual HRESULT SetRange(const Variant& ranges) = 0;
};

}  // namespace qv::display
