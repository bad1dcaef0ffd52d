/*
 * Builds the simulation view and drives the device through the component model that the container
 * supplies. A refresh looks up the commands by HART number and takes the variable names from their
 * transactions; these names then decide what is asked for, written and recognised in
 * notifications. User input flows from the switch or slider through SendFixedCurrent to the
 * kernel, while answers return through ShowObject and LifeSignal. Ending a fixed current has its
 * own path with a synchronous send, a retry timer and a warning. The flag lockUpdate_ keeps
 * notifications out while the view itself is working on the model.
 */
#include "Ctrl/simulation/ctrlSimulation.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

#include <cmath>

#include "Ctrl/bar/BarGraph.h"
#include "Ctrl/bar/Slider.h"
#include "Ctrl/common/StdCodeCtlCompat.h"
#include "Ctrl/common/ContainerAccess.h"
#include "Ctrl/common/ProgressTitle.h"
#include "Ctrl/common/TaggedTexts.h"
#include "Ctrl/simulation/SimulationLayout.h"
#include "Ctrl/simulation/SimulationPictures.h"
#include "Ctrl/simulation/SimulationSwitch.h"
#include "Ctrl/common/LanguageSegment.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IGuiContainer.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/automation/Conversions.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/hart/HartCodes.h"

QV_REGISTER_CLASS(qv::ctrlSimulation::kProgId, "{5B8E3A41-2C6F-4D97-8E15-A0C4F7B2D963}", qv::ctrlSimulation)

namespace qv {

// The view's window: it lays the view out when resized.
class SimulationWindow : public QWidget {
public:
  // Stays empty until Widget() has created every child that LayOut touches, so an earlier resize
  // lays nothing out.
  std::function<void()> layOut;

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (layOut) layOut();
  }
};

namespace {

constexpr std::int32_t kLoopMayBeFixedText = 4102;
// Mask for bit 3 of the device status: 0x48 & 0x08 is non-zero and means fixed, 0x40 & 0x08 is
// zero.
constexpr std::int32_t kLoopCurrentFixedBit = 0x08;
const QColor kBarColor(0xFF, 0xFF, 0x00);

DDDefinitionPtr Variable(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }

// The items of these lists are counted from 1.
const DDTransactionPtr& FirstTransaction(const DDCommandPtr& command) { return command->Transactions()->Item(1); }

// The first command with that HART number whose attributes the kernel facade can compute.
DDCommandPtr FindCommandByNumber(const IDDComponentsPtr& model, std::int32_t number) {
  const auto database = model->DDWorkerDB();
  const auto facade = model->DDKernelExtension();
  // Positions start at 1 and -1 means that no further command exists.
  for (std::int32_t position = database->FindNextObject(1, DDItemKind::Command); position != -1;) {
    const auto object = database->Object(Variant(position));
    // A command the facade fails on counts as no match, so one bad entry does not end the search.
    const auto command =
        object ? TryValue([&] { return facade->GetSafeCommand(object->ObjectDefinition()); }) : std::nullopt;
    if (command && *command && (*command)->Number() == number) return *command;
    const auto next = database->FindNextObject(position + 1, DDItemKind::Command);
    if (next != -1 && next <= position) break;  // a database that walks backwards ends the search
    position = next;
  }
  return nullptr;
}

}  // namespace

ctrlSimulation::ctrlSimulation()
    : GuiCtrlProperties("ctrlSimulation",
                        {.actionType = Rule::Fixed, .synchronousMode = Rule::Fixed, .onlineAtStart = true}) {}

ctrlSimulation::~ctrlSimulation() {
  // Released while the loop may be fixed: one more try to end it, else the user is told.
  const bool wasPending = EndPending();
  StopEndRetry();
  // The last try is synchronous, because no view is left afterwards to follow a transaction.
  // Offline nothing is sent and the warning comes at once. The window still exists here if it was
  // built, so the warning can also be put in its error line.
  if ((simulationOn_ || wasPending) && !(isOnline_ && SendFixedCurrent(0, false))) TellLoopMayBeFixed();
  // The QPointer is null when the window was never built or when a Qt parent has already deleted
  // it; in both cases there is nothing left to free.
  if (!window_) return;
  MouseWheelHook::Remove(window_);
  delete window_.data();
}

