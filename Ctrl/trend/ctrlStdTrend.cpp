/*
 * Connects the trend model and its window to the host's data: the variables of a start menu become
 * curves, and each new reading becomes a point. RefreshAllData is the centre: it takes over
 * language and dialog permission, loads the menu's variables once and binds curve i to scale i +
 * 1. CollectCurveDefinitions then names the variables to be read, and ShowObject receives the
 * results. The slots in curveVariable_ are the shared state behind collecting, showing, hiding and
 * scaling. Toolbar commands change the model, which notifies the window; DoPrint borrows the same
 * model to draw a picture file.
 */
#include "Ctrl/trend/ctrlStdTrend.h"

#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "Ctrl/common/StdCodeCtlCompat.h"
#include "Ctrl/trend/BitmapSupport.h"
#include "Ctrl/trend/CurveAssignment.h"
#include "Ctrl/trend/CurveAssignmentDialog.h"
#include "Ctrl/common/LanguageSegment.h"
#include "Ctrl/common/RangeCalc.h"
#include "Ctrl/trend/TrendChart.h"
#include "Ctrl/trend/TrendConfigDialog.h"
#include "Ctrl/trend/TrendConfiguration.h"
#include "Ctrl/trend/TrendModel.h"
#include "Ctrl/trend/TrendWindow.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUIManager.h"
#include "interfaces/gui/IGuiContainer.h"
#include "interfaces/gui/IGuiManager.h"
#include "platform/automation/OleDate.h"
#include "platform/com/ClassRegistry.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

QV_REGISTER_CLASS(qv::ctrlStdTrend::kProgId, "{3F1A6C2E-8B47-4D09-A5E3-71C2B8D40F36}", qv::ctrlStdTrend)

