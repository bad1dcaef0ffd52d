/*
 * Shows a device variable's value as text in a line edit, or in a sunken label when it is
 * read-only, and turns typed text into typed writes. An arriving value goes through OnChange into
 * displayedText_, which SetText puts on screen and which later serves to undo an entry. A typed
 * entry runs from OnEntryChanged or Confirm through ValidateEntry, which fills entered_, to
 * WriteEntry, and stays pending until OnWriteStatus closes it. The busy_ counter spans the whole
 * write, so each raise needs exactly one matching decrement. SetVariableInfo and MakeValuePart may
 * come in either order.
 */
#include "controls/parameditview/CEditDisplayCtrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include "controls/common/editing/EventRelay.h"
#include "controls/common/editing/ValueStack.h"
#include "controls/common/widgets/DisplayRowWidget.h"
#include "controls/common/widgets/LinkLabelWidget.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"

namespace qv::display {

using namespace qv::layout;

namespace {

// The extent of the control's dialog (226 x 35 dialog units) in pixels.
constexpr int kWidth = 226 * 6 / 4;
// The product is formed before the division, which truncates: 35 * 13 / 8 is 455 / 8, so 56
// pixels, while the width comes out as 339.
constexpr int kHeight = 35 * 13 / 8;
// A line edit's largest length.
constexpr int kMaxEditLength = 32767;

// For these types the bit size limits the number of characters, and SetText keeps leading blanks,
// as they belong to the value.
bool IsTextType(std::int32_t varType) {
  return varType == TYPE_DD_VISIBLE_STR || varType == TYPE_DD_VISIBLE_STR_PACKED || varType == TYPE_DD_PASSWORD;
}

// The result is empty without a model, so the comparisons with "Enabled" and "Always" in
// SetVariableInfo leave both switches off.
std::string ModuleFeature(const std::shared_ptr<IGuiXmlModel>& model, const std::string& moduleId, const char* name) {
  std::string value;
  if (model) model->GetModuleFeature(moduleId, name, value);
  return value;
}

// Room behind a value's last character.
constexpr int kValueSlack = 12;

// An edit field as wide as its text wants (plus the slack and its frame), so that a layout check
// gives a value the room it needs.
class FittedLineEdit : public QLineEdit {
public:
  using QLineEdit::QLineEdit;
  QSize sizeHint() const override {
    QSize hint = QLineEdit::sizeHint();
    // An empty field asks for no width but keeps its height, so the row does not collapse.
    if (text().isEmpty()) return {0, hint.height()};
    const QMargins margins = textMargins();
    const int frame = 2 * (style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + kInnerMargin);
    hint.setWidth(fontMetrics().horizontalAdvance(text()) + kValueSlack + frame + margins.left() + margins.right());
    return hint;
  }

private:
  // The line edit's own margin beside its text.
  static constexpr int kInnerMargin = 2;
};

}  // namespace

CEditDisplayCtrl::CEditDisplayCtrl() : CEditingDisplayCtrl(QSize(kWidth, kHeight)) {}

CEditDisplayCtrl::~CEditDisplayCtrl() = default;

QWidget* CEditDisplayCtrl::MakeValuePart() {
  auto* stack = new ValueStack;
  edit_ = new FittedLineEdit(stack);
  readOnly_ = new QLabel(stack);
  readOnly_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  stack->addWidget(edit_);
  stack->addWidget(readOnly_);
  // textEdited fires for the user's typing only, not for setText, so values set by the code do not
  // come back as entries.
  QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this] { OnEntryChanged(); });
  EventRelay::Install(edit_, [this](QEvent* event) {
    switch (event->type()) {
      case QEvent::FocusIn:
        OnFocusGained();
        return false;
      case QEvent::FocusOut:
        OnFocusLost();
        return false;
      case QEvent::MouseButtonPress:
        SendEditClicked();
        return false;
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
          Confirm();
          return true;
        }
        if (key == Qt::Key_Escape) {
          CancelEntry();
          return true;
        }
        return false;
      }
      default:
        return false;
    }
  });
  // Applies a variable that was set before the widget existed, for which ShowEditable had returned
  // at once.
  ShowEditable();
  return stack;
}

void CEditDisplayCtrl::ShowEditable() {
  // Set-up can run before the value part is made; MakeValuePart then calls this again.
  if (!edit_) return;
  auto* stack = static_cast<QStackedWidget*>(edit_->parentWidget());
  // The cast gives both branches the common type QWidget*, which two different QPointer types do
  // not have.
  stack->setCurrentWidget(Editable() ? static_cast<QWidget*>(edit_) : readOnly_);
  edit_->setEnabled(Editable());
  const std::int32_t varType = Binding().GetVarType();
  edit_->setEchoMode(varType == TYPE_DD_PASSWORD ? QLineEdit::Password : QLineEdit::Normal);
  // Only a text's length is limited; a number or a date shows whole whatever its size in bits.
  edit_->setMaxLength(IsTextType(varType) ? static_cast<int>(std::min<std::size_t>(textLimit_, kMaxEditLength))
                                          : kMaxEditLength);
}

