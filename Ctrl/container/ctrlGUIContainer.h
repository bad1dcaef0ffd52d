#pragma once
// ctrlGUIContainer ("DtmCoreCtrl.ctrlGUIContainer"): the control the frame hosts for every DTM
// function with a user interface. Init reads the function call, binds the container to the offline
// or online component model and starts the function's views (one tab each) or an SDK user interface;
// the container shows the online state, a status bar and the bottom bars, passes the GUI manager's
// notifications on to its views and gives them the model one operation at a time.
//
// Its window is GuiContainerWindow; started views are controls created by ProgID whose widget
// (IHostedWidget) becomes a child of that window. A view finds its container with ParentContainer.

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Ctrl/container/ctrlGUIContainerMessage.h"
#include "interfaces/gui/NullDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "interfaces/gui/IDDPrint.h"
#include "interfaces/gui/IGuiCont2.h"
#include "interfaces/gui/IGuiContainer.h"
#include "interfaces/gui/IContainerCommands.h"
#include "interfaces/gui/IContainerViews.h"
#include "interfaces/gui/IViewContainer.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "platform/fdt/IDtmActiveXControl.h"
#include "platform/sdk/ISDKUIContainer.h"
#include "platform/sdk/ISDKUIManager.h"
#include "platform/sdk/ISDKUIModule.h"

class QWidget;

namespace qv {

class GuiContainerWindow;
class IDtm;
class IDtmEvents;
class ISDKManager;
class UiAsyncPump;
class clsIESubclass;
class ctrlDTMStatus;

// A control placed in the container: its name, its object and its widget.
struct ControlExtender {
  std::string name;
  ObjectPtr object;
  QPointer<QWidget> widget;
  bool visible = false;

  bool Visible() const;
  void SetVisible(bool shown);
};
using ControlExtenderPtr = std::shared_ptr<ControlExtender>;

class ctrlGUIContainer : public IDtmActiveXControl,
                         public NullDDDTMGUI,
                         public IGuiContainer,
                         public IGuiCont2,
                         public IViewContainer,
                         public IContainerViews,
                         public IContainerCommands,
                         public ISDKUIContainer,
                         public IDDPrint,
                         public IDDDTMGUIUpdateControl,
                         public IHostedWidget,
                         public std::enable_shared_from_this<ctrlGUIContainer> {
public:
  static constexpr const char* kProgId = "DtmCoreCtrl.ctrlGUIContainer";
  static constexpr const char* kClsid = "{3B7E2C91-5D04-4F6A-9E18-2C6A7D0B4F30}";
  static constexpr const char* kDefaultView = "DtmCoreCtrl.ctrlStdParam";

  ctrlGUIContainer();
  ~ctrlGUIContainer() override;
  ctrlGUIContainer(const ctrlGUIContainer&) = delete;
  ctrlGUIContainer& operator=(const ctrlGUIContainer&) = delete;

  // The container whose window holds the widget, or nullptr.
  static std::shared_ptr<ctrlGUIContainer> ParentContainer(const QWidget* widget);
  // Replaces the modal message window (tests, the library's own form).
  static void SetMessageFormFactory(ContainerMessageFormFactory factory);

  // --- IDtmActiveXControl ---
  bool Init(const std::string& invokeId, const std::string& functionCall, const std::shared_ptr<IDtm>& dtm) override;
  bool PrepareToRelease() override;

  // --- IDDDTMGUI (the members left out do nothing) ---
  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override;
  IDDComponentsPtr ComponentModel() override { return componentModel_; }
  void SetLanguageID(const std::string& LanguageID) override;
  std::string LanguageID() override;
  void ShowObject(const DDObjectPtr& Obj) override;
  void HideObject(const DDObjectPtr& Obj) override;
  void ObjectError(const DDObjectPtr& Obj, std::int32_t ItemIndex) override;
  void ResponseCodeError(const StatusBytes& Status, const DDCommandRefPtr& Trans) override;
  void EvaluationError(const std::string& ErrorMessage) override;
  Variant GetObjectValue(const DDObjectPtr& Obj) override;
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t& DisplayId, MessageKind::Kind Icon, const std::string& Title,
                                            const std::string& Prompt, const std::string& HelpString,
                                            std::int32_t DelayTime, const DDVariablePtr& InputVar) override;
  void HideUserMessage(std::int32_t DisplayId) override;
  void LifeSignal(LifeSignalKind::Kind LifeSignalCode, Variant& SignalObject) override;
  void StopCurrentEditing() override;

