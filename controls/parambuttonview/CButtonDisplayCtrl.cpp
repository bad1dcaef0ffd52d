/*
 * Turns clicks and Enter on a push button into either a host message or a method call, and keeps
 * the row's look in step. Input arrives through the button's clicked signal and an event filter;
 * both paths call BeginEdit, then Command, then EndOfUse, so the binding's edit surrounds the
 * command. Setters change fields such as labelText_, caption_, buttonEnabled_ and stateCode_, and
 * Refresh copies these into the widgets once a row exists. CalculateDimensions works out the
 * wanted sizes and SetLayout places the parts. A shared_ptr must own the control, because set-up
 * and use call shared_from_this.
 */
#include "controls/parambuttonview/CButtonDisplayCtrl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

#include "controls/common/widgets/LinkLabelWidget.h"
#include "controls/common/widgets/StateIconWidget.h"
#include "interfaces/displaycontrols/ICommandWindow.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/layoutmodel/QxMessages.h"
#include "platform/eventloop/EventLoop.h"

namespace qv::display {
namespace {

// The button's keys and focus go to the control; Enter is the control's, not the button's.
class ButtonEvents : public QObject {
public:
  // The parent is the button, so Qt deletes the filter with it. The control is held weakly: the
  // filter doesn't keep it alive, and events that come after its end go on to the button
  // untouched.
  ButtonEvents(QObject* parent, std::weak_ptr<CButtonDisplayCtrl> control)
      : QObject(parent), control_(std::move(control)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto control = control_.lock();
    if (!control) return QObject::eventFilter(watched, event);
    switch (event->type()) {
      case QEvent::FocusIn:
        control->FocusIn();
        break;
      case QEvent::FocusOut:
        control->FocusOut();
        break;
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
          control->PressEnter();
          // Swallows the key. An auto-default QPushButton would otherwise also click itself on
          // Enter and run the command a second time. Space still reaches the button and comes back
          // as a click.
          return true;
        }
        break;
      }
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  std::weak_ptr<CButtonDisplayCtrl> control_;
};

// Our own small pictures of the button's states, by picture number.
QPixmap StatePixmap(std::int32_t picture) {
  QPixmap pixmap(10, 10);
  // A new pixmap has undefined contents, so it is cleared before the circle is drawn.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = picture == 202   ? QColor(0, 150, 0)   // started
                        : picture == 205 ? QColor(0, 90, 200)  // done
                        : picture == 203 ? QColor(200, 0, 0)   // failed
                                         : QColor(150, 150, 150);
  painter.setPen(colour.darker());
  painter.setBrush(colour);
  painter.drawEllipse(1, 1, 8, 8);
  return pixmap;
}

}  // namespace

// Maps a state code to a picture number, which StatePixmap turns into a colour: code 15 gives 203,
// drawn red, while 4 and other unlisted codes give 208, drawn grey.
std::int32_t CButtonDisplayCtrl::StatePicture(std::int32_t stateCode) {
  switch (stateCode) {
    case 1:
      return 202;
    case 2:
      return 205;
    case 15:
      return 203;
    default:
      return 208;
  }
}

CButtonDisplayCtrl::CButtonDisplayCtrl() = default;

CButtonDisplayCtrl::~CButtonDisplayCtrl() { StopPressTimer(); }

HRESULT CButtonDisplayCtrl::SetVariableInfo(const std::string& varId, const std::string& labelRef,
                                            const std::string& legend, std::int32_t, const std::string&,
                                            const std::string&, const ObjectPtr& presentation,
                                            const ObjectPtr& sdkManager, const ObjectPtr& sdkDDProcessing,
                                            std::int32_t status) {
  // The order matters: the binding needs its id and language before it loads texts, and the help
  // link must be prepared before ShowHelpAndLabel reads it. An attach that fails leaves attached_
  // false, so the next call tries again.
  KeepSetUp(presentation, sdkManager, status);
  binding_.SetVarID(varId);
  binding_.UpdateLanguage(presentation);
  binding_.LoadParameterDatatype(varId, GetParType(), presentation);
  binding_.LoadParameterInfo(varId, labelRef, legend, GetParType(), presentation);
  binding_.PrepareHelpLink(presentation);
  ShowHelpAndLabel(sdkManager);
  EnableByHandling();
  // The row observes its validity once, however often it is set up.
  if (!attached_) attached_ = binding_.AttachObserver(varId, sdkManager, shared_from_this(), status) == S_OK;
  // EnableByHandling has already refreshed the row, so the label measured here carries the new
  // text.
  CalculateDimensions();
  binding_.SetSDKDDProcessing(sdkDDProcessing);
  Refresh();
  return S_OK;
}

// Takes label, help target and tool tip from the binding, replacing a text given by SetLabel. The
// link needs a model and a feature value of exactly "Enabled". The label text is only stored here;
// a later Refresh shows it.
void CButtonDisplayCtrl::ShowHelpAndLabel(const ObjectPtr& sdkManager) {
  std::int32_t anchorType = 0;
  binding_.GetHelpInfo(helpApplication_, helpTarget_, anchorType);
  std::string feature;
  linkEnabled_ = model_ && model_->GetModuleFeature(moduleId_, "EnableHyperlinksInMethods", feature) == S_OK &&
                 feature == "Enabled";
  const std::string& label = binding_.GetLabel();
  labelText_ = label.empty() ? " " : label + ": ";
  std::string toolTip;
  if (linkEnabled_) {
    toolTip = binding_.GetToolTip();
    if (IsShowVariableName()) binding_.AppendVariableIdToToolTip(toolTip);
  }
  // Without the link the label has no tool tip either.
  ValueToolTip().SetText(toolTip);
  if (row_) row_->Label()->SetLink(linkEnabled_ ? helpApplication_ : "", linkEnabled_ ? helpTarget_ : "", sdkManager);
}

// Handling values other than these three leave the button as it was.
void CButtonDisplayCtrl::EnableByHandling() {
  switch (Handling()) {
    case layout::kREADONLY:
      buttonEnabled_ = false;
      break;
    case layout::kREADWRITE:
    case layout::kWRITEONLY:
      buttonEnabled_ = true;
      break;
    default:
      break;
  }
  Refresh();
}

HRESULT CButtonDisplayCtrl::SetHandlingType(const Variant& handlingType) {
  // The base class takes the new value first, because EnableByHandling reads it back through
  // Handling().
  CBaseDisplayCtrl::SetHandlingType(handlingType);
  EnableByHandling();
  return S_OK;
}

// ---- Use ----

void CButtonDisplayCtrl::FocusIn() {
  if (dialog_ && row_) dialog_->RestoreFocus(shared_from_this());
  if (commandWindow_) SendWindowMessage(commandWindow_, {layout::WM_QX_SAVELASTACTIVEWND, 0, 0, {}});
  binding_.BeginEdit(GetStatus());
}

void CButtonDisplayCtrl::FocusOut() { EndOfUse(); }

// Also runs when focus leaves after a click, so EndEdit can be called again for an edit that Click
// has already ended. The picture goes back to code 4, but the SDK status isn't touched: State()
// can still be Started.
void CButtonDisplayCtrl::EndOfUse() {
  binding_.EndEdit(GetStatus());
  ShowStateCode(4);
}

void CButtonDisplayCtrl::Command() {
  if (GetParType() == layout::PAR_MODULE) {
    if (commandWindow_)
      SendWindowMessage(commandWindow_, {WM_COMMAND, layout::WM_DISPLAYMODULE, 0, binding_.GetVarID()});
  } else {
    // Set before the write, so that a result reported during WriteValue isn't overwritten by
    // Started.
    SDKAsyncStatus::SetState(SDKWriteStatus::Started);
    // The empty Variant is the whole value: the write serves to start the method, not to store
    // data.
    binding_.WriteValue(Variant(), GetStatus(), shared_from_this());
  }
  Repaint();
}

void CButtonDisplayCtrl::Click() {
  if (!buttonEnabled_) return;
  FocusIn();
  Command();
  EndOfUse();
}

// Unlike Click, this opens the edit directly instead of through FocusIn, so it neither restores
// the dialog's focus nor sends the save-window message.
void CButtonDisplayCtrl::PressEnter() {
  if (!buttonEnabled_) return;
  if (button_) button_->setDown(true);
  Repaint();
  binding_.BeginEdit(GetStatus());
  Command();
  EndOfUse();
  // The pressed look lasts until the next whole second of the loop's clock.
  StopPressTimer();
  EventLoop& loop = EventLoop::Current();
  // Gives 1 to 1000 ms: a tick count of 1300 waits 700, and exactly 2000 waits a full 1000.
  const int untilNextSecond = 1000 - static_cast<int>(loop.TickCount() % 1000);
  std::weak_ptr<CButtonDisplayCtrl> self = shared_from_this();
  // The weak pointer lets the control go while the timer is pending. The callback stops its own
  // timer first, which also makes Pressed() false, so the button is released once.
  pressTimer_ = loop.StartTimer(untilNextSecond, [self] {
    if (auto control = self.lock()) {
      control->StopPressTimer();
      if (control->button_) control->button_->setDown(false);
      control->Repaint();
    }
  });
}

// Zero means no timer, so repeated calls do nothing. The id belongs to the loop that issued it, so
// the same loop must be current here as in PressEnter.
void CButtonDisplayCtrl::StopPressTimer() {
  if (pressTimer_ != 0) EventLoop::Current().StopTimer(pressTimer_);
  pressTimer_ = 0;
}

// ---- State ----

HRESULT CButtonDisplayCtrl::SetState(const Variant& state) {
  ShowStateCode(SetStateToolTip(&binding_, state));
  return S_OK;
}

void CButtonDisplayCtrl::ShowStateCode(std::int32_t code) {
  // Code 0 is kept as 4, so statePictures_ never gets an entry for 0.
  stateCode_ = code == 0 ? 4 : code;
  statePictures_.try_emplace(stateCode_, StatePicture(stateCode_));
  Refresh();
}

HRESULT CButtonDisplayCtrl::OnChange(std::int32_t, const Variant&) {
  Repaint();
  return S_OK;
}

// ---- Layout ----

bool CButtonDisplayCtrl::CalculateDimensions() {
  std::int32_t label = 0, control = 0, unit = 0, height = 0;
  GetMinDimension(label, control, unit, height);
  unit = 0;
  if (row_) {
    const QSize extent = row_->Label()->TextExtent();
    label = std::max(label, extent.width());
    height = std::max(height, extent.height() + 3);
  }
  control = kButtonWidth;  // the button's width before any layout
  height = std::max(height, kButtonHeight + 1);
  // Compares with the old dimHeight_, so it must come before the next line overwrites it. A
  // changed height is therefore reported by one call only.
  const bool fits = layoutLabel_ >= label && height == dimHeight_ && layoutValue_ + layoutUnit_ >= control;
  dimLabel_ = label, dimControl_ = control, dimUnit_ = unit, dimHeight_ = height;
  return displayActive_ && !fits;
}

void CButtonDisplayCtrl::CheckLayout() {
  // CalculateDimensions stands first in the condition so that the stored sizes are updated even
  // without a row or dialog.
  if (CalculateDimensions() && displayActive_ && row_ && dialog_) dialog_->LayoutDisplay();
  Repaint();
}

// Puts a gap of 5 between label and button: widths 140 and 90 place the button at 145 and make the
// row 235 wide. dxUnit adds no width here and only counts in the fit check.
HRESULT CButtonDisplayCtrl::SetLayout(std::int32_t dxLabel, std::int32_t dxValue, std::int32_t dxUnit) {
  layoutLabel_ = dxLabel, layoutValue_ = dxValue, layoutUnit_ = dxUnit;
  if (!row_) return S_OK;
  const std::int32_t height = std::max(dimHeight_, kButtonHeight);
  const QSize extent = row_->Label()->TextExtent();
  row_->Label()->setGeometry(0, (height - extent.height()) / 2, extent.width(), extent.height());
  button_->setGeometry(dxLabel + 5, (height - kButtonHeight) / 2, dxValue, kButtonHeight);
  row_->resize(dxLabel + dxValue + 5, height);
  Repaint();
  return S_OK;
}

// ---- Texts and language ----

HRESULT CButtonDisplayCtrl::SetLabel(const std::string& label) {
  labelText_ = label.empty() ? label : label + ": ";
  Refresh();
  return S_OK;
}

HRESULT CButtonDisplayCtrl::SetText(const std::string& text) {
  caption_ = text;
  Refresh();
  CheckLayout();
  return S_OK;
}

// Reloads the texts with the ids the binding already holds. Refresh must precede CheckLayout,
// which measures the text shown in the label.
HRESULT CButtonDisplayCtrl::OnLanguageIDChange(const ObjectPtr& presentation) {
  binding_.UpdateLanguage(presentation);
  binding_.LoadParameterInfo(binding_.GetVarID(), binding_.GetLabelRef(), binding_.GetLegend(), GetParType(),
                             presentation);
  binding_.PrepareHelpLink(presentation);
  ShowHelpAndLabel(sdkManager_);
  Refresh();
  CheckLayout();
  return S_OK;
}

// ---- Window ----

QWidget* CButtonDisplayCtrl::MakeValuePart() {
  button_ = new QPushButton;
  button_->setObjectName("button");
  button_->resize(kButtonWidth, kButtonHeight);
  button_->installEventFilter(new ButtonEvents(button_, weak_from_this()));
  // With the button as context object, Qt drops the connection when the button is destroyed.
  QObject::connect(button_, &QPushButton::clicked, button_, [self = weak_from_this()] {
    if (auto control = self.lock()) control->Click();
  });
  return button_;
}

// Hides the parts this row doesn't use: the state is drawn on the button and there is no unit. The
// label is set again because an earlier set-up may have run before the row existed.
void CButtonDisplayCtrl::PrepareRow() {
  row_->setObjectName("ButtonDisplayCtrl");
  row_->StateIcon()->hide();
  row_->Unit()->hide();
  ShowHelpAndLabel(sdkManager_);
}

QPushButton* CButtonDisplayCtrl::Button() const { return row_ ? button_ : nullptr; }

void CButtonDisplayCtrl::Refresh() {
  if (!row_) return;
  ShowLabelText(labelText_);
  button_->setText(QString::fromStdString(caption_));
  button_->setEnabled(buttonEnabled_);
  // A disabled button also leaves the tab order.
  button_->setFocusPolicy(buttonEnabled_ ? Qt::StrongFocus : Qt::NoFocus);
  button_->setIcon(QIcon(StatePixmap(StatePicture(stateCode_))));
  Repaint();
}

// ---- The rest of IBaseDisplayCtrl ----

HRESULT CButtonDisplayCtrl::GetSize(std::int32_t& dx, std::int32_t& dy) {
  // Fixed at 282 by 21, whatever SetLayout has done since.
  dx = kWidth, dy = kHeight;
  return S_OK;
}

HRESULT CButtonDisplayCtrl::Disconnect() {
  StopPressTimer();
  Repaint();
  binding_.ReleaseObservers();
  // Lets a later SetVariableInfo attach the observer again.
  attached_ = false;
  return S_OK;
}

HRESULT CButtonDisplayCtrl::EnableObservers(std::int32_t) {
  if (!setUp_) return S_OK;
  binding_.EnableObserver(GetStatus());
  Repaint();
  return S_OK;
}

HRESULT CButtonDisplayCtrl::SetDDMenuID(const ObjectPtr& ddMenu, const std::string& menuId, std::int32_t status) {
  binding_.SetDDMenuID(ddMenu, menuId, status);
  return S_OK;
}

HRESULT CButtonDisplayCtrl::GetIsDeviceStatus(std::int32_t& isDeviceStatus) {
  isDeviceStatus = 0;
  return S_OK;
}

}  // namespace qv::display