// Both widget pointers are QPointers, so the text is empty before the field is made and also after
// Qt has destroyed it.
std::string CEditDisplayCtrl::EditText() const { return edit_ ? edit_->text().toStdString() : std::string(); }

// ---- Set-up ----

HRESULT CEditDisplayCtrl::SetVariableInfo(const std::string& varId, const std::string& labelRef,
                                          const std::string& legend, std::int32_t displayCondition,
                                          const std::string& alignment, const std::string& formatControl,
                                          const ObjectPtr& presentation, const ObjectPtr& sdkManager,
                                          const ObjectPtr& sdkDDProcessing, std::int32_t status) {
  KeepSetUp(presentation, sdkManager, status);
  windowText_ = varId;
  SetDisplayProperties(displayCondition, alignment, formatControl);

  auto& binding = Binding();
  binding.UpdateLanguage(LayoutModel());
  const bool typeRead = binding.LoadParameterDatatype(varId, GetParType(), LayoutModel()) == S_OK;
  const std::int32_t varType = binding.GetVarType();
  // A packed character takes 6 bits, others 8: 48 bits give 8 packed characters or 6 plain ones.
  // When the type is not read or the size is 0, the limit stays as it was. This must precede
  // ShowEditable, which hands the limit to the field.
  if (typeRead && binding.GetSizeInBit() > 0)
    textLimit_ = static_cast<std::size_t>(binding.GetSizeInBit() / (varType == TYPE_DD_VISIBLE_STR_PACKED ? 6 : 8));
  beepOnRangeError_ = ModuleFeature(model_, moduleId_, "RequestToBeepOnRangeErrorInEditProcess") == "Enabled";
  writeIeee_ = ModuleFeature(model_, moduleId_, "WriteIEEEValue") == "Always";
  ShowEditable();

  binding.LoadParameterInfo(varId, labelRef, legend, GetParType(), LayoutModel());
  LoadLabelLink(sdkManager, IsShowVariableName());
  binding.LoadParameterFormat(varId, GetParType(), LayoutModel());
  binding.LoadConditionalLabels(varId, conditionalLabels_, LayoutModel());
  SetLabelText(binding.GetLabel());
  SetDefaultRange(varType);

  // The status observer's result is returned, unless a format or label observer is attached after
  // it and replaces it. The results for value, ranges and unit are not passed on.
  HRESULT result = S_OK;
  AttachValueObserver(varId, sdkManager);
  AttachCallbackObserver(CallbackKind::Ranges, SDKAttribute::Ranges, varId, sdkManager);
  AttachCallbackObserver(CallbackKind::Unit, SDKAttribute::Unit, varId, sdkManager);
  result = AttachCallbackObserver(CallbackKind::Status, SDKAttribute::StateWithError, varId, sdkManager);
  std::string format;
  std::int32_t conditionalFormat = 0;
  binding.GetFormat(format, conditionalFormat);
  if (conditionalFormat != 0)
    result = AttachCallbackObserver(CallbackKind::Format, SDKAttribute::Format, varId, sdkManager);
  if (binding.IsConditionalLabel())
    result = AttachCallbackObserver(CallbackKind::LabelRef, SDKAttribute::LabelRef, varId, sdkManager);

  binding.SetSDKDDProcessing(sdkDDProcessing);
  // The texts come first, because RebuildRangeText composes the tool tip from them.
  texts_.Load(*this);
  RebuildRangeText();
  if (dialog_) dialog_->RestoreFocus(nullptr);
  CheckLayout();
  return result;
}

// With an empty message AppendRangeText yields just the ranges, without a leading blank line.
void CEditDisplayCtrl::RebuildRangeText() { ValueToolTip().SetExtraText(Check().AppendRangeText({})); }

HRESULT CEditDisplayCtrl::SetLabel(const std::string& label) {
  SetLabelText(label);
  CheckLayout();
  return S_OK;
}

HRESULT CEditDisplayCtrl::OnLanguageIDChange(const ObjectPtr& presentation) {
  auto& binding = Binding();
  binding.UpdateLanguage(presentation);
  ShowUnit();
  texts_.Load(*this);
  RebuildRangeText();
  binding.LoadParameterInfo(windowText_, binding.GetLabelRef(), binding.GetLegend(), GetParType(), LayoutModel());
  LoadLabelLink(sdkManager_, false);
  if (binding.IsConditionalLabel()) {
    binding.LoadConditionalLabels(windowText_, conditionalLabels_, LayoutModel());
    SetLabelRef({});
  } else {
    SetLabelText(binding.GetLabel());
  }
  OnChange(0, Variant(lastValue_));
  Repaint();
  CheckLayout();
  return S_OK;
}

