#pragma once
// "DtmCoreCtrl.ctrlSimulation": the simulation view. A switch puts the analog output into
// fixed-current mode at the current of the bar graph's slider (HART command 40, sent whenever the
// slider confirms a value while the switch is on, 0 to end it); the bar shows the loop current
// that the refresh cycle reads back with command 2, a status picture the device's "loop current
// fixed" bit, an error line the error response of the last fixed-current transaction.
// Closing, a lost device or the container's release end a fixed current as soon as the view can
// send, or tell the user that the loop may still be fixed.

#include <QPointer>

#include <memory>
#include <string>

#include "Ctrl/common/MouseWheelHook.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/gui/IContainedView.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "Ctrl/common/GuiCtrlProperties.h"
#include "interfaces/gui/NullDDDTMGUI.h"

class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace qv {

class BarGraph;
class SimulationSwitch;
class SimulationWindow;

class ctrlSimulation : public NullDDDTMGUI,
                       public GuiCtrlProperties,
                       public IDDDTMGUIUpdateControl,
                       public IContainedView,
                       public IHostedWidget,
                       public IWheelView,
                       public std::enable_shared_from_this<ctrlSimulation> {
public:
  static constexpr const char* kProgId = "DtmCoreCtrl.ctrlSimulation";
  // Tries to end a fixed current every 200 ms while the container is locked, at most 10 s.
  static constexpr int kEndRetryMs = 200;
  static constexpr int kEndRetries = 50;

  ctrlSimulation();
  ~ctrlSimulation() override;

  // IGuiCtrl
  void SetStartMenu(const std::string& vNewValue) override;
  std::string Title() override { return ""; }
  void SetTitle(const std::string&) override {}
  void CollectRefreshData(const DDDataSetPtr& DynData) override;
  bool QueryClose() override;
  void SetIsOnline(bool Value) override;
  void RefreshAllData() override;

  // IDDDTMGUI
  void SetLanguageID(const std::string& id) override;
  std::string LanguageID() override { return languageId_; }
  void ShowObject(const DDObjectPtr& Obj) override;
  void LifeSignal(LifeSignalKind::Kind LifeSignalCode, Variant& SignalObject) override;

  // IDDDTMGUIUpdateControl
  bool LockUpdate() override { return lockUpdate_; }
  void SetLockUpdate(bool Value) override { lockUpdate_ = Value; }
  void RefreshView() override { RefreshAllData(); }

  // IContainedView: complete after a refresh, once the loop current has been shown (or there is
  // no command to read it).
  void SetContainer(const ObjectPtr& Container) override { container_ = Container; }
  bool ViewComplete() override;
  QWidget* Widget() override;

  // One scroll step (4 pixels) per wheel turn.
  void HandleMouseWheel(int delta) override;

  // Turns the switch over: on sends the slider's value, off sends 0 (both asynchronously).
  void ToggleSimulation();
  bool SimulationOn() const { return simulationOn_; }
  bool LoopCurrentFixed() const { return loopCurrentFixed_; }
  // A fixed current waits to be ended (the container was locked when it should have been).
  bool EndPending() const { return endRetryTimer_ != 0; }
  std::string ErrorText() const;
  const std::string& FixedCurrentVariableName() const { return fixedCurrentName_; }
  const std::string& LoopCurrentVariableName() const { return loopCurrentName_; }
  const std::string& DeviceStatusVariableName() const { return deviceStatusName_; }
  BarGraph& Graph();
  SimulationSwitch& Switch();
  // The status picture's strip offset: 0 not fixed, -25 fixed.
  int StatusOffset() const;
  QString SwitchCaption() const;
  QString StatusCaption() const;

private:
  IDDComponentsPtr Model();
  // Sends the current with command 40; false when it could not be sent.
  bool SendFixedCurrent(double value, bool asynchronous);
  void FindCommands(const IDDComponentsPtr& model);
  void ShowBarTexts(const IDDComponentsPtr& model);
  void RunSimulationMethod(const IDDComponentsPtr& model, const char* name);
  void ApplyTexts();
  void SetErrorText(const std::string& text);
  void ShowFixedCurrentState();
  // Ends a fixed current now, else retries while the container is locked, else tells the user.
  void EndFixedCurrent();
  void RetryEnd();
  void StopEndRetry();
  void TellLoopMayBeFixed();
  void LayOut();

  std::weak_ptr<Object> container_;
  QPointer<SimulationWindow> window_;
  BarGraph* barGraph_ = nullptr;
  SimulationSwitch* switch_ = nullptr;
  QWidget* switchFrame_ = nullptr;
  QWidget* statusFrame_ = nullptr;
  QLabel* lblSimulation_ = nullptr;
  QLabel* lblFixedCurrent_ = nullptr;
  QLabel* imgFixedCurrent_ = nullptr;
  QLineEdit* lblErrorReport_ = nullptr;
  QScrollBar* vScroll_ = nullptr;

  std::string startMenuName_;
  std::string languageId_ = "en";
  DDCommandPtr fixedCurrentCommand_;
  std::string fixedCurrentName_, loopCurrentName_, deviceStatusName_;
  bool lockUpdate_ = false;
  bool simulationOn_ = false;
  bool loopCurrentFixed_ = false;
  bool refreshed_ = false;
  bool loopCurrentShown_ = false;
  int endRetryTimer_ = 0;
  int endRetriesLeft_ = 0;
};

}  // namespace qv