  // --- IGuiContainer ---
  bool SyncProcessLock() override { return syncProcessLock_; }
  void SetSyncProcessLock(bool Value) override;
  IDDComponentsPtr GetComponentModel(bool Synchoneous) override;
  bool LockControls() override { return lockControls_; }
  void SetLockControls(bool Value) override;
  void RemoveAllMenus() override;
  void SetExternalHelpFile(const std::string& Value) override;
  enumBottomBarStyle BottomBarStyle() override;
  void SetBottomBarStyle(enumBottomBarStyle Value) override { bottomBarStyle_ = Value; }

  // --- IGuiCont2 ---
  std::int32_t ThreadId() override;
  std::intptr_t hAppInstance() override;
  void CollectRefreshData(const DDDataSetPtr& DynData) override;
  void CollectObservedData(const DDDataSetPtr& ObsData) override;

  // --- IDDDTMGUIUpdateControl ---
  bool LockUpdate() override { return lockUpdate_; }
  void SetLockUpdate(bool Value) override;
  void RefreshView() override;

  // --- ISDKUIContainer ---
  std::shared_ptr<ISDKUIModule> StartSDKUI(const std::string& strProgID) override;

  // --- IDDPrint ---
  bool DoPrint(const std::string& FunctionId, const std::string& PrintType, Variant& PrintResult) override;

  // --- IHostedWidget ---
  QWidget* Widget() override;

  // --- IViewContainer (stored for the views; the container reads neither) ---
  ObjectPtr ActiveCtrl() override { return activeCtrl_; }
  void SetActiveCtrl(const ObjectPtr& Control) override { activeCtrl_ = Control; }
  bool TemporaryFocusChange() override { return temporaryFocusChange_; }
  void SetTemporaryFocusChange(bool Value) override { temporaryFocusChange_ = Value; }

  // --- IContainerViews ---
  std::vector<ObjectPtr> Views() override;
  void ViewCompletionChanged() override { MarkRefreshed(); }

  // --- IContainerCommands: as the bottom bar's buttons ---
  void Upload() override { DoUpload(); }
  void Download() override { DoDownload(); }

  // --- the control's own interface ---
  void DoDownload();
  void DoUpload();
  void DoWrite();
  bool StartMenu(const std::string& HartName, const std::string& Title, std::int32_t ActionType,
                 const std::string& SubCtrlName);
  void RemoveMenu(const std::string& HartName, const std::string& SubCtrlName);
  void DoPrint();
  bool QueryClose();
  void GetClientAreaInfo(float& width, float& height, float& textHeight) const;
  std::int32_t width() const;
  void SetWidth(std::int32_t twips);
  std::int32_t height() const;
  void SetHeight(std::int32_t twips);

  // --- the buttons (what a click runs) ---
  void Reconnect();
  void Refresh() override;
  void SetDefaultValues();
  void OpenHelp();
  void ToggleStatistics();
  void FocusStartedView();

  // --- events of the window ---
  void UserControl_Resize();
  void UserControl_Show();
  void UserControl_Hide();
  void UserControl_Terminate();
  void EnterFocus();
  void ExitFocus();
  void TabClicked();
  void OnlinePageLoaded();

  // --- state the tests and the frame look at ---
  std::int32_t FunctionID() const { return functionId_; }
  const std::string& InvokeID() const { return invokeId_; }
  bool OnlineFunction() const { return onlineFunction_; }
  bool Connected() const { return connected_; }
  bool PrintAvailable() const { return printAvailable_; }
  bool PrintDisabledForFunction() const { return printDisabledForFunction_; }
  bool UseConnectionMenu() const { return useConnectionMenu_; }
  bool UseErrorHandler() const { return useErrorHandler_; }
  const std::string& ExternalHelpFile() const { return externalHelpFile_; }
  std::int32_t ReleaseState() const { return releaseState_; }
  bool RefreshPending() const { return refreshPending_; }
  int MinClientWidth() const { return minClientWidth_; }
  int MinClientHeight() const { return minClientHeight_; }
  bool ShowStatistics() const { return showStatistics_; }
  const std::vector<ControlExtenderPtr>& StartedViews() const { return startedViews_; }
  const std::vector<ControlExtenderPtr>& SdkViews() const { return sdkViews_; }
  ControlExtenderPtr Header() const { return header_; }
  bool HasDtm() const { return dtm_ != nullptr; }
  GuiContainerWindow* Window() const;
  ctrlDTMStatus* Status() const;
  bool IsBusy();
  bool IsModelUsable();
  // Views started and refreshed, and at least one refresh done since Init (the frame waits for it).
  int RefreshCount() const { return refreshCount_; }
  // Refreshed, shown (online: connected) and every view and SDK module that can tell shows its page
  // with its values.
  bool ViewsComplete();

private:
  friend class GuiContainerWindow;

