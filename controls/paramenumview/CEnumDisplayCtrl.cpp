/*
 * Shows an enumerated value as a drop-down list, a list, radio buttons or check boxes and writes
 * the user's selection through the binding. Values from the SDK enter through OnChange, which puts
 * them on the widgets unless a selection is under way. User input marks the selection in
 * OnSelectionChanged, and CommitSelection writes it or CancelSelection drops it. Two members steer
 * this: selectionModified_ holds incoming values back, and busy_ is set while widgets are being
 * filled or a write waits for its outcome. The widgets exist only after MakeValuePart, and
 * buttons_ runs parallel to the binding's current items.
 */
#include "controls/paramenumview/CEnumDisplayCtrl.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/common/editing/EventRelay.h"
#include "controls/common/editing/ValueStack.h"
#include "interfaces/displaycontrols/DisplayControlTypes.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv::display {

using namespace qv::layout;

namespace {

// The extent of the control's dialog (226 x 48 dialog units) in pixels.
constexpr int kWidth = 226 * 6 / 4;
// Multiplying before dividing keeps the integer result exact: 226 * 6 / 4 is 339, while 226 / 4 *
// 6 would give 336. The height comes to 78.
constexpr int kHeight = 48 * 13 / 8;

// An item's label as the presentation shows it: without the leading blanks the model keeps.
std::string ShownLabel(const DisplayEnumItem& item) {
  // A label of nothing but blanks becomes empty. ValueOfText compares widget texts with this same
  // form, so items have to be put on the widgets through this function to be found again.
  const auto first = item.label.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : item.label.substr(first);
}

// The layout model's handling as the base's handling bits.
std::int32_t HandlingBits(std::int32_t handlingType) {
  // Any handling other than the two restricted ones counts as read and write.
  switch (handlingType) {
    case kREADONLY:
      return HANDLING_READ;
    case kWRITEONLY:
      return HANDLING_WRITE;
    default:
      return HANDLING_READ | HANDLING_WRITE;
  }
}

// A drop-down list that tells when its list opens and closes.
class DropDownCombo : public QComboBox {
public:
  explicit DropDownCombo(QWidget* parent) : QComboBox(parent) {}
  std::function<void(bool open)> openChanged;

  // The callback runs before the list opens, so incoming values can already be held back when the
  // user sees it.
  void showPopup() override {
    if (openChanged) openChanged(true);
    QComboBox::showPopup();
  }
  // ShowValue calls this as well, so a closing can be reported without an opening before it.
  void hidePopup() override {
    QComboBox::hidePopup();
    if (openChanged) openChanged(false);
  }
};

}  // namespace

CEnumDisplayCtrl::CEnumDisplayCtrl() : CEditingDisplayCtrl(QSize(kWidth, kHeight)) {}

CEnumDisplayCtrl::~CEnumDisplayCtrl() = default;

// A control type without a presentation of its own falls back to the drop-down list.
CEnumDisplayCtrl::Presentation CEnumDisplayCtrl::GetPresentation() const {
  switch (GetControlType()) {
    case CONTROL_LIST:
      return Presentation::List;
    case CONTROL_RADIO:
      return Presentation::Radio;
    case CONTROL_CHECKBOX:
      return Presentation::CheckBox;
    default:
      return Presentation::DropDown;
  }
}

void CEnumDisplayCtrl::WatchFocus(QWidget* widget) {
  // The handler answers true for the keys it has dealt with itself and false for everything else,
  // focus changes included.
  EventRelay::Install(widget, [this, widget](QEvent* event) {
    switch (event->type()) {
      case QEvent::FocusIn:
        OnFocusGained();
        return false;
      case QEvent::FocusOut:
        // Between the control's own boxes the focus stays in the control.
        if (!(column_ && column_->isAncestorOf(QApplication::focusWidget()))) OnFocusLost();
        return false;
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
          CommitSelection();
          return true;
        }
        if (key->key() == Qt::Key_Escape) {
          CancelSelection();
          return true;
        }
        // Arrow keys are taken over only for a column of buttons; the drop-down list and the list
        // get the false below and keep their own handling.
        if (ColumnPresentation() && StepByArrow(key->key(), widget)) return true;
        const QString text = key->text();
        // Only a single ASCII letter is taken, because SelectByLetter receives a char and folds
        // its case by clearing one bit.
        if (widget == combo_ && text.size() == 1 && text[0].isLetter() && text[0].unicode() < 128) {
          SelectByLetter(static_cast<char>(text[0].unicode()));
          return true;
        }
        return false;
      }
      default:
        return false;
    }
  });
}

