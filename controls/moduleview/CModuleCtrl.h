#pragma once
// CModuleCtrl ("ZUVL__000Gui.ModuleCtrl"): hosts an SDK user-interface module among the display
// controls. Its host creates, sizes, lays out, locks and disconnects it as any display control; the
// control creates the module by the ProgID it is given as label reference, initialises it and passes
// the module's layout and navigation requests on to the display dialog that hosts it.

#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>

#include "controls/framebase/FrameDisplayCtrl.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "platform/sdk/ISDKUIModule.h"
#include "platform/sdk/ISTDGUIModule.h"

namespace qv::display {

// The rectangle of the module's host window in the control, in pixels.
struct HostRect {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
};

class CModuleCtrl : public CFrameDisplayCtrl,
                    public IHostedWidget,
                    public ISTDGUIModuleLayoutCB,
                    public ISTDGUIModuleNavigateCB,
                    public std::enable_shared_from_this<CModuleCtrl> {
public:
  CModuleCtrl();
  ~CModuleCtrl() override;

  // IBaseDisplayCtrl
  HRESULT SetVariableInfo(const std::string& varId, const std::string& labelRef, const std::string& legend,
                          std::int32_t displayCondition, const std::string& alignment, const std::string& formatControl,
                          const ObjectPtr& presentation, const ObjectPtr& sdkManager, const ObjectPtr& sdkDDProcessing,
                          std::int32_t status) override;
  HRESULT GetDimension(std::int32_t& labelDx, std::int32_t& controlDx, std::int32_t& unitDx, std::int32_t& dy) override;
  HRESULT SetLayout(std::int32_t dxLabel, std::int32_t dxValue, std::int32_t dxUnit) override;
  // Raises dx and dy to at least the module area's width and height.
  HRESULT GetSize(std::int32_t& dx, std::int32_t& dy) override;
  // Stores the module area's size; S_FALSE although it is stored.
  HRESULT SetSize(std::int32_t dx, std::int32_t dy) override;
  HRESULT Disconnect() override;
  HRESULT Display() override;
  HRESULT OnLanguageIDChange(const ObjectPtr& presentation) override;
  // The module area: width from the weight's number, height from the height's, whatever their kinds.
  HRESULT SetFontInfo(const Variant& fontName, const Variant& colorNormal, const Variant& colorVisited,
                      const Variant& height, const Variant& weight, const Variant& italic,
                      const Variant& underline) override;
  HRESULT OnConnectionStatusChange(const std::string& busId, std::int32_t status) override;
  // Reaches the module at its next SetVariableInfo.
  HRESULT SetFunctionID(std::int32_t functionId) override;
  HRESULT LockGUI() override;
  HRESULT UnlockGUI() override;

  // IHostedWidget: the control's window; made on first use (the control's window is then ready).
  QWidget* Widget() override;

  // ISTDGUIModuleLayoutCB
  HRESULT DetachLayout() override;
  // Lays the hosting dialog out again, once the window is ready and a dialog is kept.
  HRESULT LayoutChanged() override;
  // ISTDGUIModuleNavigateCB
  HRESULT DetachNavigate() override;
  // Passes the request on to the hosting dialog's navigate callback.
  HRESULT Navigate(std::int32_t value) override;

  const HostRect& HostRectangle() const { return hostRect_; }
  const std::string& Language() const { return language_; }
  const std::shared_ptr<ISDKUIModule>& Module() const { return module_; }

private:
  void CreateHostWindow(const std::string& progId);
  void PlaceHostWindow();
  bool CanCallBack() const;

  std::int32_t width_ = 100;
  std::int32_t height_ = 20;
  bool windowReady_ = false;
  QPointer<QWidget> window_;
  QPointer<QWidget> host_;
  bool hasHost_ = false;
  HostRect hostRect_;
  ObjectPtr hostedObject_;
  std::shared_ptr<ISDKUIModule> module_;
  std::shared_ptr<ISTDGUIModuleLayout> moduleLayout_;
  std::shared_ptr<ISTDGUIModuleNavigate> moduleNavigate_;
  ObjectPtr sdkManager_;
  std::string language_ = "en";
  std::string busId_;
  std::int32_t connectionStatus_ = 2;
  std::int32_t functionId_ = 0;
  std::string variableId_;
};

}  // namespace qv::display
