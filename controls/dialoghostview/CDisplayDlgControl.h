#pragma once
// CDisplayDlgControl ("ZUVL__000Gui.DisplayDlgControl"): shows one display of the layout model as
// a page of hosted display controls in aligned columns with scroll bars. It creates a control per
// display row by the ProgID the type converter names, binds each to the SDK layer, hides and
// re-shows controls as their variables become invalid or hidden by the DD menu, re-creates a
// control whose handling changes, and gives placeholder rows the variables the DD menu reports.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>

#include "controls/common/display/DisplayVariable.h"
#include "controls/common/display/JQStatus.h"
#include "controls/dialoghostview/DialogScrolling.h"
#include "controls/dialoghostview/DisplayControlRecord.h"
#include "interfaces/displaycontrols/DisplayControlTypes.h"
#include "interfaces/displaycontrols/IBaseDisplayDlg.h"
#include "interfaces/displaycontrols/IDisplayDlgControl.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "platform/sdk/ISTDGUIModule.h"

namespace qv::display {

class DialogWindow;

// An entry of type variable of the dialog's layout menu.
struct DisplayMenuEntry {
  bool placeholder = false;
  std::int32_t number = -1;
  bool belongsToDisplay = false;
  std::int32_t variableEntry = -1;
  std::string itemId;
};

// A variable row of the display, and for a placeholder the variable it was given.
struct DisplayVariableEntry {
  bool placeholder = false;
  std::int32_t number = -1;
  std::int32_t order = 0;
  std::int32_t rowIndex = 0;
  std::string parameterId;
  std::int32_t varType = 0;
  std::unique_ptr<CDisplayVariable> typeBinding;
  ObjectPtr statusCallback;
};

struct ScrollBarState {
  bool shown = false;
  std::int32_t position = 0;
  ScrollRange range;
};

class CDisplayDlgControl : public IDisplayDlgControl,
                           public IBaseDisplayDlg,
                           public ISTDGUIModuleNavigateCB,
                           public IHostedWidget,
                           public JQStatus,
                           public std::enable_shared_from_this<CDisplayDlgControl> {
public:
  CDisplayDlgControl();
  ~CDisplayDlgControl() override;

  // IDisplayDlgControl. Initialize refuses a status other than 0 or 1 (E_INVALIDARG).
  HRESULT Initialize(const std::string& moduleId, const std::string& menuId, const std::string& displayId,
                     const ObjectPtr& model, const ObjectPtr& sdkManager, const ObjectPtr& sdkDDProcessing,
                     const ObjectPtr& sdkDDMenu, const ObjectPtr& commandWindow, const ObjectPtr& progressWindow,
                     std::int32_t status, std::int32_t displayType) override;
  HRESULT Disconnect() override;
  HRESULT GetControlWindow(QWidget*& window) override;
  HRESULT Display() override { return S_OK; }
  HRESULT OnLanguageIDChange(const ObjectPtr& model) override;
  HRESULT SetDisplayStyle(std::int32_t displayStyle) override;
  HRESULT OnConnectionStatusChange(const std::string& busId, std::int32_t status) override;
  HRESULT SetFunctionID(std::int32_t functionId) override;
  HRESULT SetDTMWriteHandling(std::int32_t writable) override;
  HRESULT MouseWheel(std::int32_t wParam, std::int32_t lParam) override;
  HRESULT LockGUI() override;
  HRESULT UnlockGUI() override;
  HRESULT SetGenericDtmGuiPtr(const ObjectPtr& genericDtmGui) override;
  HRESULT DisplayActivation(std::int32_t active) override;

  // IBaseDisplayDlg
  HRESULT SetValidity(const std::string& varId, const Variant& valid) override;
  HRESULT UpdateMenuItems(const Variant&) override { return E_NOTIMPL; }
  HRESULT SetHandling(const std::string& varId, const Variant& handling) override;
  HRESULT LayoutDisplay() override;
  // A control's window (an IHostedWidget) is remembered; null gives the focus back to it.
  HRESULT RestoreFocus(const ObjectPtr& fromWindow) override;
  HRESULT SetMenuItemsExt(const Variant& menuItemsExt) override;
  HRESULT SetType(std::int32_t typeCode, std::int32_t index) override;

  // ISTDGUIModuleNavigateCB: navigation goes on to the generic navigate callback.
  HRESULT DetachNavigate() override { return S_OK; }
  HRESULT Navigate(std::int32_t value) override;

  // IHostedWidget: the dialog window, made on first use.
  QWidget* Widget() override;

  // Places every listed control; E_FAIL without controls, S_FALSE while not active.
  HRESULT ComputeLayout();
  HRESULT PositionControls();
  // Decides and shows the bars; true when a bar went away and its position was reset.
  bool UpdateScrollBars();

  // What tests and the host look at.
  const std::vector<std::unique_ptr<CDisplayControl>>& Controls() const { return controls_; }
  const std::multimap<std::string, std::unique_ptr<CDisplayControl>>& HiddenControls() const { return hidden_; }
  const std::vector<DisplayMenuEntry>& MenuEntries() const { return menuEntries_; }
  const std::vector<DisplayVariableEntry>& VariableEntries() const { return variableEntries_; }
  std::int32_t ContentWidth() const { return contentWidth_; }
  std::int32_t ContentHeight() const { return contentHeight_; }
  const ScrollBarState& Bar(bool horizontal) const { return horizontal ? horizontal_ : vertical_; }
  std::int32_t MaxValueWidth() const { return maxValueWidth_; }
  bool DisplayConfirmation() const { return displayConfirmation_; }
  bool ReadWriteCondition() const { return readWriteCondition_; }
  bool Active() const { return active_; }
  std::int32_t WriteProtected() const { return writeProtected_; }

  void VerticalScroll(std::int32_t code, std::int32_t thumb = 0);
  void HorizontalScroll(std::int32_t code, std::int32_t thumb = 0);
  // True when the key scrolled (Ctrl with an arrow, Page Up, Page Down) while its bar is shown.
  bool ScrollByKey(int key, bool control);

private:
  HRESULT InitializeBody();
  void ReadModuleFeatures();
  void ReadMenuEntries();
  void AttachDialogObserver();
  HRESULT BuildRow(const VariantArray& rows, std::int32_t row, HRESULT current,
                   const std::shared_ptr<class IQXTypeConverter>& converter);
  void LinkMenuEntriesToVariables();
  HRESULT AddControl(std::unique_ptr<CDisplayControl> record);
  void RemoveAllControls();
  void EnableAllObservers();
  void SendProgress(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) const;
  DialogBindingContext BindingContext();
  void ForModuleControls(const std::function<void(IBaseDisplayCtrl&)>& call);
  HRESULT ReactivateControl(CDisplayControl* record, std::int32_t index);
  void OrderFocusChain();
  void ListAgain(std::multimap<std::string, std::unique_ptr<CDisplayControl>>::iterator hidden);
  void HideListed(std::size_t position);
  void SetMenuVisibility(const std::string& varId, bool visible);
  enum class HandlingKind { Handling, MenuFlags, WriteProtection };
  void ChangeHandling(const std::string& varId, std::int32_t value, HandlingKind kind);
  void UpdatePlaceholders(const Variant& menuItemsExt);
  void AttachTypeObserver(DisplayVariableEntry& entry, const std::string& name);
  void DetachTypeObserver(DisplayVariableEntry& entry);
  void SetScrollRanges();
  void ScrollTo(bool horizontal, std::int32_t position);
  void OnResize();
  ObjectPtr Self();

  QPointer<DialogWindow> window_;
  // Arguments of the first Initialize.
  std::string moduleId_, menuId_, displayId_;
  ObjectPtr model_;
  std::shared_ptr<layout::IGuiXmlModel> layout_;
  ObjectPtr sdkManager_;
  ObjectPtr sdkDDProcessing_;
  ObjectPtr sdkDDMenus_[2];
  ObjectPtr commandWindow_;
  ObjectPtr progressWindow_;
  std::int32_t displayType_ = 0;
  bool firstInitialisation_ = true;
  std::int32_t initialisationDepth_ = 0;
  bool initialisationPending_ = false;

  CDisplayVariable dialogBinding_;
  ObjectPtr dialogStatusCallback_;
  std::shared_ptr<ISTDGUIModuleNavigateCB> genericNavigate_;

  std::vector<std::unique_ptr<CDisplayControl>> controls_;
  std::multimap<std::string, std::unique_ptr<CDisplayControl>> hidden_;
  std::multimap<std::string, CDisplayControl*> index_;
  std::vector<DisplayMenuEntry> menuEntries_;
  std::vector<DisplayVariableEntry> variableEntries_;
  bool hasPlaceholders_ = false;

  QPointer<QWidget> focusWindow_;
  bool readWriteCondition_ = false;
  std::int32_t displayStyle_ = 0;
  std::int32_t displayStyleAtLastLayout_ = -1;
  std::int32_t functionId_ = 0;
  std::int32_t writeProtected_ = 0;
  std::string busId_;
  std::int32_t connectionStatus_ = 2;
  std::int32_t maxValueWidth_ = 2147483647;
  bool displayConfirmation_ = true;
  bool active_ = false;
  std::int32_t contentWidth_ = 0;
  std::int32_t contentHeight_ = 0;
  ScrollBarState horizontal_;
  ScrollBarState vertical_;
};

}  // namespace qv::display