QWidget* CEnumDisplayCtrl::MakeValuePart() {
  // The pages for the presentations and the read-only text are made once and stay; BuildItems
  // fills them and picks the one to show.
  stack_ = new ValueStack;
  auto* combo = new DropDownCombo(stack_);
  combo->openChanged = [this](bool open) { OnDropDown(open); };
  combo_ = combo;
  list_ = new QListWidget(stack_);
  readOnly_ = new QLabel(stack_);
  readOnly_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  column_ = new QWidget(stack_);
  auto* rows = new QVBoxLayout(column_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  for (QWidget* page :
       {static_cast<QWidget*>(combo_), static_cast<QWidget*>(list_), static_cast<QWidget*>(readOnly_), column_.data()})
    stack_->addWidget(page);
  // Qt emits activated only for a choice by the user and not for setCurrentIndex, so showing a
  // received value does not look like a selection.
  QObject::connect(combo_, &QComboBox::activated, combo_, [this](int index) {
    comboSelection_ = index;
    if (displayConfirmation_) OnSelectionChanged();
    else CommitSelection();
  });
  QObject::connect(list_, &QListWidget::itemClicked, list_, [this] { OnSelectionChanged(); });
  WatchFocus(combo_);
  WatchFocus(list_);
  // If the set-up ran before the widgets existed, its own call of BuildItems did nothing; this one
  // makes up for it.
  BuildItems();
  return stack_;
}

// ---- Set-up ----

HRESULT CEnumDisplayCtrl::SetVariableInfo(const std::string& varId, const std::string& labelRef,
                                          const std::string& legend, std::int32_t displayCondition,
                                          const std::string& alignment, const std::string& formatControl,
                                          const ObjectPtr& presentation, const ObjectPtr& sdkManager,
                                          const ObjectPtr& sdkDDProcessing, std::int32_t status) {
  // Without a layout model the loading of the parameter's information is left out and the answer
  // is S_FALSE, but the observers are still attached.
  KeepSetUp(presentation, sdkManager, status);
  const bool hasModel = model_ != nullptr;
  windowText_ = varId;
  SetDisplayProperties(displayCondition, alignment, formatControl);
  if (hasModel) {
    Binding().UpdateLanguage(presentation);
    Binding().LoadParameterInfo(varId, labelRef, legend, GetParType(), presentation);
    Binding().LoadParameterDatatype(varId, GetParType(), presentation);
    Binding().LoadParameterType(varId, GetParType(), presentation);
    if (!handlingByDisplay_) CBaseDisplayCtrl::SetHandlingType(Variant(HandlingBits(Binding().GetHandlingType())));
  }
  // Comes after the loading and the handling, since it reads the items and asks whether the
  // control is editable.
  BuildItems();
  SetLabelText(Binding().GetLabel());
  LoadLabelLink(sdkManager, IsShowVariableName());
  Binding().LoadConditionalLabels(varId, conditionalLabels_, LayoutModel());

  // The answer is that of the callback observer attached last, from Status on; the value and unit
  // observers do not enter into it.
  HRESULT result = S_OK;
  AttachValueObserver(varId, sdkManager);
  AttachCallbackObserver(CallbackKind::Unit, SDKAttribute::Unit, varId, sdkManager);
  result = AttachCallbackObserver(CallbackKind::Status, SDKAttribute::StateWithError, varId, sdkManager);
  if (Binding().IsConditionalLabel())
    result = AttachCallbackObserver(CallbackKind::LabelRef, SDKAttribute::LabelRef, varId, sdkManager);
  // Attribute 1 takes the valid items from ValidValues, 2 from ValidEntries; with any other number
  // neither observer is attached.
  if (Binding().GetConditionalAttribute() == 1)
    result = AttachCallbackObserver(CallbackKind::Enum, SDKAttribute::ValidValues, varId, sdkManager);
  if (Binding().GetConditionalAttribute() == 2)
    result = AttachCallbackObserver(CallbackKind::ExtEnum, SDKAttribute::ValidEntries, varId, sdkManager);

  pressEnter_ = GetGuiLabel("toolInfoPressEnter");
  Binding().SetSDKDDProcessing(sdkDDProcessing);
  CheckLayout();
  return hasModel ? result : S_FALSE;
}

void CEnumDisplayCtrl::BuildItems() {
  // Before MakeValuePart there is nothing to fill. Otherwise the widgets are emptied and filled
  // anew, which loses what was selected, so callers that already have a value show it again
  // afterwards.
  if (!stack_) return;
  const bool editable = Editable();
  const auto& items = Binding().EnumItems().Current();
  combo_->clear();
  list_->clear();
  // Deleting a button also takes it out of the column's layout and ends its connections.
  for (auto& button : buttons_) delete button.data();
  buttons_.clear();
  const Presentation presentation = GetPresentation();
  for (const auto& item : items) {
    const QString text = QString::fromStdString(ShownLabel(item));
    switch (presentation) {
      case Presentation::DropDown:
        combo_->addItem(text);
        break;
      case Presentation::List:
        list_->addItem(text);
        break;
      case Presentation::Radio:
      case Presentation::CheckBox: {
        QAbstractButton* button = presentation == Presentation::Radio
                                      ? static_cast<QAbstractButton*>(new QRadioButton(text))
                                      : new QCheckBox(text);
        button->setEnabled(editable);
        column_->layout()->addWidget(button);
        // Like activated, clicked is not emitted by setChecked, so OnChange can set the buttons
        // without marking a selection. The edit phase begins before the selection is marked and
        // possibly written.
        QObject::connect(button, &QAbstractButton::clicked, button, [this] {
          if (busy_ == 0) Binding().BeginEdit(GetStatus());
          OnSelectionChanged();
          if (!displayConfirmation_) CommitSelection();
        });
        WatchFocus(button);
        // One button for each item in the same order: OnChange and SelectedValue use the button's
        // index to find its item.
        buttons_.emplace_back(button);
        break;
      }
    }
  }
  list_->setEnabled(editable);
  combo_->setEnabled(editable);
  // Only the drop-down list changes to a separate text when it is not editable; the list and the
  // buttons stay visible and are disabled.
  QWidget* page = column_;
  if (presentation == Presentation::DropDown) page = editable ? static_cast<QWidget*>(combo_) : readOnly_;
  if (presentation == Presentation::List) page = list_;
  stack_->setCurrentWidget(page);
  stack_->updateGeometry();
  CheckLayout();
}

HRESULT CEnumDisplayCtrl::SetLabel(const std::string& label) {
  SetLabelText(label);
  Repaint();
  return S_OK;
}

// Has to be called before SetVariableInfo, which otherwise replaces the handling with the one from
// the layout model.
HRESULT CEnumDisplayCtrl::SetHandlingByDisplay() {
  handlingByDisplay_ = true;
  return S_OK;
}

// The caller's pointer is emptied even though the call fails, so no old window is left in it.
HRESULT CEnumDisplayCtrl::GetPossibleCursorWindow(ObjectPtr& cursorWindow) {
  cursorWindow.reset();
  return E_FAIL;
}

HRESULT CEnumDisplayCtrl::OnLanguageIDChange(const ObjectPtr& presentation) {
  pressEnter_ = GetGuiLabel("toolInfoPressEnter");
  Binding().UpdateLanguage(presentation);
  ShowUnit();
  const auto& model = LayoutModel();
  if (model) {
    // Loading the type again brings the items in the new language but without the restriction to
    // valid ones, so the items kept by SetValidEnumItems are applied once more before the widgets
    // are rebuilt.
    Binding().LoadParameterType(windowText_, GetParType(), model);
    if (!validItems_.IsEmpty()) Binding().SetValidEnumItems(validItems_, Binding().GetConditionalAttribute());
    BuildItems();
  }
  Binding().LoadParameterInfo(windowText_, Binding().GetLabelRef(), Binding().GetLegend(), GetParType(), model);
  LoadLabelLink(sdkManager_, false);
  if (Binding().IsConditionalLabel()) {
    Binding().LoadConditionalLabels(windowText_, conditionalLabels_, model);
    SetLabelRef({});
  } else {
    SetLabelText(Binding().GetLabel());
  }
  // The value itself has not changed, so without force OnChange would ignore it and the rebuilt
  // widgets would show no selection.
  ShowValueForced(lastShown_);
  CheckLayout();
  Repaint();
  return S_OK;
}

// ---- Values ----

int CEnumDisplayCtrl::IndexOfValue(std::int32_t value) const {
  const auto& items = Binding().EnumItems().Current();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].value == value) return static_cast<int>(i);
  return -1;
}

