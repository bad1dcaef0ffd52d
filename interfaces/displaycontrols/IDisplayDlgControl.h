#pragma once
// IDisplayDlgControl ("ZUVL__000Gui.DisplayDlgControl"): the display dialog as its host drives it.
// The host creates it by ProgID, takes its window (IHostedWidget), calls Initialize with the layout
// model, the SDK objects and its command and progress windows, then DisplayActivation(TRUE); it
// calls Disconnect before it lets go of the dialog.

#include <cstdint>
#include <string>

#include "interfaces/displaystack/DisplayStackFwd.h"
#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"

namespace qv::display {

inline constexpr const char* kDisplayDlgControlProgId = "ZUVL__000Gui.DisplayDlgControl";

// Progress-bar messages the dialog sends its progress window while it builds a display.
enum ProgressMessage : std::uint32_t {
  PBM_SETRANGE = 0x401,
  PBM_SETPOS = 0x402,
  PBM_SETSTEP = 0x404,
  PBM_STEPIT = 0x405
};

class IDisplayDlgControl : public virtual Object {
public:
  // status is the observer slot (0 online, 1 offline); displayType a layout::DisplayType. Builds
  // the display; S_FALSE when it did not run (a nested call, or no model or SDK objects).
  virtual HRESULT Initialize(const std::string& moduleId, const std::string& menuId, const std::string& displayId,
                             const ObjectPtr& model, const ObjectPtr& sdkManager, const ObjectPtr& sdkDDProcessing,
                             const ObjectPtr& sdkDDMenu, const ObjectPtr& commandWindow,
                             const ObjectPtr& progressWindow, std::int32_t status, std::int32_t displayType) = 0;
  virtual HRESULT Disconnect() = 0;
  // The dialog's window; nullptr before it exists.
  virtual HRESULT GetControlWindow(QWidget*& window) = 0;
  virtual HRESULT Display() = 0;
  virtual HRESULT OnLanguageIDChange(const ObjectPtr& model) = 0;
  virtual HRESULT SetDisplayStyle(std::int32_t displayStyle) = 0;
  virtual HRESULT OnConnectionStatusChange(const std::string& busId, std::int32_t status) = 0;
  virtual HRESULT SetFunctionID(std::int32_t functionId) = 0;
  virtual HRESULT SetDTMWriteHandling(std::int32_t writable) = 0;
  // The wheel delta in the high word of wParam.
  virtual HRESULT MouseWheel(std::int32_t wParam, std::int32_t lParam) = 0;
  virtual HRESULT LockGUI() = 0;
  virtual HRESULT UnlockGUI() = 0;
  // Its ISTDGUIModuleNavigateCB receives the navigation of the dialog's module controls.
  virtual HRESULT SetGenericDtmGuiPtr(const ObjectPtr& genericDtmGui) = 0;
  virtual HRESULT DisplayActivation(std::int32_t active) = 0;
};

}  // namespace qv::display