namespace qv {
namespace {

constexpr std::int32_t kTimeCaptionText = 2100;
// Listed in the order of the window's buttons, which is why the last three ids do not ascend.
constexpr std::int32_t kToolTipTexts[] = {2101, 2102, 2103, 2104, 2105, 2106, 2107, 2108, 2111, 2110, 2109};

[[noreturn]] void NotImplemented(const char* what) {
  throw ComError(E_NOTIMPL, "ctrlStdTrend", std::string(what) + " is not implemented.");
}

std::string Text(std::int32_t id) { return StdCodeCtlCompat::LangText(StdCodeCtlCompat::StandardString(id)); }

// A missing variable or definition on either side counts as no match, so empty curve slots can be
// compared without a check by the caller.
bool SameItem(const DDVariablePtr& variable, const DDDefinitionPtr& definition) {
  return variable && variable->Definition() && definition && variable->Definition()->Compare(definition);
}

// The trend control's language: 7 German, 12 French, 9 anything else.
std::int32_t TrendLanguage(std::string id) {
  // Going through unsigned char matters because toupper is undefined for negative values. The
  // whole id must match: "de" gives 7, but "de-AT" gives 9.
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return id == "DE" ? 7 : id == "FR" ? 12 : 9;
}

IDDDTMGUIPtr ActiveControl(const IDDComponentsPtr& model) {
  const auto manager = std::dynamic_pointer_cast<IDDDTMGUIManager>(model->DDGUI());
  return manager ? manager->ActiveControl() : nullptr;
}

DDObjectPtr ReadProgress(const IDDComponentsPtr& model) {
  return model->DDWorkerDB()->ReadObject(DDDefinition::Create(LibraryItem::ProgressTitle, DDItemKind::Variable));
}

}  // namespace

ctrlStdTrend::ctrlStdTrend()
    : GuiCtrlProperties("ctrlStdTrend", {.synchronousMode = Rule::Fixed}), model_(std::make_shared<TrendModel>()) {}

ctrlStdTrend::~ctrlStdTrend() {
  // The handler holds a pointer to the window, and the model is shared and may outlive this
  // object, so the handler goes first.
  model_->SetChangedHandler(nullptr);
  if (window_) delete window_.data();
}

QWidget* ctrlStdTrend::Widget() {
  // The window is made on first demand and takes over the enabled state that was set before it
  // existed.
  if (!window_) {
    TrendWindow::Commands commands{[this] { FitTimeAxis(); },     [this] { FitScales(); },
                                   [this] { FitAll(); },          [this] { OptimizeAllScales(); },
                                   [this](double f) { Zoom(f); }, [this](bool on) { SetLoopZoom(on); },
                                   [this] { AssignCurves(); },    [this] { ConfigureTrend(); }};
    window_ = new TrendWindow(model_, std::move(commands));
    window_->setEnabled(enabled_);
  }
  return window_;
}

IDDComponentsPtr ctrlStdTrend::Model() {
  // The container is held weakly and asked anew each time; callers must expect null when it is
  // gone, is of another kind or gives no model.
  const auto container = std::dynamic_pointer_cast<IGuiContainer>(container_.lock());
  return container ? container->GetComponentModel(true) : nullptr;
}

// --- IGuiCtrl ---

void ctrlStdTrend::SetStartMenu(const std::string& vNewValue) {
  // Without the component model (the container is busy) the menu is checked when it is loaded.
  const auto model = Model();
  const auto definition = DDDefinition::Create(vNewValue, DDItemKind::Menu);
  const auto object = model ? model->DDWorkerDB()->ReadObject(definition) : nullptr;
  // The object found must also carry the requested definition. The throw comes before the
  // assignment, so a rejected name leaves the previous one in place.
  if (model && (!object || !definition->Compare(object->ObjectDefinition()))) {
    throw ComError(E_NOTIMPL, "OCX", "DD-Object " + vNewValue + " not found");
  }
  if (startMenuName_ != vNewValue) startMenuName_ = vNewValue;
}

std::string ctrlStdTrend::Title() {
  const auto model = Model();
  if (!model) return "";
  // If the menu cannot be read, its name in quotation marks serves as the title.
  const auto label = TryValue([&] {
    return StdCodeCtlCompat::LangText(
        model->DDKernelExtension()->GetMenu(DDDefinition::Create(startMenuName_, DDItemKind::Menu))->Label());
  });
  return label ? *label : "\"" + startMenuName_ + "\"";
}

void ctrlStdTrend::SetTitle(const std::string&) { NotImplemented(__func__); }

void ctrlStdTrend::SetEnabled(bool Value) {
  enabled_ = Value;
  if (window_) window_->setEnabled(Value);
}

bool ctrlStdTrend::PrivateDialogsAllowed(const IDDComponentsPtr& model) {
  const auto variable = TryValue([&] {
    return model->DDKernel()->GetVariable(
        DDDefinition::Create(LibraryItem::PrivateDialogEnabled, DDItemKind::Variable));
  });
  // Private dialogs are forbidden only by a readable value of zero; a missing variable or a failed
  // read allows them.
  if (!variable || !*variable) return true;
  return TryValue([&] { return (*variable)->Value().ToDouble() != 0; }).value_or(true);
}

void ctrlStdTrend::RefreshAllData() {
  // Without a component model nothing is touched, so the call can simply be repeated later.
  const auto model = Model();
  if (!model) return;
  dialogsAllowed_ = PrivateDialogsAllowed(model);
  auto display = model_->Switches();
  display.userDialogEnabled = dialogsAllowed_;
  if (const auto language = TryValue([&] { return model->DDGUI()->LanguageID(); })) {
    display.userLanguage = TrendLanguage(*language);
    // An empty language id sets the control's language to 9 but keeps the language used so far for
    // labels and units.
    if (!language->empty()) languageId_ = *language;
  }
  model_->SetSwitches(display);
  // Called for its side effect: it creates the window that the next lines use through window_.
  Widget();
  std::vector<std::string> tips;
  for (const auto id : kToolTipTexts) tips.push_back(Text(id));
  window_->SetToolTips(tips);
  window_->SetDialogsEnabled(dialogsAllowed_);
  model_->SetTimeCaption(Text(kTimeCaptionText));

  if (!startMenuName_.empty()) {
    // Loading happens once. Later refreshes reuse the slots, so an assignment made by the user is
    // not overwritten from the menu.
    if (!curvesLoaded_) LoadCurves(model);
    for (int i = 0; i < kCurves; ++i) {
      auto& variable = curveVariable_[static_cast<std::size_t>(i)];
      auto& last = lastCurveVariable_[static_cast<std::size_t>(i)];
      // An empty or invalid slot loses its points and its scale, and is emptied so that later
      // calls skip it.
      if (!variable || !variable->Validity()) {
        model_->ClearCurve(i);
        model_->SetCurveScale(i, 0);
        variable = nullptr;
        continue;
      }
      // Points survive a refresh as long as the slot still holds the same variable; with a
      // different one the old samples would run on under a new name.
      if (last && !SameItem(last, variable->Definition())) model_->ClearCurve(i);
      last = variable;
      model_->SetCurveScale(i, i + 1);
      ShowCurveTexts(i, variable);
      if (variable->Available()) ShowObject(variable->MakeObject());
    }
  }
  // Sent last, when the slots hold their final variables; a failure here does not undo the
  // refresh.
  TryStep([&] {
    if (const auto manager = std::dynamic_pointer_cast<IGuiManager>(model->DDGUI())) manager->ObservedDataChangeEvent();
  });
}

// The first six valid variables of the start menu, once, under the progress title "Start ...".
void ctrlStdTrend::LoadCurves(const IDDComponentsPtr& model) {
  // The progress display is a courtesy: its errors are swallowed so that they cannot stop the
  // loading.
  TryStep([&] {
    const auto progress = ReadProgress(model);
    const auto variable = progress ? progress->MakeVariable() : nullptr;
    const auto active = ActiveControl(model);
    if (!variable || !active) return;
    variable->SetValue(Variant("Start ..."));
    active->ShowObject(progress);
  });
  curveVariable_.fill(nullptr);
  // These reads are not wrapped. If one throws, the slots are already empty and curvesLoaded_ is
  // still false, so the next refresh tries again.
  const auto kernel = model->DDKernelExtension();
  const auto menu = kernel->GetMenu(DDDefinition::Create(startMenuName_, DDItemKind::Menu));
  std::size_t next = 0;
  for (const auto& item : menu && menu->Items() ? menu->Items()->Items() : std::vector<std::shared_ptr<DDMenuItem>>{}) {
    if (next >= curveVariable_.size()) break;
    if (!item->Definition() || item->Definition()->Kind() != DDItemKind::Variable) continue;
    const auto variable = kernel->GetVariable(item->Definition());
    // The index advances only for a valid variable, which leaves no holes: a menu with A, an
    // invalid B and C fills slot 0 with A and slot 1 with C.
    if (variable && variable->Validity()) curveVariable_[next++] = variable->Copy();
  }
  // A menu whose entries are not known yet (they come from a command's reply) is read again.
  curvesLoaded_ = next > 0;
  // The progress object is read again and shown in place of the one that carried the "Start ..."
  // title.
  TryStep([&] {
    const auto progress = ReadProgress(model);
    if (const auto active = ActiveControl(model); active && progress) active->ShowObject(progress);
  });
}

void ctrlStdTrend::ShowCurveTexts(int curve, const DDVariablePtr& variable) {
  // The curve's name is the bare label, while the scale's caption adds the unit: label "Speed" and
  // unit "rpm" give "Speed [rpm]". The constant unit is used when the variable has no other.
  const std::string label = LanguageSegment(variable->Label(), languageId_);
  std::string caption = label;
  if (!variable->Unit().empty()) {
    caption += " [" + LanguageSegment(variable->Unit(), languageId_) + "]";
  } else if (!variable->ConstantUnit().empty()) {
    caption += " [" + LanguageSegment(variable->ConstantUnit(), languageId_) + "]";
  }
  model_->SetCurveName(curve, label);
  model_->SetScaleCaption(curve + 1, caption);
}

void ctrlStdTrend::CollectCurveDefinitions(const DDDataSetPtr& set, bool refresh) {
  // While no curve could be loaded, each collection may ask for a new refresh, but reloadPosted_
  // keeps at most one waiting in the event loop.
  if (!curvesLoaded_ && !startMenuName_.empty() && !reloadPosted_) {
    reloadPosted_ = true;
    // Posted rather than called, so the reload does not run in the middle of this collection. The
    // weak pointer lets the task lapse if the control has gone by then.
    EventLoop::Current().Post([weak = weak_from_this()] {
      if (const auto view = weak.lock()) {
        // Cleared before the refresh, so that a menu which is still empty can be tried again by a
        // later collection.
        view->reloadPosted_ = false;
        view->RefreshAllData();
      }
    });
  }
  if (!isOnline_) {
    for (int i = 0; i < TrendModel::kCurveCount; ++i) {
      // The mark makes the break happen once per offline period: it stays at -1 until a stored
      // point resets it to 0.
      if (model_->CurveScale(i) == 0 || model_->Mark(i) == -1) continue;
      model_->SetMark(i, -1);
      // No value has been set before this call, so the model adds no point and breaks the line
      // instead.
      model_->SetNewPointTime(i, Now());
    }
    return;
  }
  for (const auto& variable : curveVariable_) {
    if (!variable) continue;
    // A full collection asks for every assigned variable; a refresh asks only for valid ones that
    // have no value yet.
    if (!refresh || (variable->Validity() && !variable->Available())) set->Add(variable->Definition());
  }
}

// --- IDDDTMGUI ---

void ctrlStdTrend::SetComponentModel(const IDDComponentsPtr& ComponentModel) {
  if (!ComponentModel) return;
  // Only the host's update lock is taken from the model here; the model itself is fetched through
  // Model() whenever it is needed.
  TryStep([&] {
    if (const auto gui = std::dynamic_pointer_cast<IDDDTMGUIUpdateControl>(ComponentModel->DDGUI())) {
      lockUpdate_ = gui->LockUpdate();
    }
  });
}

std::string ctrlStdTrend::LanguageID() { NotImplemented(__func__); }

void ctrlStdTrend::ShowObject(const DDObjectPtr& Obj) {
  // Readings that arrive while updates are locked or the view is offline are dropped, not queued.
  if (lockUpdate_ || !isOnline_ || !Obj) return;
  const auto definition = Obj->ObjectDefinition();
  // The loop runs through all slots, so a variable assigned to two curves feeds both.
  for (int i = 0; i < kCurves; ++i) {
    auto& stored = curveVariable_[static_cast<std::size_t>(i)];
    if (!SameItem(stored, definition)) continue;
    const auto variable = Obj->MakeVariable();
    if (!variable) continue;
    // Recorded before the time stamp test, so that ViewComplete learns of a failed read even when
    // the stamp has not changed.
    curveReadFailed_[static_cast<std::size_t>(i)] = variable->ErrorCode() != 0;
    // An unchanged time stamp means the reading is already known, so delivering it twice adds one
    // point.
    if (variable->TimeStamp() == stored->TimeStamp()) continue;
    if (variable->Available()) {
      // The value must come before the time, because setting the time is what appends the point.
      // The point is placed at the moment of arrival, not at the variable's own time stamp.
      model_->SetNewPointValue(i, RangeCalc::ScaledValue(variable));
      model_->SetNewPointTime(i, Now());
      ShowCurveTexts(i, variable);
      // Stored before the scale is derived, because OptimizeCurveScale reads the variable from the
      // slot.
      stored = variable->Copy();
      // Just the first point sets the scale; doing it for later ones would undo the user's zoom
      // with each sample.
      if (model_->PointCount(i) == 1) OptimizeCurveScale(i);
    }
    // A reading without a value is kept too, so its time stamp counts in the next comparison.
    stored = variable->Copy();
  }
}

void ctrlStdTrend::HideObject(const DDObjectPtr& Obj) {
  if (lockUpdate_ || !Obj) return;
  const auto definition = Obj->ObjectDefinition();
  for (int i = 0; i < kCurves; ++i) {
    auto& variable = curveVariable_[static_cast<std::size_t>(i)];
    if (!SameItem(variable, definition)) continue;
    // Scale 0 takes the curve out of the picture and its points stay in the model; emptying the
    // slot ends its collection.
    model_->SetCurveScale(i, 0);
    variable = nullptr;
  }
}

void ctrlStdTrend::ObjectError(const DDObjectPtr&, std::int32_t) { NotImplemented(__func__); }
void ctrlStdTrend::ResponseCodeError(const StatusBytes&, const DDCommandRefPtr&) { NotImplemented(__func__); }
void ctrlStdTrend::EvaluationError(const std::string&) { NotImplemented(__func__); }
UserMessageAnswer::Answer ctrlStdTrend::ShowUserMessage(std::int32_t&, MessageKind::Kind, const std::string&,
                                                        const std::string&, const std::string&, std::int32_t,
                                                        const DDVariablePtr&) {
  NotImplemented(__func__);
}
void ctrlStdTrend::HideUserMessage(std::int32_t) { NotImplemented(__func__); }

bool ctrlStdTrend::ViewComplete() {
  for (int i = 0; i < kCurves; ++i) {
    const auto& variable = curveVariable_[static_cast<std::size_t>(i)];
    // A curve waits for its first point, unless its read failed.
    if (variable && isOnline_ && model_->PointCount(i) == 0 && !curveReadFailed_[static_cast<std::size_t>(i)])
      return false;
  }
  // A view without a start menu has nothing to load and counts as complete.
  return curvesLoaded_ || startMenuName_.empty();
}

// --- scales and commands ---

void ctrlStdTrend::OptimizeCurveScale(int curve) {
  // The slot must hold a variable; both callers make sure of that.
  const auto& variable = curveVariable_[static_cast<std::size_t>(curve)];
  const double v = RangeCalc::ScaledValue(variable);
  const auto extent = model_->CurveExtent(curve);
  // Without points the current value stands for both the lowest and the highest, so a scale can be
  // derived before any sampling.
  const auto range = RangeCalc::CurveScaleRange(variable, extent ? extent->valueMin : v, extent ? extent->valueMax : v);
  model_->SetFullRange(curve + 1, range.fullMin, range.fullMax);
  model_->SetVisibleMin(curve + 1, range.scaleMin);
  model_->SetVisibleMax(curve + 1, range.scaleMax);
}

double ctrlStdTrend::EarliestCurveTime() {
  double earliest = Now();
  for (int i = 0; i < kCurves; ++i) {
    // Index 0 is the oldest point still kept. If no curve has points, the present time is
    // returned.
    if (const auto first = model_->PointTime(i, 0)) earliest = std::min(earliest, *first);
  }
  return earliest;
}

void ctrlStdTrend::FitTimeAxis() {
  model_->SetLockUpdate(true);
  model_->FitTime(EarliestCurveTime());
  model_->SetLockUpdate(false);
}

void ctrlStdTrend::FitScales() {
  model_->SetLockUpdate(true);
  model_->FitScales();
  model_->SetLockUpdate(false);
}

void ctrlStdTrend::FitAll() {
  // The lock joins the two fits into one notice, sent by the unlock at the end.
  model_->SetLockUpdate(true);
  model_->FitTime(EarliestCurveTime());
  model_->FitScales();
  model_->SetLockUpdate(false);
}

void ctrlStdTrend::OptimizeAllScales() {
  // Derives full and visible ranges from each variable and its data, whereas FitScales sets the
  // visible range to the exact data bounds.
  for (int i = 0; i < kCurves; ++i) {
    if (curveVariable_[static_cast<std::size_t>(i)]) OptimizeCurveScale(i);
  }
}

void ctrlStdTrend::Zoom(double factor) {
  model_->SetLockUpdate(true);
  model_->Zoom(factor);
  model_->SetLockUpdate(false);
}

void ctrlStdTrend::SetLoopZoom(bool on) {
  // The switches are written back as a whole, so the present ones are copied first and a single
  // member is changed.
  auto display = model_->Switches();
  display.zoomEnabled = on;
  model_->SetSwitches(display);
}

void ctrlStdTrend::AssignCurves() {
  CurveAssignment assignment(languageId_);
  {
    const auto model = Model();
    if (!model) return;
    const auto kernel = model->DDKernel();
    const auto menu = TryValue([&] { return kernel->GetMenu(DDDefinition::Create(startMenuName_, DDItemKind::Menu)); });
    if (!menu || !*menu) return;
    const auto items = (*menu)->Items() ? (*menu)->Items()->Items() : std::vector<std::shared_ptr<DDMenuItem>>{};
    for (const auto& item : items) {
      if (!item->Definition() || item->Definition()->Kind() != DDItemKind::Variable) continue;
      if (const auto variable = TryValue([&] { return kernel->GetVariable(item->Definition()); });
          variable && *variable) {
        // Each item receives the object of its variable before the assignment loads the menu; a
        // variable that cannot be read leaves its item as it is.
        item->SetObject((*variable)->Object());
      }
    }
    for (int i = 0; i < kCurves; ++i) assignment.SetVarField(i, CurveVariable(i));
    assignment.Load(*menu);
  }  // the container is free again while the dialog is shown
  // A dialog function that has been set replaces the built-in dialog. Cancelling returns before
  // any slot is changed.
  const bool ok = curveDialog_ ? curveDialog_(assignment) : CurveAssignmentDialog::Run(assignment, window_);
  if (!ok) return;
  for (int i = 0; i < kCurves; ++i) SetCurveVariable(i, assignment.VarField(i));
  // The refresh binds scales and texts to the new choice, and clears the points of curves whose
  // variable differs from the last one shown.
  RefreshAllData();
}

// The trend control's own configuration dialog; offered only while private dialogs are allowed.
void ctrlStdTrend::ConfigureTrend() {
  // Uses the permission found by the latest RefreshAllData.
  if (!dialogsAllowed_) return;
  // The dialog edits a separate copy, so cancelling leaves the model untouched.
  TrendConfiguration configuration(*model_, languageId_);
  const bool ok = configDialog_ ? configDialog_(configuration) : TrendConfigDialog::Run(configuration, window_);
  if (ok) configuration.Apply(*model_);
}

// --- export ---

bool ctrlStdTrend::DoPrint(const std::string&, const std::string& PrintType, Variant& PrintResult) {
  // PrintType has the form format,width,height: "bmp,640,480" splits into three parts. Any other
  // number of parts, such as the single one from an empty text, is refused before the model is
  // touched.
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const auto comma = PrintType.find(',', start);
    parts.push_back(PrintType.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 3) return false;
  std::string format = parts[0];
  std::transform(format.begin(), format.end(), format.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // Sizes are held between 0 and kMaxExportSide; ExportPicture raises a 0 to one pixel.
  const int width = std::clamp(static_cast<int>(Variant(parts[1]).ToLong()), 0, kMaxExportSide);
  const int height = std::clamp(static_cast<int>(Variant(parts[2]).ToLong()), 0, kMaxExportSide);

  // The lock keeps the window from repainting with the export's switches, and the state word is
  // taken before they change.
  model_->SetLockUpdate(true);
  const std::int32_t state = model_->StateWord();
  bool done = false;
  TryStep([&] {
    for (int i = 0; i < TrendModel::kCurveCount; ++i) {
      // Curves on show that have no print index yet get their own number; an index set earlier is
      // kept.
      if (model_->CurveScale(i) != 0 && model_->PrintIndex(i) == -1) model_->SetPrintIndex(i, i);
    }
    auto display = model_->Switches();
    // With the border below, these are exactly the switches held in the state word, so
    // RestoreStateWord can bring them back.
    display.ruler = display.curveButtons = display.dockingScales = display.followModeButton = false;
    display.borderStyle = 0;
    model_->SetSwitches(display);
    PrintResult = Variant(ExportPicture(format, width, height));
    // Reached only if nothing threw. After an error the result is false, and the switches are
    // still restored and the lock released.
    done = true;
  });
  // The view's own display comes back: the export's picture is the caller's, not the user's view.
  TryStep([&] { model_->RestoreStateWord(state); });
  model_->SetLockUpdate(false);
  return done;
}

// Writes the picture in the format ("EMF" as a vector picture in SVG); "" for another format.
std::string ctrlStdTrend::ExportPicture(const std::string& format, int width, int height) {
  if (format != "BMP" && format != "EMF") return "";
  const auto name = BitmapSupport::MakeTempFileName(BitmapSupport::TempFolder(), format == "BMP" ? "BMP" : "SVG");
  // At least one pixel each way, because a QImage without an area is null and cannot be painted or
  // saved.
  const QRectF target(0, 0, std::max(width, 1), std::max(height, 1));
  bool saved = false;
  if (format == "BMP") {
    QImage image(target.size().toSize(), QImage::Format_RGB32);
    // A new QImage has undefined contents, so the background is filled before drawing.
    image.fill(Qt::white);
    {
      // The inner block ends the painter before the image is saved.
      QPainter painter(&image);
      TrendChart::Render(*model_, painter, target);
    }
    saved = image.save(QString::fromStdString(name.path), "BMP");
  } else {
    QSvgGenerator svg;
    svg.setFileName(QString::fromStdString(name.path));
    svg.setSize(target.size().toSize());
    svg.setViewBox(target);
    QPainter painter;
    saved = painter.begin(&svg);
    if (saved) TrendChart::Render(*model_, painter, target);
    // end() stands first so that it runs even if begin failed; the picture counts as saved when
    // both succeeded.
    saved = painter.end() && saved;
  }
  std::error_code ignored;
  // The placeholder is removed before a failure is reported, so it does not stay behind; an error
  // while removing it is ignored.
  std::filesystem::remove(name.placeholder, ignored);
  if (!saved) throw ComError(E_FAIL, "ctrlStdTrend", "The picture could not be written to " + name.path);
  return name.path;
}

}  // namespace qv