HRESULT CEnumDisplayCtrl::OnChange(std::int32_t, const Variant& value) {
  const auto converted = TryValue([&] { return CLng(value); });
  // Noted even when the value is held back below, so that EndSelectionEdit knows it has to ask the
  // SDK for it again.
  valueReceived_ = true;
  // A value that cannot be converted counts as 0 for the comparison, but it reaches no widget and
  // does not become lastShown_.
  const std::int32_t v = converted.value_or(0);
  // During a selection the value is dropped and forceDisplay_ stays set for the next call.
  // Otherwise an unchanged value is skipped: a second 3 after a 3 does nothing unless it is
  // forced.
  if (selectionModified_ || (lastReceived_ == v && !forceDisplay_)) return S_OK;
  forceDisplay_ = false;
  lastReceived_ = v;
  // The open list the user looks through stays as it is for the value it shows already.
  if (dropDownOpen_ && busy_ == 0 && v == lastShown_) return S_OK;
  const bool wasInvalid = state_.valueFault;
  // While busy_ is set, losing the focus neither cancels a selection nor ends the edit phase, so
  // focus changes caused by filling the widgets have no effect.
  busy_ = 1;
  if (converted) {
    const Presentation presentation = GetPresentation();
    // A check box is checked when its bits are all contained in the value: 5 checks the items 1
    // and 4 but not 2. Radio buttons are all cleared here, and ShowValue then checks the one that
    // fits.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      const std::int32_t itemValue = Binding().EnumItems().Current()[i].value;
      SetButtonChecked(*buttons_[i], presentation == Presentation::CheckBox && (itemValue & v) == itemValue);
    }
    // A combination such as 5 need not have an item of its own, so check boxes accept a value that
    // ShowValue does not find. In the other presentations a value without an item is a fault.
    if (ShowValue(v) || presentation == Presentation::CheckBox) {
      state_.valueFault = false;
      HideEntryToolTip();
      if (state_.lastState == 3) SetStateIcon(EntryState::Restore);
    } else {
      state_.valueFault = true;
    }
    lastShown_ = v;
  }
  // The icon changes only when the fault appears or goes away, and not during editing, where it
  // tells the state of the entry.
  if (wasInvalid != state_.valueFault && !state_.editing)
    SetStateIcon(state_.valueFault ? EntryState::Invalid : EntryState::Restore);
  Repaint();
  busy_ = 0;
  return S_OK;
}