// Builds the window on the first call and returns the same one afterwards. The children are owned
// by their Qt parents, so the raw member pointers are valid just as long as window_ is.
QWidget* ctrlSimulation::Widget() {
  if (window_) return window_;
  window_ = new SimulationWindow;
  window_->setObjectName("ctrlSimulation");
  window_->setAutoFillBackground(true);
  window_->resize(440, 260);

  switchFrame_ = new QWidget(window_);
  switchFrame_->setObjectName("picSimulationFrame");
  switchFrame_->setFixedSize(110, 57);
  switchFrame_->setStyleSheet("#picSimulationFrame { background: white; }");
  switchFrame_->setAttribute(Qt::WA_StyledBackground);
  lblSimulation_ = new QLabel(switchFrame_);
  lblSimulation_->setObjectName("lblSimulation");
  lblSimulation_->setProperty("tag", 100);
  switch_ = new SimulationSwitch(switchFrame_);
  switch_->move(8, 27);
  // Capturing the bare this is enough, as the switch lies in the window that the view's destructor
  // deletes.
  switch_->toggle = [this] { ToggleSimulation(); };

  statusFrame_ = new QWidget(window_);
  statusFrame_->setObjectName("picFixedCurrentFrame");
  statusFrame_->setFixedSize(137, 57);
  statusFrame_->setStyleSheet("#picFixedCurrentFrame { background: #E0E0E0; }");
  statusFrame_->setAttribute(Qt::WA_StyledBackground);
  lblFixedCurrent_ = new QLabel(statusFrame_);
  lblFixedCurrent_->setObjectName("lblFixedCurrent");
  lblFixedCurrent_->setProperty("tag", 101);
  auto* picFixedCurrent = new QWidget(statusFrame_);
  picFixedCurrent->setObjectName("picFixedCurrent");
  picFixedCurrent->setGeometry(8, 27, SimulationPictures::kStatusWidth, SimulationPictures::kStatusHeight);
  imgFixedCurrent_ = new QLabel(picFixedCurrent);
  imgFixedCurrent_->setObjectName("imgFixedCurrent");
  imgFixedCurrent_->setPixmap(SimulationPictures::StatusStrip());
  imgFixedCurrent_->setFixedSize(imgFixedCurrent_->pixmap().size());

  for (auto* label : {lblSimulation_, lblFixedCurrent_}) {
    label->setGeometry(0, 0, label->parentWidget()->width(), 27);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(8.25);
    label->setFont(font);
  }
  lblSimulation_->setStyleSheet("background: white;");

  barGraph_ = new BarGraph(window_);
  barGraph_->SetSliderVisible(true);
  barGraph_->SetSliderEnabled(false);
  barGraph_->SetBorderStyle(0);
  barGraph_->SetBarColor(kBarColor);
  barGraph_->SetScaleInteractive(false);
  barGraph_->SetRange(0, 22);
  // Sends without asking simulationOn_. The slider starts disabled, and ToggleSimulation enables
  // it together with the switch.
  barGraph_->sliderValueChange = [this](double value) { SendFixedCurrent(value, true); };

  lblErrorReport_ = new QLineEdit(window_);
  lblErrorReport_->setObjectName("lblErrorReport");
  lblErrorReport_->setReadOnly(true);
  lblErrorReport_->setFixedHeight(19);
  lblErrorReport_->setStyleSheet("background: yellow; color: red; font-weight: bold;");
  lblErrorReport_->hide();

  vScroll_ = new QScrollBar(Qt::Vertical, window_);
  vScroll_->setObjectName("VScroll");
  vScroll_->setFixedWidth(17);
  vScroll_->hide();
  QObject::connect(vScroll_, &QScrollBar::valueChanged, window_, [this] { LayOut(); });

  // Connected only now, when all children exist. The explicit LayOut below then gives them their
  // first positions.
  window_->layOut = [this] { LayOut(); };
  MouseWheelHook::Install(window_, this);
  ApplyTexts();
  LayOut();
  return window_;
}

// Builds the window if need be. Methods that call Graph() first may therefore use barGraph_ and
// switch_ directly afterwards.
BarGraph& ctrlSimulation::Graph() {
  Widget();
  return *barGraph_;
}