  // Function start.
  bool InitFunction(const std::string& functionCall);
  bool StartSdkUserInterface(const std::shared_ptr<class IFdtModelProvider>& provider);
  void StandardDispatch(const std::shared_ptr<class IFdtModelProvider>& provider, bool ignoreErrors);
  void TraceAndBind(const IDDComponentsPtr& model);
  std::string ModalFunctionLabel(std::int32_t functionId);
  void ApplyControlParentPatch();

  // Lifetime.
  void UserControl_Initialize();
  bool NotifyApplicationClosed();
  void HideOnlineStatePanel();
  bool ShowOnlineStatePage(const std::string& path);
  void CloseFunction();
  void ReleaseDtmFunction();
  void SignalEvent();
  void TimerEvent();
  void Trace(std::int32_t level, const std::string& text);
  static int ReadKeyValueAsPixels(const char* name, int defaultPixels);

  // Binding and notifications.
  void BindModel(const IDDComponentsPtr& model);
  void UnbindModel();
  void ForwardToViews(bool ignoreErrors, const std::function<void(IDDDTMGUI&)>& call);
  void SetOnlineStateText(const std::string& text);
  std::string OnlineStateText(const DDVariablePtr& state);
  void BuildOnlineStatePanel();
  void UpdateStatisticsToolTip();
  void AnimateIndicators(LifeSignalKind::Kind code, bool disturbed);

  // Views.
  ControlExtenderPtr AddControl(const std::string& progId, const std::string& name);
  void RemoveControl(const std::string& name);
  void ProbeMinimumSize(ControlExtender& control);
  void AddTab(const std::string& key, const std::string& title);
  void RemoveTab(const std::string& key);
  void SelectTab(const std::string& key);
  std::vector<ControlExtenderPtr> AllControls() const;
  static ControlExtenderPtr Find(const std::vector<ControlExtenderPtr>& list, const std::string& key);
  static void Erase(std::vector<ControlExtenderPtr>& list, const std::string& key);

  // Bars.
  void UpdateBars();
  void MarkRefreshed();
  void LayoutBars();
  void SetButtonToolTips();
  void ReadOnlineStateVar();
  std::string GetDtmHelpFile();
  void RequestInternalFunction(std::int32_t functionId);
  bool SetDefaultAllowed();

  // Members of the function start and lifetime.
  std::string invokeId_;
  std::int32_t functionId_ = 0;
  std::string functionCall_;
  std::shared_ptr<IDtm> dtm_;
  bool dtmFunctionOpen_ = false;  // the DTM took the function (AXInitialize) and was not told of its end
  std::shared_ptr<IDtmEvents> dtmEvents_;
  std::string systemTag_;
  std::shared_ptr<ISDKManager> sdkManager_;
  IDDComponentsPtr componentModel_;
  std::string externalHelpFile_;
  enumBottomBarStyle bottomBarStyle_ = bbsBig;
  bool useConnectionMenu_ = true;
  bool onlineFunction_ = false;
  bool disablePrintButton_ = false;
  bool printDisabledForFunction_ = false;
  bool printAvailable_ = false;
  std::vector<ControlExtenderPtr> startedViews_;
  std::vector<ControlExtenderPtr> sdkViews_;
  std::vector<std::pair<std::string, std::string>> tabTitles_;
  std::int32_t releaseState_ = 0;
  std::unique_ptr<UiAsyncPump> tmrAsynchronizer_;
  ControlExtenderPtr header_;
  int minClientWidth_ = 0, minClientHeight_ = 0;
  int smallStatusLeft_ = 0, bigStatusLeft_ = 0;
  bool onlinePanelShown_ = false;
  bool onlinePageShown_ = false;
  std::unique_ptr<clsIESubclass> browserSubclass_;
  bool refreshPending_ = false;
  std::int16_t closeDepth_ = 0;
  bool closed_ = false;

  // Members of the binding and notifications.
  bool useErrorHandler_ = true;
  bool hasDtmHelp_ = false;
  DDVariablePtr onlineStateVar_;
  bool connected_ = false;
  bool checkingConnection_ = false;
  bool commDisturbed_ = false;
  bool autoProgress_ = false;
  std::int32_t manFrame_ = 0;
  std::int32_t radarFrame_ = 0;
  std::string lastDuration_;
  std::string averageDuration_;
  bool showStatistics_ = false;
  std::string languageId_;
  std::unique_ptr<IContainerMessageForm> modalMessage_;
  std::vector<std::unique_ptr<IContainerMessageForm>> closingMessages_;
  QPointer<QWidget> messageOwnerWnd_;

  // Members of the services to views.
  bool syncProcessLock_ = false;
  bool lockControls_ = false;
  bool lockUpdate_ = false;
  ObjectPtr activeCtrl_;
  bool temporaryFocusChange_ = false;
  int refreshCount_ = 0;

  QPointer<GuiContainerWindow> window_;
};

}  // namespace qv
