/*
 * Runs one user message in a modal dialog and acts as host for its message box. CreateMsgBox
 * stores the texts and enters exec; the show event then builds the box through Activate, and a
 * timer running since construction drives the countdown. Button, countdown and window close lead
 * to CloseMessage, which removes the box and ends the loop through Unload. The answer is read from
 * MsgBoxResult, so it has to be set before CloseMessage is called.
 */
#include "Ctrl/messages/frmModalMessage.h"

#include <QApplication>
#include <QTimer>

#include <cmath>

#include "Ctrl/paramvalue/CtlText.h"
#include "Ctrl/messages/clsMsgBox.h"
#include "interfaces/displaystack/IDisplay.h"
#include "interfaces/displaystack/IDisplayButtons.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/displaystack/IItemControl.h"
#include "platform/automation/NumberFormat.h"
#include "platform/automation/OleDate.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {
namespace {

constexpr int kTimerIntervalMs = 100;
// The client area of 5100 x 3270 twips, 15 twips a pixel.
constexpr int kClientWidth = 340;
constexpr int kClientHeight = 218;

// The counter is shared by the windows of the process and is raised before use, so the first
// handle is 65537.
std::int32_t NextHandle() {
  static std::int32_t handle = 0x10000;
  return ++handle;
}

// Second boundaries between two dates.
std::int64_t SecondsBetween(double from, double to) {
  // Dates count in days, hence 86400. Going from second 10.9 to 11.1 gives 1 although just 0.2
  // seconds have passed. The small addend keeps a product that rounds slightly below a whole
  // second from counting as the second before.
  return static_cast<std::int64_t>(std::floor(to * 86400.0 + 1e-6)) - static_cast<std::int64_t>(std::floor(from * 86400.0 + 1e-6));
}

}  // namespace

frmModalMessage::frmModalMessage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      handle_(NextHandle()) {
  setObjectName("frmModalMessage");
  setWindowTitle("frmModalMessage");
  setFixedSize(kClientWidth, kClientHeight);
  timer_ = new QTimer(this);
  timer_->setInterval(kTimerIntervalMs);
  connect(timer_, &QTimer::timeout, this, [this] { OnTimer(); });
  timer_->start();
}

frmModalMessage::~frmModalMessage() {
  // The callback captures this, and the box is shared and may outlive the window.
  if (msgBox_) msgBox_->OnButtonClick = nullptr;
}

void frmModalMessage::CreateMsgBox(std::int32_t Icon, const std::string& Title, const std::string& Prompt,
                                   const std::string& HelpString, std::int32_t DelayTime,
                                   const DDVariablePtr& InputVar) {
  msgBox_ = std::make_shared<clsMsgBox>();
  msgBox_->OnButtonClick = [this](std::int32_t code) {
    MsgBoxResult = code == 1 ? UserMessageAnswer::Confirmed : UserMessageAnswer::Cancelled;
    CloseMessage();
  };
  icon_ = Icon;
  title_ = Title;
  prompt_ = Prompt;
  help_ = HelpString;
  inputVar_ = InputVar;
  // A delay of 0 or 1 becomes 2, and a negative one stays and means no countdown. OnTimer
  // therefore does not divide by zero.
  delayTime_ = DelayTime < 0 || DelayTime >= 2 ? DelayTime : 2;
  // Window flags are set before the window shows: changing them hides it.
  if (Topmost) setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // Override cursors form a stack: the arrow covers a cursor set earlier, and one restore after
  // the loop brings that one back.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  exec();
  QApplication::restoreOverrideCursor();
}

void frmModalMessage::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Activate();
}

void frmModalMessage::Activate() {
  const bool shown = TryStep([&] {
    setWindowTitle(QString::fromStdString(title_));
    msgBox_->CreateMsgBox(*this, icon_, title_, prompt_, help_, delayTime_, inputVar_, true);
    // Set last, because OnTimer ignores ticks while startTime_ is 0. The countdown thus begins
    // once the box stands.
    startTime_ = Now();
  });
  if (!shown) {
    MsgBoxResult = UserMessageAnswer::Cancelled;
    CloseMessage();
  }
}