// Tells whether the value has an item. An unknown value has index -1, which clears the selection
// of the list and the drop-down list and empties the read-only text.
bool CEnumDisplayCtrl::ShowValue(std::int32_t value) {
  if (!stack_) return false;
  const int index = IndexOfValue(value);
  const auto& items = Binding().EnumItems().Current();
  switch (GetPresentation()) {
    case Presentation::List:
      list_->setCurrentRow(index);
      break;
    case Presentation::Radio:
    case Presentation::CheckBox:
      if (index >= 0) buttons_[static_cast<std::size_t>(index)]->setChecked(true);
      break;
    case Presentation::DropDown:
      readOnly_->setText(index >= 0 ? " " + QString::fromStdString(ShownLabel(items[static_cast<std::size_t>(index)]))
                                    : QString());
      combo_->hidePopup();
      comboSelection_ = index;
      combo_->setCurrentIndex(index);
      break;
  }
  CheckLayout();
  return index >= 0;
}

// A radio button of the column unchecks only with its group's exclusiveness lifted for the moment.
void CEnumDisplayCtrl::SetButtonChecked(QAbstractButton& button, bool checked) {
  // Checking leaves the exclusiveness in force, so that Qt unchecks the other radio buttons by
  // itself. The previous setting is put back at the end, which keeps check boxes independent.
  const bool exclusive = button.autoExclusive();
  if (!checked) button.setAutoExclusive(false);
  button.setChecked(checked);
  button.setAutoExclusive(exclusive);
}