SimulationSwitch& ctrlSimulation::Switch() {
  Widget();
  return *switch_;
}

IDDComponentsPtr ctrlSimulation::Model() { return ContainerComponentModel(container_); }

// Takes the language from the container, so SetContainer has to come first.
void ctrlSimulation::SetStartMenu(const std::string& vNewValue) {
  startMenuName_ = vNewValue;
  languageId_ = ContainerLanguage(container_);
  ApplyTexts();
}

void ctrlSimulation::SetLanguageID(const std::string& id) {
  languageId_ = id;
  ApplyTexts();
}

void ctrlSimulation::SetIsOnline(bool Value) {
  isOnline_ = Value;
  // A lost device cannot be told to leave the fixed current any more.
  if (!Value && (simulationOn_ || EndPending())) {
    // Clearing the timer and the flag also makes a second offline call do nothing, so the user is
    // warned once per fixed current.
    StopEndRetry();
    simulationOn_ = false;
    Graph().SetSliderEnabled(false);
    switch_->ShowState(false, false);
    TellLoopMayBeFixed();
  }
}

// Asks for nothing until FindCommands has found the name of the loop current.
void ctrlSimulation::CollectRefreshData(const DDDataSetPtr& DynData) {
  if (!lockUpdate_ && !loopCurrentName_.empty()) DynData->Add(Variable(loopCurrentName_));
}

// The two searches are separate steps, so a failure in one leaves the other's result usable. The
// fixed-current command is dropped first: when the search finds none, SendFixedCurrent fails
// instead of using a command from an earlier refresh.
void ctrlSimulation::FindCommands(const IDDComponentsPtr& model) {
  fixedCurrentCommand_ = nullptr;
  TryStep([&] {
    fixedCurrentCommand_ = FindCommandByNumber(model, HartCommand::EnterExitFixedCurrentMode);
    if (fixedCurrentCommand_) {
      // The first request item names the variable that SendFixedCurrent writes before it starts
      // the command.
      fixedCurrentName_ = FirstTransaction(fixedCurrentCommand_)->Request()->Item(1)->Definition()->Name();
    }
  });
  TryStep([&] {
    const auto command = FindCommandByNumber(model, HartCommand::ReadLoopCurrentAndPercent);
    if (!command) return;
    const auto& reply = FirstTransaction(command)->Reply();
    // The reply is read by position: item 1 is the response code, item 2 the device status, item 3
    // the loop current.
    loopCurrentName_ = reply->Item(3)->Definition()->Name();
    deviceStatusName_ = reply->Item(2)->Definition()->Name();
  });
}

void ctrlSimulation::ShowBarTexts(const IDDComponentsPtr& model) {
  const auto variable = model->DDKernelExtension()->GetVariable(Variable(loopCurrentName_));
  if (!variable) return;
  Graph().SetLabel(LanguageSegment(variable->Label(), languageId_));
  const std::string unit = LanguageSegment(variable->Unit(), languageId_);
  const std::string constantUnit = LanguageSegment(variable->ConstantUnit(), languageId_);
  // The variable's own unit wins over the constant one. With an empty unit and a constant unit
  // "mA" the bar shows "mA"; if both are empty, the bar's unit stays as it is.
  if (!unit.empty()) {
    barGraph_->SetUnit(unit);
  } else if (!constantUnit.empty()) {
    barGraph_->SetUnit(constantUnit);
  }
}

void ctrlSimulation::RunSimulationMethod(const IDDComponentsPtr& model, const char* name) {
  const auto definition = DDDefinition::Create(name, DDItemKind::Method);
  DDObjectPtr entry = model->DDWorkerDB()->ReadObject(definition);
  // A device description without this method is no error: the caller sees a normal return.
  if (!entry) return;
  const auto facade = model->DDKernelExtension();
  facade->GetMethod(definition);
  bool inAbort = false;
  facade->ExecuteMethod(definition, entry, inAbort);
}