// The comparison is strict, so the full delay is shown before the window closes. With a delay of 2
// the button reads 50 percent at 1 second and 100 at 2, and the window confirms itself at 3.
void frmModalMessage::OnTimer() {
  if (startTime_ == 0 || delayTime_ < 0 || !msgBox_ || !msgBox_->OkButton) return;
  const auto elapsed = SecondsBetween(startTime_, Now());
  const auto ok = msgBox_->OkButton->Control();
  if (elapsed > delayTime_) {
    ok->SetEnabled(true);
    ok->SetCaption(ctl::StandardText(ctl::idsOK));
    MsgBoxResult = UserMessageAnswer::Confirmed;
    CloseMessage();
    return;
  }
  ok->SetCaption(FormatNumber(100.0 * static_cast<double>(elapsed) / delayTime_, "0.0") + "%");
}

// The box goes first, while the window can still serve as its host. A second call finds no display
// to remove.
void frmModalMessage::CloseMessage() {
  if (msgBox_) msgBox_->RemoveMsgBox(this);
  Unload();
}

void frmModalMessage::Unload() {
  timer_->stop();
  startTime_ = 0;
  Unloaded = true;
  done(MsgBoxResult);
}

// Qt calls this for Escape and for the close button of the title bar. The base version would hide
// the dialog without removing the box or marking the window as unloaded.
void frmModalMessage::reject() {
  MsgBoxResult = UserMessageAnswer::Cancelled;
  CloseMessage();
}

IDisplayPtr frmModalMessage::AddControl(const std::string& progId, const std::string& name) {
  auto display = CreateObjectAs<IDisplay>(progId);
  if (!display) throw ComError(E_NOINTERFACE, "frmModalMessage", progId + " is no display");
  Hosted hosted{display, nullptr};
  if (const auto widget = std::dynamic_pointer_cast<IHostedWidget>(display)) {
    hosted.widget = widget->Widget();
    // setParent also hides the widget; it becomes visible in PlaceControl.
    if (hosted.widget) hosted.widget->setParent(this);
  }
  hosted_[name] = hosted;
  return display;
}

IDisplayPtr frmModalMessage::FindControl(const std::string& name) {
  const auto found = hosted_.find(name);
  return found == hosted_.end() ? nullptr : found->second.display;
}

// An unknown name throws here, while SetControlEnabled and PlaceControl ignore it.
void frmModalMessage::RemoveControl(const std::string& name) {
  const auto found = hosted_.find(name);
  if (found == hosted_.end()) throw ComError(E_INVALIDARG, "frmModalMessage", "No control " + name);
  // The control may be delivering the event that removes it.
  if (found->second.widget) {
    found->second.widget->hide();
    found->second.widget->deleteLater();
  }
  hosted_.erase(found);
}

std::vector<MsgBoxHost::HostedControl> frmModalMessage::Controls() {
  std::vector<HostedControl> controls;
  for (const auto& [name, hosted] : hosted_) {
    HostedControl control{name};
    if (hosted.widget) {
      control.visible = hosted.widget->isVisible();
      control.tabStop = hosted.widget->focusPolicy() != Qt::NoFocus;
      control.enabled = hosted.widget->isEnabled();
    }
    controls.push_back(control);
  }
  return controls;
}

void frmModalMessage::SetControlEnabled(const std::string& name, bool enabled) {
  const auto found = hosted_.find(name);
  if (found != hosted_.end() && found->second.widget) found->second.widget->setEnabled(enabled);
}

// Sizes are in pixels, and the text height comes from the dialog's own font. The box derives its
// layout from these three values.
void frmModalMessage::ClientArea(float& width, float& height, float& textHeight) {
  width = static_cast<float>(this->width());
  height = static_cast<float>(this->height());
  textHeight = static_cast<float>(fontMetrics().height());
}

void frmModalMessage::PlaceControl(const std::string& name, float left, float top, float width, float height) {
  const auto found = hosted_.find(name);
  if (found == hosted_.end() || !found->second.widget) return;
  QWidget* widget = found->second.widget;
  // The casts cut off fractions, so a left edge of 10.5 becomes 10.
  widget->setGeometry(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
  widget->raise();
  widget->show();
}

}  // namespace qv