HRESULT CEditDisplayCtrl::GetPossibleCursorWindow(ObjectPtr& cursorWindow) {
  // shared_from_this requires the control to be owned by a shared_ptr; WriteEntry relies on the
  // same.
  cursorWindow = Editable() ? ObjectPtr(shared_from_this()) : nullptr;
  return S_OK;
}

// ---- Values ----

HRESULT CEditDisplayCtrl::OnChange(std::int32_t, const Variant& value) {
  auto& binding = Binding();
  // Values are compared as formatted text, so a change too small to show is ignored: with "%.1f",
  // 21.50 and 21.54 both read "21.5". A first value or one of another type always goes on.
  if (valueReceived_ && value.VarType() == lastValue_.VarType()) {
    if (value.IsNull()) return S_OK;
    std::string previous, next;
    binding.FormatValueText(previous, lastValue_);
    binding.FormatValueText(next, value);
    if (previous == next) return S_OK;
  }
  // While busy_ is above zero, WriteEntry and CancelEntry return without doing anything.
  ++busy_;
  lastValue_ = value;
  binding.FormatValueText(displayedText_, value);
  valueReceived_ = true;
  HideEntryToolTip();
  if (state_.lastState == 3) SetStateIcon(EntryState::Restore);
  // During editing the new value is only stored, so the typed text survives; CancelEntry can bring
  // the new value up later.
  if (!state_.editing) {
    SetText(displayedText_);
    TestDisplayedRange();
  }
  --busy_;
  return S_OK;
}

// valueFault remembers the last outcome, so the icon changes only when the value crosses into or
// out of its range. With 21.5 shown, a new range 0 to 10 sets Invalid once, and repeating that
// range leaves the icon alone.
void CEditDisplayCtrl::TestDisplayedRange() {
  if (!valueReceived_ || state_.editing) return;
  const bool inRange = IsInRange(displayedText_, textLimit_);
  if (inRange && state_.valueFault) {
    state_.valueFault = false;
    SetStateIcon(EntryState::Restore);
  } else if (!inRange && !state_.valueFault) {
    state_.valueFault = true;
    SetStateIcon(EntryState::Invalid);
  }
}

HRESULT CEditDisplayCtrl::SetText(const std::string& text) {
  std::string shown = text;
  // "  21.5" becomes "21.5". For a text of blanks only, find_first_not_of returns npos and erase
  // clears it all.
  if (!IsTextType(Binding().GetVarType())) shown.erase(0, shown.find_first_not_of(" \t\r\n"));
  // Without confirmation the field is rewritten only when its text differs, so a value equal to
  // what was just typed does not move the cursor to the start.
  if (!Editable()) {
    // One leading blank; a Qt label shows "&" as it is, so nothing is doubled.
    if (readOnly_) readOnly_->setText(" " + QString::fromStdString(shown));
  } else if (edit_ && (displayConfirmation_ || EditText() != shown)) {
    edit_->setText(QString::fromStdString(shown));
    // A text wider than the field shows from its start.
    edit_->home(false);
  }
  CheckLayout();
  return S_FALSE;
}

HRESULT CEditDisplayCtrl::SetFormat(const std::string& format) {
  ++busy_;
  auto& binding = Binding();
  binding.SetFormat(format);
  // The last value is formatted anew, so the display follows the format without waiting for
  // another value.
  binding.FormatValueText(displayedText_, lastValue_);
  SetText(displayedText_);
  --busy_;
  Repaint();
  return S_OK;
}

HRESULT CEditDisplayCtrl::SetRange(const Variant& ranges) {
  // The base class takes the ranges first, as both following calls read them.
  CRangeDisplayCtrl::SetRange(ranges);
  RebuildRangeText();
  TestDisplayedRange();
  return S_OK;
}

// ---- Entries ----

bool CEditDisplayCtrl::ValidateEntry() {
  // Check() builds a fresh checker on each call and so uses the current limit and switches.
  // entered_ changes only when the entry is valid.
  const EntryVerdict verdict = Check().Validate(enteredText_, entered_);
  if (verdict.kind == EntryVerdict::Valid) return true;
  if (verdict.beep) {
    QApplication::beep();
    if (edit_) edit_->setFocus();
  }
  // An emptied whole-number field ends here: it beeps and hides the tool tip, but the icon is not
  // set to Invalid.
  if (verdict.kind == EntryVerdict::NotANumber) {
    HideEntryToolTip();
    return false;
  }
  SetStateIcon(EntryState::Invalid);
  ShowEntryToolTip(verdict.toolTip);
  return false;
}

