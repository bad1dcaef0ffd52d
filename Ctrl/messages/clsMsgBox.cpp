/*
 * Builds a message display inside a host window and turns its events into one answer code.
 * CreateMsgBox gets the display from the host, registers this object as its event sink, fills in
 * the items and buttons, and sizes the result. Clicks and keys then run through ButtonPressed,
 * which transfers the entered value to the input variable, and Raise, which calls OnButtonClick.
 * The owner may call RemoveMsgBox from inside that callback, so display_ can be null when it
 * returns. The object has to be owned by a shared_ptr, because it hands out shared_from_this.
 */
#include "Ctrl/messages/clsMsgBox.h"

#include <QApplication>
#include <QMessageBox>

#include <algorithm>

#include "Ctrl/paramvalue/CtlText.h"
#include "Ctrl/paramvalue/EditedValue.h"
#include "Ctrl/paramvalue/ItemUpdate.h"
#include "interfaces/displaystack/DisplayConstants.h"
#include "interfaces/displaystack/IDisplay.h"
#include "interfaces/displaystack/IDisplayButtons.h"
#include "interfaces/displaystack/IDisplayItem.h"
#include "interfaces/displaystack/IDisplayItems.h"
#include "interfaces/displaystack/IParameterEditor.h"
#include "interfaces/displaystack/IRichToolTip.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

constexpr std::int32_t kHelpToolTipKind = 3;

// The default reporter drops the text when no application object exists, since a widget cannot be
// created then.
std::function<void(const std::string&)>& ErrorReporter() {
  static std::function<void(const std::string&)> reporter = [](const std::string& text) {
    if (QApplication::instance()) QMessageBox::critical(nullptr, QString(), QString::fromStdString(text));
  };
  return reporter;
}

// CreateMsgBox adds the input item under this key, and ButtonPressed finds it again by the same
// key. A variable without a definition gives an empty key.
std::string InputKey(const DDVariablePtr& variable) {
  return variable && variable->Definition() ? variable->Definition()->Name() : std::string();
}

}  // namespace

void clsMsgBox::SetErrorReporter(std::function<void(const std::string&)> reporter) { ErrorReporter() = std::move(reporter); }

// The exact kinds are compared first, so the bit test for Question sees just the values they leave
// over. Zero matches nothing and gives spInformation.
std::int32_t clsMsgBox::PictureOf(std::int32_t icon) {
  if (icon == MessageKind::Error) return spError;
  if (icon == MessageKind::Warning) return spWarning;
  if (icon == MessageKind::Input) return spQuestion;
  if ((icon & MessageKind::Question) != 0) return spQuestion;
  return spInformation;
}

// Runs the body of an event handler and reports a ComError instead of letting it travel into the
// display that raised the event. Other exception types pass through.
template <typename Step>
void clsMsgBox::Guarded(Step&& step) {
  // The display stays alive while it delivers the event, also when the owner removes the box.
  const auto keep = display_;
  try {
    step();
  } catch (const ComError& error) {
    ErrorReporter()("Error " + std::to_string(error.Number()) + " from " + error.Source() + ": " + error.Description());
  }
}

// Records the names it has disabled itself, so that a control which was already disabled stays so
// after EnableControls. Call it once per EnableControls: emplace starts a new list and forgets the
// names of an earlier call.
void clsMsgBox::DisableControls(MsgBoxHost& host) {
  disabledControls_.emplace();
  TryStep([&] {
    for (const auto& control : host.Controls()) {
      if (control.visible && control.tabStop && control.name != kControlName && control.enabled) {
        host.SetControlEnabled(control.name, false);
        disabledControls_->push_back(control.name);
      }
    }
  });
}

// Each control has its own TryStep, so one that fails does not keep the rest disabled. The reset
// turns a second call into a no-op.
void clsMsgBox::EnableControls(MsgBoxHost& host) {
  if (!disabledControls_) return;
  for (const auto& name : *disabledControls_) TryStep([&] { host.SetControlEnabled(name, true); });
  disabledControls_.reset();
}

