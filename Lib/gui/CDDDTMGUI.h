#pragma once
// CDDDTMGUI: the GUI manager of one component model. The kernel, the builtins, the communication
// wrapper, the job handler and the business object reach the user interface through it: it passes
// DD notifications on to the registered objects (GUI containers told only of changes), reports
// object, response-code and evaluation errors with the call stack, routes user messages to the
// message control or the active control, holds the user-interface lock shared by every GUI
// manager of the thread and drives the asynchronous refresh of the values the containers show.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIManager.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "interfaces/gui/IDDPrint.h"
#include "interfaces/gui/IGuiManager.h"
#include "interfaces/gui/IResponseCodeAnswer.h"
#include "Lib/common/IDeferredTraceSource.h"
#include "Lib/gui/IExternalTraceState.h"
#include "Lib/gui/TraceStackEntry.h"
#include "platform/com/errors/ComError.h"

namespace qv {

class CExtTraceConn;
class CGUIObj;
class CLockObject;
class DDDataSet;
class UiAsyncPump;

class CDDDTMGUI : public IDDDTMGUIUpdateControl,
                  public IDDDTMGUI,
                  public IDDPrint,
                  public IGuiManager,
                  public IDDDTMGUIManager,
                  public IExternalTraceState,
                  public IDeferredTraceSource,
                  public IResponseCodeAnswer,
                  public std::enable_shared_from_this<CDDDTMGUI> {
public:
  static constexpr const char* kProgId = "DtmCoreLib.CDDDTMGUI";
  static constexpr const char* kClsid = "{8E2B4C71-5D3A-4F09-B6E8-2A9C7D13F540}";
  static constexpr int kRefreshIntervalMs = 200;
  static constexpr std::int32_t kCollectIntervalMs = 1000;
  // The signals of the refresh cycle: walk the set; collect it at once, then walk it.
  static constexpr std::int32_t kWalkSignal = 1;
  static constexpr std::int32_t kCollectSignal = 2;

  // The tracer connection is read from the registry unless one is given.
  CDDDTMGUI();
  explicit CDDDTMGUI(std::shared_ptr<CExtTraceConn> externalTracer);
  ~CDDDTMGUI() override;

  // IDDDTMGUI.
  void SetErrorHandler(const IDDErrorHandlerPtr& Handler) override { errorHandler_ = Handler; }
  IDDErrorHandlerPtr ErrorHandler() override { return errorHandler_; }
  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override;
  IDDComponentsPtr ComponentModel() override { return componentModel_; }
  void SetLanguageID(const std::string& LanguageID) override;
  std::string LanguageID() override { return languageId_; }
  IDDDebugTracerPtr TraceObject() override;
  Trace DeferringTraceObject() override;
  void ShowObject(const DDObjectPtr& Obj) override;
  void HideObject(const DDObjectPtr& Obj) override;
  void ObjectError(const DDObjectPtr& Obj, std::int32_t ItemIndex) override;
  void ResponseCodeError(const StatusBytes& Status, const DDCommandRefPtr& Trans) override;
  std::optional<std::int32_t> AnswerResponseCode(const StatusBytes& Status, const DDCommandRefPtr& Trans) override;
  void EvaluationError(const std::string& ErrorMessage) override;
  Variant GetObjectValue(const DDObjectPtr& Obj) override;
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t& DisplayId, MessageKind::Kind Icon, const std::string& Title,
                                            const std::string& Prompt, const std::string& HelpString,
                                            std::int32_t DelayTime, const DDVariablePtr& InputVar) override;
  void HideUserMessage(std::int32_t DisplayId) override;
  void LifeSignal(LifeSignalKind::Kind LifeSignalCode, Variant& SignalObject) override;
  void StopCurrentEditing() override;
  std::int32_t SetUILock() override;
  bool IsUILocked() override { return !uiLocks_.empty(); }
  void ReleaseUILock(std::int32_t IdLock) override;

  // IDDDTMGUIUpdateControl.
  bool LockUpdate() override { return lockUpdate_; }
  void SetLockUpdate(bool Value) override;
  void RefreshView() override;

  // IDDPrint: the first registered printer that prints.
  bool DoPrint(const std::string& FunctionId, const std::string& PrintType, Variant& PrintResult) override;

  // IGuiManager.
  void ObservedDataChangeEvent() override;

  // IExternalTraceState.
  bool ExternalTracerConnected() override;