void CEditDisplayCtrl::OnEntryChanged() {
  if (!edit_) return;
  // Packed strings allow codes up to 95, while lower-case letters start at 97, so the text is
  // raised before it is checked. setText moves the cursor to the end, hence the saved position.
  if (Editable() && Binding().GetVarType() == TYPE_DD_VISIBLE_STR_PACKED) {
    const int cursor = edit_->cursorPosition();
    edit_->setText(edit_->text().toUpper());
    edit_->setCursorPosition(cursor);
  }
  // Set before the check, so that a refused entry's Invalid icon can replace it.
  if (displayConfirmation_) SetStateIcon(EntryState::Modified);
  enteredText_ = EditText();
  if (ValidateEntry()) {
    if (displayConfirmation_) ShowEntryToolTip(texts_.pressEnter);
    else WriteEntry();
  }
  Repaint();
}

int CEditDisplayCtrl::Confirm() {
  const int result = WriteEntry();
  Repaint();
  if (edit_) edit_->selectAll();
  return result;
}

int CEditDisplayCtrl::WriteEntry() {
  // A pending write keeps busy_ raised, so a second entry cannot start before the first has ended.
  if (busy_ > 0 || !edit_ || !Editable()) return 1;
  // The field is read and checked again, since SetText may have changed it after the last
  // keystroke.
  enteredText_ = EditText();
  if (!ValidateEntry()) return 1;
  // This raise outlives the method when the write is issued; OnWriteStatus then lowers it.
  ++busy_;
  SetStateIcon(displayConfirmation_ ? EntryState::Writing : EntryState::Restore);
  CEditingDisplayCtrl::SetState(SDKWriteStatus::Started);
  // Set before the binding's write, because OnWriteStatus ignores a status that finds no pending
  // write.
  writePending_ = true;
  auto& binding = Binding();
  const ObjectPtr sink = shared_from_this();
  const std::int32_t varType = binding.GetVarType();
  int issued = 1;
  // Validate chose by the same value class, so the member of entered_ read here is the one just
  // filled. Texts, and classes without a check, go out as typed.
  switch (ValueClassOf(varType)) {
    case ValueClass::Floating:
      issued = binding.WriteDouble(entered_.floating, GetStatus(), sink);
      break;
    case ValueClass::Signed:
      issued = binding.WriteInteger(entered_.whole, GetStatus(), sink);
      break;
    case ValueClass::Unsigned:
      issued = binding.WriteUnsigned(entered_.positive, GetStatus(), sink);
      break;
    case ValueClass::DateTime:
      issued = binding.WriteValue(EncodeDateTime(varType, entered_.date), GetStatus(), sink);
      break;
    default:
      issued = binding.WriteText(enteredText_, GetStatus(), sink);
      break;
  }
  edit_->setModified(false);
  HideEntryToolTip();
  // A write that was not issued is closed here instead of in OnWriteStatus: the old value returns
  // and busy_ is lowered.
  if (issued != 0) {
    SetStateIcon(EntryState::WriteFailed);
    SetText(displayedText_);
    writePending_ = false;
    --busy_;
  }
  return issued;
}

void CEditDisplayCtrl::OnWriteStatus(WriteOutcome outcome) {
  const std::int32_t status = State();
  // Started and Done leave the write open; only another status lowers busy_, and only once, as
  // writePending_ is cleared with it.
  if (!writePending_ || status == SDKWriteStatus::Started || status == SDKWriteStatus::Done) return;
  if (outcome == WriteOutcome::Failed) {
    HideEntryToolTip();
    SetText(displayedText_);
  }
  writePending_ = false;
  --busy_;
}

void CEditDisplayCtrl::CancelEntry() {
  // During a write the entry is already on its way, so it is not taken back.
  if (busy_ > 0) return;
  SetText(displayedText_);
  SetStateIcon(EntryState::Restore);
  HideEntryToolTip();
  if (edit_) edit_->setModified(false);
}

void CEditDisplayCtrl::OnFocusGained() {
  if (writePending_) return;
  FocusGained();
  Binding().BeginEdit(GetStatus());
  if (edit_) edit_->selectAll();
}

void CEditDisplayCtrl::OnFocusLost() {
  // Leaving the field without confirming drops the entry before the edit ends. During a pending
  // write only the tool tip goes.
  if (!writePending_) {
    CancelEntry();
    Binding().EndEdit(GetStatus());
  }
  HideEntryToolTip();
}

}  // namespace qv::display