void ctrlSimulation::RefreshAllData() {
  // While this is set ShowObject drops notifications, so those raised by the commands and methods
  // below do not reach a half-prepared view.
  lockUpdate_ = true;
  if (const auto model = Model()) {
    ShowProgressTitle(model, "Start ...");
    FindCommands(model);
    TryStep([&] { ShowBarTexts(model); });
    // The language is taken over only when the method ran through or does not exist; after a
    // failure the present one stays.
    if (TryStep([&] { RunSimulationMethod(model, LibraryItem::PreSimulationMethod); })) {
      TryStep([&] { SetLanguageID(model->DDGUI()->LanguageID()); });
    }
    ShowProgressTitle(model, nullptr);
    // Set even when single steps failed, but not without a model. ViewComplete depends on it.
    refreshed_ = true;
  }
  lockUpdate_ = false;
}

void ctrlSimulation::ApplyTexts() {
  if (window_) ApplyTaggedTexts(*window_, languageId_);
}

QString ctrlSimulation::SwitchCaption() const { return lblSimulation_ ? lblSimulation_->text() : QString(); }
QString ctrlSimulation::StatusCaption() const { return lblFixedCurrent_ ? lblFixedCurrent_->text() : QString(); }
std::string ctrlSimulation::ErrorText() const { return lblErrorReport_ ? lblErrorReport_->text().toStdString() : ""; }
int ctrlSimulation::StatusOffset() const { return imgFixedCurrent_ ? imgFixedCurrent_->y() : 0; }

// Flips the flag first, as slider and switch picture are set from it. When switching off cannot be
// sent, EndFixedCurrent takes over with a synchronous try and its retries.
void ctrlSimulation::ToggleSimulation() {
  simulationOn_ = !simulationOn_;
  Graph().SetSliderEnabled(simulationOn_);
  switch_->ShowState(simulationOn_, false);
  if (simulationOn_) {
    // A retry still waiting from an earlier end would otherwise send 0 and cancel the current that
    // is set now.
    StopEndRetry();
    SendFixedCurrent(barGraph_->SliderValue(), true);
  } else if (!SendFixedCurrent(0, true)) {
    EndFixedCurrent();
  }
}

// Writes the value to the database and then runs the command on it. Any failure inside the step, a
// missing command included, comes back as false, so callers need not catch. Lock and unlock
// surround the step, and the unlock is reached on failure too.
bool ctrlSimulation::SendFixedCurrent(double value, bool asynchronous) {
  const auto model = Model();
  if (!model) return false;
  lockUpdate_ = true;
  const bool sent = TryStep([&] {
    if (!fixedCurrentCommand_) throw ComError(E_FAIL, "ctrlSimulation", "no fixed-current command");
    const auto facade = model->DDKernelExtension();
    const auto definition = fixedCurrentCommand_->Definition();
    auto reference = std::make_shared<DDCommandRef>();
    reference->SetCommand(facade->GetCommand(definition));
    // The value has to be in place before the command starts, because this variable is an item of
    // its request.
    model->DDWorkerDB()->WriteValue(Variable(fixedCurrentName_), Variant(value));
    const auto transaction = FirstTransaction(fixedCurrentCommand_)->Number();
    reference->SetTransactionNumber(transaction);
    if (asynchronous) {
      facade->AsyncExecuteCommandStart(reference);
    } else {
      // The synchronous way fetches the command anew from the kernel and keeps it for later sends.
      // The caller knows on return whether the call failed.
      fixedCurrentCommand_ = model->DDKernel()->GetCommand(definition);
      facade->ExecuteCommand(fixedCurrentCommand_, static_cast<std::int16_t>(transaction));
    }
  });
  lockUpdate_ = false;
  return sent;
}