  // IDDDTMGUIManager.
  IDDDTMGUIPtr ActiveControl() override { return activeControl_; }
  void SetActiveControl(const IDDDTMGUIPtr& Control) override { activeControl_ = Control; }
  // IGuiManagerControl: objects without IDDDTMGUI are not taken.
  ObjectPtr MessageControl() override { return messageControl_; }
  void SetMessageControl(const ObjectPtr& Control) override;
  void SetMessageControlMaker(std::function<ObjectPtr()> Maker) override;
  bool InplaceAcknowledge() override { return inplaceAcknowledge_; }
  void SetInplaceAcknowledge(bool Value) override { inplaceAcknowledge_ = Value; }
  void SetPrivateDialogsEnabled(bool Value) override { privateDialogsEnabled_ = Value; }
  std::vector<std::string> StackInformation() override;
  void RegisterCtrl(const ObjectPtr& Control) override;
  void UnregisterCtrl(const ObjectPtr& Control) override;

  // The call stack the trace objects work on, entry 1 first.
  std::vector<TraceStackEntry>& Stack() noexcept { return stack_; }
  // Released entries, emptied, kept for the next entries (every kernel operation takes one).
  std::vector<TraceStackEntry>& SpareEntries() noexcept { return spareEntries_; }
  // Each entry preceded by a carriage return and line feed.
  std::string StackText() const;
  const std::shared_ptr<CExtTraceConn>& ExternalTracer() const noexcept { return externalTracer_; }
  std::size_t RegistrationCount() const noexcept { return controls_.size(); }
  bool UseErrorHandler() const noexcept { return useErrorHandler_; }
  bool ShowDDInformationSetting() const noexcept { return showDDInformation_; }
  // The refresh cycle's state, for the containers' owners and tests.
  const std::shared_ptr<DDDataSet>& RefreshSet() const noexcept { return refreshSet_; }
  const DDCommandRefPtr& PendingRead() const noexcept { return pendingRead_; }
  bool RefreshTimerRunning() const;

  // The refresh cycle's events (run from the loop by the timer object).
  void TimerEvent();
  void SignalEvent(const Variant& value);

private:
  // A call on a registered object: with the error handler in use an error is traced and the
  // fan-out goes on; otherwise it reaches the caller.
  void Guarded(const char* message, const std::function<void()>& call);
  void TraceError(const std::string& message, const ComError& error);
  void TraceLine(std::int32_t level, const std::string& text);
  void ReadRegistrySettings();
  void NotifyObject(const DDObjectPtr& Obj, void (IDDDTMGUI::*member)(const DDObjectPtr&), const char* message);
  void DropLockSets();
  void LockContainers(bool lock, const char* message);

  // The message control, made by its maker when there is one still to ask.
  const IDDDTMGUIPtr& MessageControlAtHand();

  // Error reports.
  std::string CallStackText() const;
  std::string Localized(const std::string& text) const;
  std::string LocalizedEntry(std::int32_t id) const;
  IDDWorkerDBPtr Database() const;
  std::int32_t ShowReport(MessageKind::Kind icon, const std::string& title, const std::string& prompt,
                          const std::string& help);
  std::string ObjectLabel(const DDObjectPtr& Obj) const;
  void SetLastResult(std::int32_t answer);

  // Refresh cycle.
  bool ChooseVariable(DDDefinitionPtr& choice);
  // The containers' refresh and observed sets into the refresh set.
  void CollectRefreshSet();
  void StartRead(const DDDefinitionPtr& definition);
  void ReportFailedRead(const DDDefinitionPtr& definition, const ComError& error);

  IDDDTMGUIPtr activeControl_;
  IDDDTMGUIPtr messageControl_;
  std::function<ObjectPtr()> messageControlMaker_;  // asked at the first user message
  std::shared_ptr<CExtTraceConn> externalTracer_;
  bool inplaceAcknowledge_ = false;
  std::vector<TraceStackEntry> stack_;
  std::vector<TraceStackEntry> spareEntries_;
  IDDComponentsPtr componentModel_;
  IDDErrorHandlerPtr errorHandler_;
  std::string languageId_;
  std::vector<std::int32_t> uiLocks_;  // lock numbers held, in the order taken
  bool lockUpdate_ = false;
  std::vector<std::shared_ptr<CGUIObj>> controls_;  // in registration order
  std::shared_ptr<DDDataSet> refreshSet_;
  std::int32_t lastCollectTick_ = 0;
  bool collectAtOnce_ = false;  // the observed data changed: collect without waiting for the timer
  DDCommandRefPtr pendingRead_;
  DDDefinitionPtr pendingReadDef_;
  bool useErrorHandler_ = true;
  bool showDDInformation_ = true;
  bool filterDDObjects_ = true;
  bool hostVariableFilter_ = false;
  bool privateDialogsEnabled_ = false;
  // The locks this manager holds on the other managers, one set per lock number.
  std::vector<std::pair<std::int32_t, std::vector<std::unique_ptr<CLockObject>>>> lockSets_;
  std::set<std::string> failedReads_;  // definitions whose refresh read failed, reported once
  std::unique_ptr<UiAsyncPump> timer_;
};

}  // namespace qv