void CEnumDisplayCtrl::OnDropDown(bool open) {
  // With confirmation, opening the list already counts as a selection, so incoming values cannot
  // move the choice while the user looks through it.
  if (open && displayConfirmation_) OnSelectionChanged();
  dropDownOpen_ = open;
  if (!open) Repaint();
}

bool CEnumDisplayCtrl::ColumnPresentation() const {
  const Presentation presentation = GetPresentation();
  return presentation == Presentation::Radio || presentation == Presentation::CheckBox;
}

// Left and Up step to the previous button of the column, Right and Down to the next one; the
// first and last stay where they are. Radio buttons take the check along, check boxes the focus.
bool CEnumDisplayCtrl::StepByArrow(int key, const QWidget* from) {
  int step = 0;
  if (key == Qt::Key_Left || key == Qt::Key_Up) step = -1;
  if (key == Qt::Key_Right || key == Qt::Key_Down) step = 1;
  // False hands the key back to the caller, which goes on with its other checks; the returns below
  // report it as used up even where nothing moves.
  if (step == 0 || buttons_.empty()) return false;
  const int last = static_cast<int>(buttons_.size()) - 1;
  const auto first = [&](auto&& selected) {
    for (int i = 0; i <= last; ++i)
      if (selected(*buttons_[static_cast<std::size_t>(i)])) return i;
    return -1;
  };
  if (GetPresentation() == Presentation::CheckBox) {
    const int focused = first([from](const QAbstractButton& box) { return &box == from; });
    // Clamping keeps the ends in place: with three boxes, Down on index 2 gives 3 and is brought
    // back to 2.
    if (focused >= 0) buttons_[static_cast<std::size_t>(std::clamp(focused + step, 0, last))]->setFocus();
    return true;
  }
  // A read-only column uses up the arrow key without moving the check.
  if (!Editable()) return true;
  const int checked = first([](const QAbstractButton& radio) { return radio.isChecked(); });
  // With no button checked, either direction starts at the first one.
  const int target = checked < 0 ? 0 : std::clamp(checked + step, 0, last);
  if (checked >= 0) SetButtonChecked(*buttons_[static_cast<std::size_t>(checked)], false);
  SetButtonChecked(*buttons_[static_cast<std::size_t>(target)], true);
  buttons_[static_cast<std::size_t>(target)]->setFocus();
  if (busy_ == 0) Binding().BeginEdit(GetStatus());
  OnSelectionChanged();
  return true;
}