void clsMsgBox::CreateMsgBox(MsgBoxHost& host, std::int32_t Icon, const std::string& Title, const std::string& Prompt,
                             const std::string& HelpString, std::int32_t DelayTime, const DDVariablePtr& InputVar,
                             bool Inplace) {
  inputVar_ = InputVar;
  host_ = &host;
  if (display_) RemoveMsgBox(&host);
  // RemoveMsgBox has just cleared host_ if an earlier box was shown, and Size does nothing without
  // it.
  host_ = &host;
  // The host can still hold a control of this name that this object did not create, and the name
  // must be free before AddControl.
  TryStep([&] {
    if (host.FindControl(kControlName)) host.RemoveControl(kControlName);
  });
  display_ = host.AddControl(kDisplayProgId, kControlName);
  display_->SetEventSink(shared_from_this());

  display_->SetCaption(ctl::GetLangText(Title));
  display_->SetStyles(Inplace ? 0 : 4, Inplace ? 0 : 2, 2);
  display_->SetCloseBox(true);
  display_->SetLayoutLocked(true);
  display_->SetMargins(15, 5, 5, 5);

  const auto items = display_->Items();
  const auto message = items->AddAction(kMessageKey, akEditDisplayOrText);
  std::string help = HelpString;
  // The caller's help text wins; the variable's own help is a fallback for an empty one.
  if (help.empty() && InputVar) help = ctl::GetLangText(InputVar->Help());
  message->SetTag(Variant(help));
  hasHelp_ = !help.empty();
  const auto messageControl = message->Control();
  messageControl->SetCaption(Prompt);
  if (CStr(message->Tag()).empty()) {
    messageControl->SetButtonMode(0);
  } else {
    messageControl->SetToolTipText(ctl::StandardText(ctl::idsClickIcon));
  }
  messageControl->SetVisible(true);
  messageControl->SetIcon(display_->Image(PictureOf(Icon)));

  // The message item was added first, so the input item is number 2. The read-only flag is cleared
  // after UpdateControl so that the user can type whatever state the update has set.
  if (InputVar) {
    const auto item = items->AddParameter(InputKey(InputVar), kParameterItemKind);
    ItemUpdate::UpdateControl(item, InputVar->MakeObject(), nullptr, false);
    ItemUpdate::UpdateStateToolTip(item);
    item->SetParamState(item->ParamState() & ~psReadOnly);
    if (const auto editor = std::dynamic_pointer_cast<IParameterEditor>(item->Control())) editor->SetAlwaysEditing(true);
  }

  // The order of the buttons matters: KeyDown presses index 2 for Escape, and for Enter it uses
  // the tag of the first button as an index, which works because OK has tag 1 and position 1.
  const auto buttons = display_->Buttons();
  OkButton = buttons->Add({}, ctl::StandardText(ctl::idsOK));
  OkButton->SetTag(kButtonTagOk);
  // With a countdown the owner has to enable OK later; frmModalMessage does so when the time is
  // up.
  if (DelayTime > 0) OkButton->Control()->SetEnabled(false);
  OkButton->Control()->SetVisible(true);
  const auto cancel = buttons->Add({}, ctl::StandardText(ctl::idsCancel));
  cancel->SetTag(kButtonTagCancel);
  cancel->Control()->SetVisible(true);

  display_->SetLayoutLocked(false);
  display_->SetMinimumItemHeight(static_cast<std::int32_t>(8 * display_->TextHeight("|")));
  display_->Layout(true, 1, true, 0);
  Size(Inplace);
  display_->SetRedraw(true);

  // OK gets the focus first and the editor takes it over if there is one. A focus call that fails
  // does not cost the user the message.
  TryStep([&] { buttons->item(1)->Control()->SetFocus(); });
  if (InputVar) {
    TryStep([&] {
      const auto editor = std::dynamic_pointer_cast<IParameterEditor>(items->item(InputKey(InputVar))->Control());
      editor->SetFocus();
      editor->SetSelection(0, -1);
    });
  }
}

// Clearing OkButton tells the owner's countdown that no box is shown. display_ still holds the
// display after the host has dropped it, so the sink can be detached next. With a null host the
// control is not removed and disabled controls are not restored.
void clsMsgBox::RemoveMsgBox(MsgBoxHost* host) {
  OkButton = nullptr;
  if (display_ && host) TryStep([&] { host->RemoveControl(kControlName); });
  if (display_) TryStep([&] { display_->SetEventSink(nullptr); });
  display_ = nullptr;
  host_ = nullptr;
  if (host) EnableControls(*host);
}

// Allows 8 text lines per item plus 6 more. With a client area of 4000 x 2000, text height 100 and
// 2 items, a box that is not in place gets w = 3000 and h = 100 * 22 = 2200, cut to 2000, and
// lands at 500, 0.
void clsMsgBox::Size(bool inplace) {
  if (!display_ || !host_) return;
  float width = 0;
  float height = 0;
  float text = 0;
  host_->ClientArea(width, height, text);
  const float items = static_cast<float>(display_->Items()->Count());
  float w = inplace ? width : 0.75f * width;
  float h = text * (8 * items + 6);
  if (inplace && h < height) h = height;
  w = std::max(w, 16 * text);
  h = std::max(h, 8 * text);
  // The host's limits come after the minimum sizes and so win in a small window. The final 1.0
  // keeps an empty client area from giving a zero size.
  w = std::min(w, width);
  h = std::min(h, height);
  w = std::max(w, 1.0f);
  h = std::max(h, 1.0f);
  host_->PlaceControl(kControlName, (width - w) / 2, (height - h) / 2, w, h);
}

