#pragma once
// "DtmCoreCtrl.ctrlStdTrend": the trend view. It draws up to six variables of its start menu as
// curves over time, one value scale each, from the values the GUI manager's refresh cycle reads
// and shows to it; it hands the curve variables to the manager's refresh and observed sets. The
// points and ranges live in a TrendModel, drawn by a TrendChart; eleven buttons fit, zoom and
// switch loop zoom, and DoPrint exports its picture.

#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Ctrl/common/GuiCtrlProperties.h"
#include "interfaces/gui/IContainedView.h"
#include "interfaces/gui/NullDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "interfaces/gui/IDDPrint.h"
#include "interfaces/gui/IGuiCtrl2.h"
#include "interfaces/displaystack/IHostedWidget.h"

namespace qv {

class CurveAssignment;
class TrendConfiguration;

class TrendModel;
class TrendWindow;

class ctrlStdTrend : public GuiCtrlProperties,
                     public NullDDDTMGUI,
                     public IDDDTMGUIUpdateControl,
                     public IDDPrint,
                     public IGuiCtrl2,
                     public IContainedView,
                     public IHostedWidget,
                     public std::enable_shared_from_this<ctrlStdTrend> {
public:
  static constexpr const char* kProgId = "DtmCoreCtrl.ctrlStdTrend";
  static constexpr int kCurves = 6;
  // The export's largest picture: a console run has no screen to bound it.
  static constexpr int kMaxExportSide = 4096;

  ctrlStdTrend();
  ~ctrlStdTrend() override;

  // IGuiCtrl
  void SetStartMenu(const std::string& vNewValue) override;
  std::string Title() override;
  void SetTitle(const std::string& Value) override;
  void SetEnabled(bool Value) override;
  void CollectRefreshData(const DDDataSetPtr& DynData) override { CollectCurveDefinitions(DynData, true); }
  bool QueryClose() override { return true; }
  void RefreshAllData() override;

  // IGuiCtrl2
  void CollectObservedData(const DDDataSetPtr& ObsData) override { CollectCurveDefinitions(ObsData, false); }

  // IDDDTMGUI (the members left out do nothing)
  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override;
  std::string LanguageID() override;
  void ShowObject(const DDObjectPtr& Obj) override;
  void HideObject(const DDObjectPtr& Obj) override;
  void ObjectError(const DDObjectPtr&, std::int32_t) override;
  void ResponseCodeError(const StatusBytes&, const DDCommandRefPtr&) override;
  void EvaluationError(const std::string&) override;
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t&, MessageKind::Kind, const std::string&, const std::string&,
                                            const std::string&, std::int32_t, const DDVariablePtr&) override;
  void HideUserMessage(std::int32_t) override;

  // IDDDTMGUIUpdateControl
  bool LockUpdate() override { return lockUpdate_; }
  void SetLockUpdate(bool Value) override { lockUpdate_ = Value; }
  void RefreshView() override { RefreshAllData(); }

  // IDDPrint: "BMP,640,480" writes the trend's picture as a bitmap file in the temporary folder.
  bool DoPrint(const std::string& FunctionId, const std::string& PrintType, Variant& PrintResult) override;

  // IContainedView: complete once every curve that has a value shows points.
  void SetContainer(const ObjectPtr& Container) override { container_ = Container; }
  bool ViewComplete() override;
  // IHostedWidget
  QWidget* Widget() override;

  // Commands of the buttons.
  void FitTimeAxis();
  void FitScales();
  void FitAll();
  void OptimizeAllScales();
  void Zoom(double factor);
  // Lets the user choose the six curves from the start menu's variables; OK refreshes the view.
  void AssignCurves();
  // The dialog AssignCurves shows (true after OK); a test puts its own.
  void SetCurveDialog(std::function<bool(CurveAssignment&)> dialog) { curveDialog_ = std::move(dialog); }
  void SetLoopZoom(bool on);
  // The trend control's own configuration dialog (rulers, legend, follow mode, border, time window).
  void ConfigureTrend();
  // The dialog ConfigureTrend shows (true after OK); a test puts its own.
  void SetConfigDialog(std::function<bool(TrendConfiguration&)> dialog) { configDialog_ = std::move(dialog); }

  TrendModel& Trend() { return *model_; }
  const DDVariablePtr& CurveVariable(int curve) const { return curveVariable_.at(static_cast<std::size_t>(curve)); }
  void SetCurveVariable(int curve, DDVariablePtr variable) {
    curveVariable_.at(static_cast<std::size_t>(curve)) = std::move(variable);
  }
  bool DialogsAllowed() const { return dialogsAllowed_; }

private:
  IDDComponentsPtr Model();
  bool PrivateDialogsAllowed(const IDDComponentsPtr& model);
  void LoadCurves(const IDDComponentsPtr& model);
  void ShowCurveTexts(int curve, const DDVariablePtr& variable);
  void OptimizeCurveScale(int curve);
  void CollectCurveDefinitions(const DDDataSetPtr& set, bool refresh);
  double EarliestCurveTime();
  std::string ExportPicture(const std::string& format, int width, int height);

  std::shared_ptr<TrendModel> model_;
  QPointer<TrendWindow> window_;
  std::weak_ptr<Object> container_;
  std::string startMenuName_;
  std::string languageId_ = "en";  // the GUI manager's language at the last refresh
  std::function<bool(CurveAssignment&)> curveDialog_;
  std::function<bool(TrendConfiguration&)> configDialog_;
  std::array<DDVariablePtr, kCurves> curveVariable_{};
  std::array<DDVariablePtr, kCurves> lastCurveVariable_{};
  std::array<bool, kCurves> curveReadFailed_{};  // the curve's last read failed: it has its answer
  bool curvesLoaded_ = false;
  bool reloadPosted_ = false;
  bool dialogsAllowed_ = true;
  bool lockUpdate_ = false;
};

}  // namespace qv