// Goes through OnChange so that fault, icon and buttons are handled as for a received value.
// During a selection nothing is shown, but the force remains for the next value.
void CEnumDisplayCtrl::ShowValueForced(std::int32_t value) {
  forceDisplay_ = true;
  OnChange(0, Variant(value));
}

HRESULT CEnumDisplayCtrl::SetValidEnumItems(const Variant& validItems) {
  // Refused during a selection, because rebuilding the items would throw the user's choice away.
  if (selectionModified_) return S_FALSE;
  if (Binding().SetValidEnumItems(validItems, Binding().GetConditionalAttribute()) != 0) return S_FALSE;
  // Kept only once the binding has accepted the items, as OnLanguageIDChange applies them again.
  validItems_ = validItems;
  BuildItems();
  ShowValueForced(lastShown_);
  return S_OK;
}

// ---- Selections ----

void CEnumDisplayCtrl::OnSelectionChanged() {
  // Only the first change of a selection does anything; later ones find the mark set, the icon
  // shown and values already held back.
  if (selectionModified_) return;
  if (displayConfirmation_) {
    SetStateIcon(EntryState::Modified);
    ShowEntryToolTip(pressEnter_);
  }
  selectionModified_ = true;
  // From here on the flag tells whether a value arrived during this selection.
  valueReceived_ = false;
}

void CEnumDisplayCtrl::SelectByLetter(char letter) {
  if (!combo_ || !Editable() || GetPresentation() != Presentation::DropDown) return;
  const int count = combo_->count();
  // Clearing bit 0x20 makes a lower-case ASCII letter upper-case: 'b' is 0x62 and becomes 0x42.
  const auto upper = [](QChar c) { return c.unicode() & 0xDF; };
  for (int step = 1; step <= count; ++step) {
    // The search starts behind the current item and wraps around: with five items and index 3 it
    // visits 4, 0, 1 and 2, then passes over 3 itself. Without a selection it starts at 0.
    // Repeating a letter thus steps through the items that begin with it.
    const int index = comboSelection_ < 0 ? step - 1 : (comboSelection_ + step) % count;
    if (index == comboSelection_) continue;
    const QString text = combo_->itemText(index).trimmed();
    if (!text.isEmpty() && upper(text[0]) == upper(QChar(letter))) {
      // setCurrentIndex does not emit activated, so the index and the mark are set by hand.
      combo_->setCurrentIndex(index);
      comboSelection_ = index;
      OnSelectionChanged();
      return;
    }
  }
}

std::optional<std::int32_t> CEnumDisplayCtrl::ValueOfText(const std::string& text) const {
  // With equal labels the last item counts; no match leaves the result empty.
  std::optional<std::int32_t> value;
  for (const auto& item : Binding().EnumItems().Current())
    if (ShownLabel(item) == text) value = item.value;
  return value;
}

std::optional<std::int32_t> CEnumDisplayCtrl::SelectedValue() const {
  switch (GetPresentation()) {
    case Presentation::CheckBox: {
      // Check boxes yield a value in every case: 1 and 4 checked give 5, none checked gives 0. The
      // other presentations answer with nothing when no item is selected.
      std::int32_t bits = 0;
      for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) bits |= Binding().EnumItems().Current()[i].value;
      return bits;
    }
    case Presentation::Radio:
      for (const auto& button : buttons_)
        if (button->isChecked()) return ValueOfText(button->text().toStdString());
      return std::nullopt;
    case Presentation::List:
      if (!list_->currentItem()) return std::nullopt;
      return ValueOfText(list_->currentItem()->text().toStdString());
    case Presentation::DropDown:
      return ValueOfText(combo_->currentText().toStdString());
  }
  return std::nullopt;
}

// The way leads through the value, so a combination of check boxes without an item of its own
// gives -1.
int CEnumDisplayCtrl::SelectedIndex() const {
  const auto value = SelectedValue();
  return value ? IndexOfValue(*value) : -1;
}