void clsMsgBox::SizeToParent() { Size(true); }

void clsMsgBox::SetPosition() { Size(false); }

std::int64_t clsMsgBox::Handle() {
  return TryValue([&] { return display_ ? display_->Hwnd() : std::int64_t{0}; }).value_or(0);
}

// The code is stored before the callback, because the callback may close the display and
// DisplayClose stays silent once a code is set.
void clsMsgBox::Raise(std::int32_t code) {
  buttonCode_ = code;
  if (OnButtonClick) OnButtonClick(code);
}

void clsMsgBox::ButtonPressed(std::int32_t index) {
  if (!display_) return;
  const auto buttons = display_->Buttons();
  if (inputVar_) {
    IDisplayItemPtr item;
    TryStep([&] { item = display_->Items()->item(InputKey(inputVar_)); });
    if (item) {
      const Variant value = EditedValue::Of(item, inputVar_->MakeObject());
      if (!value.IsNull()) {
        // A value that could not be converted (Empty) leaves the variable as it was.
        if (!value.IsEmpty()) inputVar_->SetValue(value);
      } else {
        buttonCode_ = kButtonTagOk;
        TryStep([&] { buttonCode_ = buttons->item(index)->Tag(); });
        // A failed check blocks OK and leaves the box open, while Cancel goes on to answer.
        if ((item->ParamState() & (psCheckFailed | psOutOfRange)) != 0 && buttonCode_ == kButtonTagOk) return;
      }
    }
  }
  // If the pressed button cannot be read, the first button's tag is used, and failing that the
  // code for OK.
  std::int32_t code = kButtonTagOk;
  if (!TryStep([&] { code = buttons->item(index)->Tag(); })) TryStep([&] { code = buttons->item(1)->Tag(); });
  Raise(code);
}

void clsMsgBox::ButtonClick(std::int32_t ButtonIndex) {
  Guarded([&] { ButtonPressed(ButtonIndex); });
}

void clsMsgBox::ActionClick(std::int32_t ItemIndex) {
  Guarded([&] {
    if (hasHelp_) ShowItemHelp(ItemIndex);
  });
}

// A display closed without an answer counts as Cancel, unless it has a single button, whose tag is
// then the answer.
void clsMsgBox::DisplayClose() {
  Guarded([&] {
    if (!display_ || buttonCode_ > 0) return;
    const auto buttons = display_->Buttons();
    Raise(buttons->Count() == 1 ? buttons->item(1)->Tag() : kButtonTagCancel);
  });
}

void clsMsgBox::KeyDown(std::int32_t& KeyCode, std::int32_t) {
  const auto keep = display_;
  if (!display_) return;
  if (KeyCode == kcF1) {
    TryStep([&] { ShowItemHelp(1); });
  } else if (KeyCode == kcEnter) {
    // Enter answers as the OK button does: not while that button is disabled.
    if (OkButton && !OkButton->Control()->Enabled()) return;
    ButtonPressed(display_->Buttons()->item(1)->Tag());
  } else if (KeyCode == kcEscape) {
    ButtonPressed(2);
  }
}

void clsMsgBox::ShowItemHelp(std::int32_t index) {
  const auto tip = display_->DisplayToolTip(index, kHelpToolTipKind);
  tip->SetHeight(display_->ContainerHeight());
  tip->SetTop(display_->ContainerTop());
  tip->SetParagraphAlignment(0);
  tip->SetFontName("Arial");
  tip->SetFontSize(8);
  tip->AddText(CStr(display_->Items()->item(index)->Tag()));
}

// Finds OK by its tag instead of its position. Boxes without an input variable are left alone, so
// their OK state is up to the owner.
void clsMsgBox::SetOkEnabled(bool enabled) {
  if (!inputVar_ || !display_) return;
  const auto buttons = display_->Buttons();
  for (std::int32_t i = 1; i <= buttons->Count(); ++i) {
    TryStep([&] {
      if (buttons->item(i)->Tag() == kButtonTagOk) buttons->item(i)->Control()->SetEnabled(enabled);
    });
  }
}

// Items without a parameter editor, such as the message itself, are ignored. The tooltip is
// updated after a good and a bad check alike, so it follows the current state.
void clsMsgBox::ParameterStatusChange(std::int32_t ItemIndex) {
  IDisplayItemPtr item;
  IParameterEditorPtr editor;
  TryStep([&] {
    item = display_->Items()->item(ItemIndex);
    editor = std::dynamic_pointer_cast<IParameterEditor>(item->Control());
  });
  if (!item || !editor) return;
  if (editor->CheckValue() == crOk) {
    editor->SetShownCheckValue(0);
    SetOkEnabled(true);
  } else {
    SetOkEnabled(false);
  }
  ItemUpdate::UpdateStateToolTip(item);
}

}  // namespace qv