// Handles the end of a fixed-current transaction only. Anything that does not lead to a reply of
// that command returns early and leaves the error line untouched.
void ctrlSimulation::LifeSignal(LifeSignalKind::Kind LifeSignalCode, Variant& SignalObject) {
  if (LifeSignalCode != LifeSignalKind::TransactionEnded || !fixedCurrentCommand_) return;
  const auto reference = SignalObject.As<DDCommandRef>();
  if (!reference || !reference->Command() || !reference->Command()->Definition() ||
      !reference->Command()->Definition()->Compare(fixedCurrentCommand_->Definition())) {
    return;
  }
  const auto transaction = reference->Command()->Transactions()->Find(reference->TransactionNumber());
  if (!transaction || !transaction->Reply() || transaction->Reply()->Count() == 0) return;
  const auto& item = transaction->Reply()->Item(1);
  // Prefers the value of the variable behind the item over the item's own. A code that cannot be
  // read counts as 0.
  const auto code =
      TryValue([&] { return CLng(item->Variable() ? item->Variable()->Value() : item->Value()); }).value_or(0);
  const auto responseCodes = reference->Command()->ResponseCodes();
  const auto known = responseCodes ? responseCodes->Find(code) : nullptr;
  // Only response codes that the command lists with type 3 to 6 are errors. A code 32 of type 4
  // shows its description; an unlisted 99 or a code of another type clears the line.
  const bool error = known && known->Type() >= 3 && known->Type() <= 6;
  SetErrorText(error ? StdCodeCtlCompat::LangText(known->Description(), languageId_) : std::string());
  if (const auto model = Model()) {
    // ShowObject skips variables that are not available, so the loop current from before the
    // transaction is no longer taken for the present one.
    TryStep([&] { model->DDWorkerDB()->SetVariableAvailable(Variable(loopCurrentName_), false); });
  }
}

void ctrlSimulation::ShowObject(const DDObjectPtr& Obj) {
  if (lockUpdate_ || !Obj || !Obj->ObjectDefinition()) return;
  const std::string& name = Obj->ObjectDefinition()->Name();
  if (name != loopCurrentName_ && name != deviceStatusName_) return;
  const auto variable = Obj->MakeVariable();
  // Values that are not available or still wait to be written do not come from the device and must
  // not be shown as its state.
  if (!variable || !variable->Available() || variable->ToBeWritten()) return;
  if (name == loopCurrentName_) {
    const auto value = TryValue([&] { return CDbl(variable->Value()); });
    // An unreadable value keeps the last bar reading and does not make the view complete.
    if (!value) return;
    Graph().SetValue(*value);
    loopCurrentShown_ = true;
    // While the switch is off the slider follows the loop current: switching on fixes it there.
    if (!simulationOn_) {
      barGraph_->SetSliderValue(*value);
      barGraph_->SliderWidget().SetValue(*value);
    }
  } else {
    // Follows the device's own status, not the switch, so a current fixed by someone else shows as
    // well. An unreadable status counts as not fixed.
    loopCurrentFixed_ = (TryValue([&] { return CByte(variable->Value()); }).value_or(0) & kLoopCurrentFixedBit) != 0;
    ShowFixedCurrentState();
  }
}

void ctrlSimulation::ShowFixedCurrentState() {
  Widget();
  imgFixedCurrent_->move(0, loopCurrentFixed_ ? -SimulationPictures::kStatusHeight : 0);
}

void ctrlSimulation::SetErrorText(const std::string& text) {
  Widget();
  // The same text needs no new layout. A changed one does, since LayOut gives the error line room
  // only when it has text.
  if (lblErrorReport_->text().toStdString() == text) return;
  lblErrorReport_->setText(QString::fromStdString(text));
  LayOut();
}

void ctrlSimulation::HandleMouseWheel(int delta) { MouseWheelHook::ScrollOneStep(*vScroll_, delta); }

// Ends a fixed current before the closing method runs. The result is false either way; if the end
// could not be sent, the retry timer carries on after the return.
bool ctrlSimulation::QueryClose() {
  if (window_) MouseWheelHook::Remove(window_);
  lockUpdate_ = true;
  if (simulationOn_ || EndPending()) EndFixedCurrent();
  if (const auto model = Model()) TryStep([&] { RunSimulationMethod(model, LibraryItem::PostSimulationMethod); });
  lockUpdate_ = false;
  return false;
}

void ctrlSimulation::EndFixedCurrent() {
  if (!isOnline_) {
    SetIsOnline(false);
    return;
  }
  // Any older timer goes first, so that at most one is running.
  StopEndRetry();
  if (SendFixedCurrent(0, false)) {
    simulationOn_ = false;
    if (switch_) switch_->ShowState(false, false);
    return;
  }
  endRetriesLeft_ = kEndRetries;
  // The timer holds the view weakly: it neither keeps a released view alive nor calls into one
  // that is gone.
  std::weak_ptr<ctrlSimulation> self = weak_from_this();
  endRetryTimer_ = EventLoop::Current().StartTimer(kEndRetryMs, [self] {
    if (const auto view = self.lock()) view->RetryEnd();
  });
}