std::vector<std::string> CEnumDisplayCtrl::ItemTexts() const {
  std::vector<std::string> texts;
  for (const auto& item : Binding().EnumItems().Current()) texts.push_back(ShownLabel(item));
  return texts;
}

// The selection is written before its mark is lifted. The other way round, the value that
// EndSelectionEdit has reported anew could replace the selection before it is read.
void CEnumDisplayCtrl::CommitSelection() {
  WriteSelection();
  EndSelectionEdit();
}

void CEnumDisplayCtrl::WriteSelection() {
  // A second commit is ignored while a write is under way.
  if (busy_ != 0 || !Editable() || !stack_) return;
  CEditingDisplayCtrl::SetState(SDKWriteStatus::Started);
  const auto value = SelectedValue();
  if (!value) return;
  busy_ = 1;
  if (displayConfirmation_) SetStateIcon(EntryState::Writing);
  // Kept for OnWriteStatus, which shows this value on the alternative outcome.
  writing_ = *value;
  // The control passes itself along with the write, so it must be owned by a shared_ptr. After a
  // successful start busy_ stays set, until an outcome or a newly shown value clears it.
  if (Binding().WriteInteger(*value, GetStatus(), shared_from_this()) != 0) {
    SetStateIcon(EntryState::WriteFailed);
    // The mark goes first, so that the value shown before comes back now.
    EndSelectionEdit();
    busy_ = 0;
    ShowValueForced(lastShown_);
  }
  HideEntryToolTip();
  Repaint();
}

void CEnumDisplayCtrl::EndSelectionEdit() {
  // A second call does nothing, which matters after a failed write: WriteSelection has then ended
  // the selection before CommitSelection does.
  if (!selectionModified_) return;
  selectionModified_ = false;
  // Only a value that arrived during the selection and was held back has to be fetched again.
  if (!ObserversEnabled() || !valueReceived_) return;
  // The SDK reports the current value anew.
  for (CDisplayVariable* observer :
       {static_cast<CDisplayVariable*>(&Binding()), Observer(CallbackKind::Enum), Observer(CallbackKind::ExtEnum)}) {
    // The two enumeration observers exist only for a parameter with the matching conditional
    // attribute.
    if (!observer) continue;
    observer->DisableObserver(GetStatus());
    observer->EnableObserver(GetStatus());
  }
}

void CEnumDisplayCtrl::CancelSelection() {
  if (busy_ == 0 && IndexOfValue(lastShown_) >= 0) {
    forceDisplay_ = true;
    // Set without a value having arrived, so that EndSelectionEdit has the current one reported in
    // any case.
    valueReceived_ = true;
    SetStateIcon(EntryState::Restore);
    HideEntryToolTip();
  }
  EndSelectionEdit();
  // The selection shows the value again at once, before the SDK reports it anew.
  if (busy_ == 0) ShowValueForced(lastShown_);
}

void CEnumDisplayCtrl::OnWriteStatus(WriteOutcome outcome) {
  // Other outcomes leave busy_ as it is, and without a pending write the status has no effect.
  if (busy_ == 0 || (outcome != WriteOutcome::Failed && outcome != WriteOutcome::Alternative)) return;
  busy_ = 0;
  HideEntryToolTip();
  // A failure goes back to the value shown before, the alternative outcome keeps the one that was
  // sent.
  ShowValueForced(outcome == WriteOutcome::Failed ? lastShown_ : writing_);
}

void CEnumDisplayCtrl::OnFocusGained() {
  // Sent even while the control is busy; the edit phase below begins only when it is not.
  if (GetPresentation() == Presentation::DropDown) SendEditClicked();
  if (busy_ != 0) return;
  FocusGained();
  Binding().BeginEdit(GetStatus());
}

void CEnumDisplayCtrl::OnFocusLost() {
  if (busy_ != 0) return;
  // An unconfirmed selection is dropped and not written, and this happens before the edit phase
  // ends. While a write is pending both steps are left out.
  CancelSelection();
  Binding().EndEdit(GetStatus());
}

}  // namespace qv::display
