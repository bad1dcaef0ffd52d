#pragma once
// CButtonDisplayCtrl ("ZUVL__000Gui.ButtonDisplayCtrl"): the row of a DD method or a module: a
// label (a help link where the module's features allow it) and a ">>" push button. Pressing it
// asks the host, through the command window, to show the module (WM_COMMAND WM_DISPLAYMODULE with
// the variable id text), or starts the row's DD method through the SDK layer's DD processing with
// the control as the call's status object. Enter on the button presses it too and keeps the
// pressed look until the next whole second of the loop's clock, on a timer (never a wait).

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <QPointer>

#include "controls/common/display/BaseDisplayCtrl.h"
#include "controls/common/display/DisplayVariable.h"
#include "controls/common/widgets/HostedDisplayCtrl.h"
#include "interfaces/displaycontrols/IBaseDisplayCtrl.h"
#include "interfaces/displaycontrols/IBaseDisplayDlg.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "platform/sdk/ISDKObserver.h"
#include "platform/sdk/SDKAsyncStatus.h"

class QPushButton;

namespace qv::display {

class CButtonDisplayCtrl : public CHostedDisplayCtrl<CBaseDisplayCtrl>,
                           public ISDKObserverCallback,
                           public SDKAsyncStatus,
                           public std::enable_shared_from_this<CButtonDisplayCtrl> {
public:
  // The size of the row and of its button before they are laid out, in pixels.
  static constexpr std::int32_t kWidth = 282, kHeight = 21;
  static constexpr std::int32_t kButtonWidth = 90, kButtonHeight = 21;
  // The picture of each state code (the button's states: started, done, failed, other).
  static std::int32_t StatePicture(std::int32_t stateCode);

  CButtonDisplayCtrl();
  ~CButtonDisplayCtrl() override;

  // IBaseDisplayCtrl
  HRESULT SetVariableInfo(const std::string& varId, const std::string& labelRef, const std::string& legend,
                          std::int32_t displayCondition, const std::string& alignment, const std::string& formatControl,
                          const ObjectPtr& presentation, const ObjectPtr& sdkManager, const ObjectPtr& sdkDDProcessing,
                          std::int32_t status) override;
  HRESULT SetLayout(std::int32_t dxLabel, std::int32_t dxValue, std::int32_t dxUnit) override;
  HRESULT SetLabel(const std::string& label) override;
  // The button's caption.
  HRESULT SetText(const std::string& text) override;
  HRESULT SetState(const Variant& state) override;
  HRESULT GetSize(std::int32_t& dx, std::int32_t& dy) override;
  HRESULT SetSize(std::int32_t, std::int32_t) override { return S_OK; }
  HRESULT Disconnect() override;
  HRESULT SetUnit(const std::string&) override { return S_OK; }
  HRESULT EnableObservers(std::int32_t status) override;
  HRESULT SetDDMenuID(const ObjectPtr& ddMenu, const std::string& menuId, std::int32_t status) override;
  HRESULT OnLanguageIDChange(const ObjectPtr& presentation) override;
  // The handling enables the button: read only disables it.
  HRESULT SetHandlingType(const Variant& handlingType) override;
  HRESULT GetIsDeviceStatus(std::int32_t& isDeviceStatus) override;
  HRESULT SetFormat(const std::string&) override { return E_FAIL; }
  HRESULT SetLabelRef(const std::string&) override { return E_FAIL; }
  HRESULT SetHandlingByDisplay() override { return S_OK; }
  HRESULT SetDisplayConfirmation(bool) override { return S_OK; }

  // ISDKObserverCallback: a change of the row's validity repaints it.
  HRESULT OnChange(std::int32_t callbackId, const Variant& value) override;

  // A click on the button: focus, the command, end of use.
  void Click();
  // Enter on the button: the command, the pressed look until the next whole second.
  void PressEnter();
  // The control gains and loses the focus.
  void FocusIn();
  void FocusOut();

  QPushButton* Button() const;
  const std::string& LabelText() const { return labelText_; }
  bool Pressed() const { return pressTimer_ != 0; }
  bool ButtonEnabled() const { return buttonEnabled_; }
  std::int32_t StateCode() const { return stateCode_; }
  const std::map<std::int32_t, std::int32_t>& StatePictures() const { return statePictures_; }
  CDisplayVariable& Binding() { return binding_; }

private:
  void Command();
  void EndOfUse();
  void ShowStateCode(std::int32_t code);
  void ShowHelpAndLabel(const ObjectPtr& sdkManager);
  void EnableByHandling();
  bool CalculateDimensions() override;
  void CheckLayout();
  void Refresh() override;
  QWidget* MakeValuePart() override;
  void PrepareRow() override;
  void StopPressTimer();

  CDisplayVariable binding_{SDKAttribute::Validity};
  bool attached_ = false;
  std::string labelText_, caption_ = ">>", helpApplication_, helpTarget_;
  bool linkEnabled_ = false, buttonEnabled_ = true;
  std::map<std::int32_t, std::int32_t> statePictures_;
  std::int32_t stateCode_ = 4;
  int pressTimer_ = 0;
  QPushButton* button_ = nullptr;
};

}  // namespace qv::display