void ctrlSimulation::RetryEnd() {
  if (SendFixedCurrent(0, false)) {
    StopEndRetry();
    simulationOn_ = false;
    // Counts only failed tries: the counter starts at 50 and reaches 0 at the 50th failure, 50 x
    // 200 ms = 10 s after the start. The warning then replaces further tries.
    if (switch_) switch_->ShowState(false, false);
  } else if (--endRetriesLeft_ <= 0) {
    StopEndRetry();
    TellLoopMayBeFixed();
  }
}

void ctrlSimulation::StopEndRetry() {
  if (endRetryTimer_) EventLoop::Current().StopTimer(endRetryTimer_);
  // Zero stands for "no timer", which EndPending tests, so this may be called at any time.
  endRetryTimer_ = 0;
}

void ctrlSimulation::TellLoopMayBeFixed() {
  const std::string text =
      StdCodeCtlCompat::LangText(StdCodeCtlCompat::StandardString(kLoopMayBeFixedText), languageId_);
  // Without a window the error line is skipped rather than built, which matters when the
  // destructor calls this.
  if (window_) SetErrorText(text);
  // A container that cannot show the message must not disturb the caller. The destructor is one of
  // them, and an exception leaving it would end the program.
  TryStep([&] {
    if (const auto parent = std::dynamic_pointer_cast<IDDDTMGUI>(container_.lock())) {
      std::int32_t id = 0;
      parent->ShowUserMessage(id, MessageKind::Warning,
                              StdCodeCtlCompat::LangText(StdCodeCtlCompat::StandardString(4100), languageId_), text, "",
                              0, nullptr);
    }
  });
}

// Works out all positions from the window size, the error text and the scroll value, then applies
// them. Resizing, scrolling and a changed error text all lead here.
void ctrlSimulation::LayOut() {
  if (!window_) return;
  SimulationLayoutInput in;
  in.innerWidth = window_->width();
  in.innerHeight = window_->height();
  in.hasError = !lblErrorReport_->text().isEmpty();
  in.scrollValue = vScroll_->value();
  // The bar graph's height follows its width, which the scroll bar narrows.
  in.barGraphHeight = barGraph_->HeightFor(in.innerWidth - 8);
  auto l = LayOutSimulation(in);
  // Once the scroll bar is shown the graph is narrower and its height differs, so the layout is
  // computed again with the height for the real width.
  if (l.scrollVisible) {
    in.barGraphHeight = barGraph_->HeightFor(l.barWidth);
    l = LayOutSimulation(in);
  }
  // Nothing is placed at the too small width. The resize leads back here through resizeEvent, with
  // the new width.
  if (l.widenTo > 0) {
    window_->setMinimumWidth(l.widenTo);
    window_->resize(l.widenTo, window_->height());
    return;
  }
  vScroll_->setVisible(l.scrollVisible);
  if (l.scrollVisible) {
    // Setting range and value could emit valueChanged, which is connected to LayOut and would
    // start it again in the middle of this pass.
    const QSignalBlocker blocker(vScroll_);
    vScroll_->setGeometry(l.scrollLeft, 0, vScroll_->width(), window_->height());
    vScroll_->setRange(0, l.scrollMax);
    vScroll_->setValue(l.scrollValue);
  }
  statusFrame_->move(l.statusLeft, l.statusTop);
  switchFrame_->move(l.switchLeft, l.switchTop);
  barGraph_->setGeometry(l.barLeft, l.barTop, l.barWidth, in.barGraphHeight);
  lblErrorReport_->setVisible(l.errorVisible);
  if (l.errorVisible) lblErrorReport_->setGeometry(l.errorLeft, l.errorTop, l.errorWidth, lblErrorReport_->height());
}

// Without a command to read the loop current no value would ever arrive, so the refresh alone is
// enough then.
bool ctrlSimulation::ViewComplete() { return refreshed_ && (loopCurrentShown_ || loopCurrentName_.empty()); }

}  // namespace qv
