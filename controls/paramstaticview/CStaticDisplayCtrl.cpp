/*
 * Shows one variable as a read-only row of label, value, state icon and unit, or as an LED or a
 * headline. SetVariableInfo loads the texts and attaches the observers; notifications then come in
 * through OnChange for the value and through small callback objects that call setters such as
 * SetUnit, SetRange and SetState. The setters store what they get in fields, Refresh copies the
 * fields into the widgets if the row exists, and CheckLayout asks the dialog for a new layout if
 * the parts no longer fit. The header flag, the device status flag and the control type steer
 * nearly all branches, so they have to be set before SetVariableInfo. Disconnect ends the
 * observations.
 */
#include "controls/paramstaticview/CStaticDisplayCtrl.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>

#include <algorithm>

#include "controls/common/widgets/DisplayRowWidget.h"
#include "controls/common/widgets/LinkLabelWidget.h"
#include "controls/common/widgets/StateIconWidget.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/displaycontrols/DisplayControlTypes.h"
#include "interfaces/displaycontrols/IStaticCallbacks.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/HResultOf.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv::display {

using layout::PAR_HEADLINE;
using layout::PAR_META;

// One subscription to an attribute of a variable. The hook-up function is kept beside the callback
// because it is needed twice: with this control to connect the callback, and with null to
// disconnect it. The flag attached is true only if the SDK accepted the observer, so a callback
// may exist without it.
struct CStaticDisplayCtrl::Observation {
  explicit Observation(std::int32_t attributeCode) : binding(std::make_unique<CDisplayVariable>(attributeCode)) {}
  std::unique_ptr<CDisplayVariable> binding;
  ObjectPtr callback;
  HookUp hookUp;
  bool attached = false;
};

namespace {

// Ids for the observers that the control attaches with itself as the sink. OnChange tells them by
// these from the value of the variable, which comes with id 0.
constexpr std::int32_t kStatusVarCallback = 1, kCommStatusCallback = 2;

// Strips blanks, tabs and line ends from the chosen sides. With left only, "  12 " becomes "12 ";
// a text of blanks alone becomes empty.
std::string TrimmedText(const std::string& text, bool left, bool right) {
  const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t begin = 0, end = text.size();
  while (left && begin < end && blank(static_cast<unsigned char>(text[begin]))) ++begin;
  while (right && end > begin && blank(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// Wraps a hook for one callback interface into the common HookUp form. A callback that lacks the
// interface yields E_NOINTERFACE and the hook is not called.
template <class Interface, class Hook>
CStaticDisplayCtrl::HookUp HookOf(Hook hook) {
  return [hook](const ObjectPtr& callback, const ObjectPtr& control) {
    auto target = std::dynamic_pointer_cast<Interface>(callback);
    return target ? hook(*target, control) : E_NOINTERFACE;
  };
}

// The same status callback class serves many attributes; the member function passed here decides
// which one an instance reports.
CStaticDisplayCtrl::HookUp StatusHook(HRESULT (IStaticStatusCallback::*operation)(const ObjectPtr&)) {
  return HookOf<IStaticStatusCallback>([operation](IStaticStatusCallback& callback, const ObjectPtr& control) {
    return (callback.*operation)(control);
  });
}

// The values 0 to 3 map to the pictures 11 to 14 and all others to 10, including the -1 that
// ShowLed uses for a value it cannot read.
std::int32_t LedPicture(std::int32_t value) {
  switch (value) {
    case 0:
      return 11;
    case 1:
      return 12;
    case 2:
      return 13;
    case 3:
      return 14;
    default:
      return 10;
  }
}

}  // namespace

// All observations exist from here on, attached or not, so the other methods use them without a
// null check. The status variable and the communication status observe the Value attribute too,
// but of other variables than the one shown.
CStaticDisplayCtrl::CStaticDisplayCtrl()
    : unit_(std::make_unique<Observation>(SDKAttribute::Unit)),
      ranges_(std::make_unique<Observation>(SDKAttribute::Ranges)),
      state_(std::make_unique<Observation>(SDKAttribute::StateWithError)),
      format_(std::make_unique<Observation>(SDKAttribute::Format)),
      labelRef_(std::make_unique<Observation>(SDKAttribute::LabelRef)),
      enum_(std::make_unique<Observation>(SDKAttribute::ValidValues)),
      extEnum_(std::make_unique<Observation>(SDKAttribute::ValidEntries)),
      statusVar_(std::make_unique<Observation>(SDKAttribute::Value)),
      commStatus_(std::make_unique<Observation>(SDKAttribute::Value)),
      validity_(std::make_unique<Observation>(SDKAttribute::Validity)),
      led_(std::make_unique<Observation>(SDKAttribute::LedBits)) {}

// Defined here because the unique_ptr members need the complete Observation type to destroy it.
CStaticDisplayCtrl::~CStaticDisplayCtrl() = default;

// A device status is not drawn as an LED row even if its control type says so; it gets the row
// with label, icon and value.
bool CStaticDisplayCtrl::IsLed() const {
  return (GetControlType() == CONTROL_LED || GetControlType() == CONTROL_LED_HANDLING) && !deviceStatus_;
}

bool CStaticDisplayCtrl::IsHeadline() const { return GetControlType() == CONTROL_HEADLINE; }

// The order of the tests decides: LED and headline come before the device status layout.
StaticRowKind CStaticDisplayCtrl::RowKind() const {
  if (IsLed()) return StaticRowKind::Led;
  if (IsHeadline()) return StaticRowKind::Headline;
  // A header field's error ball stands between label and value, as the device status's LED does.
  return deviceStatus_ || HeaderErrorShown() ? StaticRowKind::DeviceStatus : StaticRowKind::Plain;
}

// True only for an ordinary header field whose last state code was kReadError. It affects the row
// kind, the label width and the visibility of the icon, so a change of it needs a new layout.
bool CStaticDisplayCtrl::HeaderErrorShown() const { return inHeader_ && !deviceStatus_ && headerError_; }

// ---- IStaticDisplayCtrl ----

HRESULT CStaticDisplayCtrl::SetStatePosition(std::int32_t position) {
  statePosition_ = position;
  return S_OK;
}

// Reacts to exactly one style value and ignores all others, including the removal of that style:
// the frame does not come back through this call.
HRESULT CStaticDisplayCtrl::ModifyStyleStatic(std::uint32_t add, std::uint32_t, std::uint32_t) {
  if (add == kPlainValueStyle) {
    plainValue_ = true;
    Refresh();
  }
  return S_OK;
}

// Call this before SetVariableInfo, which reads the header flag for the frame, the header features
// and the validity observer. If header is no display dialog, dialog_ is null and no layout is
// requested from it.
HRESULT CStaticDisplayCtrl::SetInHeader(std::int32_t inHeader, const ObjectPtr& header) {
  dialog_ = std::dynamic_pointer_cast<IBaseDisplayDlg>(header);
  inHeader_ = inHeader != 0;
  if (inHeader_ && !deviceStatus_) iconHidden_ = !headerError_;
  Refresh();
  return S_OK;
}

// Only stored here; AttachObservers reads it, so it has to be set before SetVariableInfo.
HRESULT CStaticDisplayCtrl::SetStatusVarRef(const std::string& statusVarRef) {
  statusVarRef_ = statusVarRef;
  return S_OK;
}

// ---- Binding ----

HRESULT CStaticDisplayCtrl::SetVariableInfo(const std::string& varId, const std::string& labelRef,
                                            const std::string& legend, std::int32_t, const std::string&,
                                            const std::string&, const ObjectPtr& presentation,
                                            const ObjectPtr& sdkManager, const ObjectPtr& sdkDDProcessing,
                                            std::int32_t status) {
  // The steps below read the control type, the header flag and the status variable's name, so a
  // host sets these first. The texts and the type are loaded before the observers are attached,
  // since a value that arrives is formatted with them.
  KeepSetUp(presentation, sdkManager, status);
  if (inHeader_) plainValue_ = true;
  valueHidden_ = IsLed();
  SetText("");
  CDisplayVariable& binding = Binding();
  binding.SetVarID(varId);
  binding.UpdateLanguage(presentation);
  binding.LoadParameterDatatype(varId, GetParType(), presentation);
  binding.LoadParameterInfo(varId, labelRef, legend, GetParType(), presentation);
  if (inHeader_) ApplyHeaderFeatures();
  binding.PrepareHelpLink(presentation);
  binding.LoadParameterType(varId, GetParType(), presentation);
  ShowHelpLink(sdkManager);
  ShowToolTip(binding.GetToolTip());
  const HRESULT formatLoaded = binding.LoadParameterFormat(varId, GetParType(), presentation);
  binding.LoadConditionalLabels(varId, conditionalLabels_, presentation);
  // Fixed once, before the first use of ColonLabel below.
  labelColon_ = !IsLed() && !IsHeadline();
  if (IsHeadline()) {
    labelText_ = binding.GetLabel();
    valueHidden_ = iconHidden_ = true;
  } else {
    // An empty label becomes a blank here, whereas SetLabel leaves it empty.
    labelText_ = ColonLabel(binding.GetLabel(), true);
  }
  // A type of 0 means none was loaded and keeps the type known so far.
  if (binding.GetVarType() != 0) SetVarType(binding.GetVarType());
  // Turns the size in bits into a number of characters for the range check: 48 bits give 8
  // characters of a packed string at 6 bits each, otherwise 6 at 8 bits each.
  if (formatLoaded >= 0 && binding.GetSizeInBit() > 0)
    maxTextLength_ =
        static_cast<std::size_t>(binding.GetSizeInBit() / (GetVarType() == layout::TYPE_DD_VISIBLE_STR_PACKED ? 6 : 8));
  SetDefaultRange(GetVarType());

  HRESULT result = formatLoaded;
  // These two kinds have a fixed text from the layout model, so nothing is observed. For the
  // others AttachObservers replaces the result of the format load with its own.
  if (GetParType() == PAR_META || GetParType() == PAR_HEADLINE) {
    value_ = Variant(binding.GetInfoValue());
    SetText(binding.GetInfoValue());
  } else {
    AttachObservers(varId, sdkManager, result);
  }
  binding.SetSDKDDProcessing(sdkDDProcessing);
  CalculateDimensions();
  Refresh();
  return result;
}

// Attaches the value, unit, ranges and state in any case, and the rest only if the variable or the
// row calls for it. The result is that of the last callback whose outcome is kept; those of the
// unit and the ranges are not reported.
void CStaticDisplayCtrl::AttachObservers(const std::string& varId, const ObjectPtr& sdkManager, HRESULT& result) {
  const std::int32_t status = GetStatus();
  // The control passes itself as the sink, so it has to be owned by a shared_ptr by now.
  Binding().AttachObserver(varId, sdkManager, shared_from_this(), status);
  AttachCallback(*unit_, kStaticUnitCallbackProgId,
                 HookOf<IStaticUnitCallback>([](IStaticUnitCallback& callback, const ObjectPtr& control) {
                   return callback.SetUnitWindow(control);
                 }),
                 varId, sdkManager);
  AttachCallback(*ranges_, kStaticStatusCallbackProgId, StatusHook(&IStaticStatusCallback::SetRangesWindow), varId,
                 sdkManager);
  result = AttachCallback(*state_, kStaticStatusCallbackProgId, StatusHook(&IStaticStatusCallback::SetStatusWindow),
                          varId, sdkManager);
  if (result >= 0 && !state_->attached) {
    // A layer without the state-with-error observation offers the plain state.
    ReleaseObservation(*state_);
    // The release above unhooks the old callback before this assignment destroys its observation;
    // the callback had been given this control.
    state_ = std::make_unique<Observation>(SDKAttribute::State);
    result = AttachCallback(*state_, kStaticStatusCallbackProgId, StatusHook(&IStaticStatusCallback::SetStatusWindow),
                            varId, sdkManager);
  }
  std::string format;
  std::int32_t conditionalFormat = 0;
  Binding().GetFormat(format, conditionalFormat);
  if (conditionalFormat != 0)
    result = AttachCallback(*format_, kStaticStatusCallbackProgId, StatusHook(&IStaticStatusCallback::SetFormatWindow),
                            varId, sdkManager);
  if (Binding().IsConditionalLabel())
    result = AttachCallback(*labelRef_, kStaticStatusCallbackProgId,
                            StatusHook(&IStaticStatusCallback::SetLabelRefWindow), varId, sdkManager);
  // The kinds 1 and 2 exclude each other and match the second argument that SetValidEnumItems and
  // SetExtValidEnumItems pass to the binding.
  if (Binding().GetConditionalAttribute() == 1)
    result = AttachCallback(*enum_, kStaticStatusCallbackProgId, StatusHook(&IStaticStatusCallback::SetEnumWindow),
                            varId, sdkManager);
  else if (Binding().GetConditionalAttribute() == 2)
    result = AttachCallback(*extEnum_, kStaticStatusCallbackProgId,
                            StatusHook(&IStaticStatusCallback::SetExtEnumWindow), varId, sdkManager);
  if (!statusVarRef_.empty()) AttachSelf(*statusVar_, kStatusVarCallback, statusVarRef_, sdkManager);
  if (features_.showCommunicationStatus && inHeader_ && deviceStatus_)
    AttachSelf(*commStatus_, kCommStatusCallback, LibraryItem::LastCommunicationStatus, sdkManager);
  // The hook captures the variable's id by value, because it is called once more when the
  // observation is released, long after this call has returned.
  if (inHeader_)
    result = AttachCallback(
        *validity_, kStaticStatusCallbackProgId,
        HookOf<IStaticStatusCallback>([varId](IStaticStatusCallback& callback, const ObjectPtr& control) {
          return callback.SetValidityWindow(control, varId);
        }),
        varId, sdkManager);
  // Attached only once, and to the status variable if one is named, otherwise to the variable
  // itself.
  if (GetControlType() == CONTROL_LED_HANDLING && !led_->callback)
    result =
        AttachCallback(*led_, kStaticStatusCallbackProgId,
                       HookOf<IStaticStatusCallback>([](IStaticStatusCallback& callback, const ObjectPtr& control) {
                         return callback.SetTransparentObserverWindow(control, 0);
                       }),
                       statusVarRef_.empty() ? varId : statusVarRef_, sdkManager);
}

// Creates the callback object, connects it to this control and subscribes it. An error is returned
// only if the object cannot be created or is no observer sink. A subscription that the SDK turns
// down still gives S_OK and shows in observation.attached, which the fallback for the state relies
// on.
HRESULT CStaticDisplayCtrl::AttachCallback(Observation& observation, const char* progId, HookUp hookUp,
                                           const std::string& varId, const ObjectPtr& sdkManager) {
  ObjectPtr callback;
  if (const HRESULT created = HResultOf([&] { callback = CreateObject(progId); }); created != S_OK) return created;
  auto sink = std::dynamic_pointer_cast<ISDKObserverCallback>(callback);
  if (!sink) return E_NOINTERFACE;
  observation.callback = callback;
  observation.hookUp = std::move(hookUp);
  // Connected before the subscription, so that a first notification already finds its control.
  observation.hookUp(callback, shared_from_this());
  observation.attached = observation.binding->AttachObserver(varId, sdkManager, sink, GetStatus()) == S_OK;
  return S_OK;
}

// Subscribes the control itself, without a callback object. The id has to be set before attaching,
// as OnChange can tell the sources apart only by it.
void CStaticDisplayCtrl::AttachSelf(Observation& observation, std::int32_t callbackId, const std::string& varId,
                                    const ObjectPtr& sdkManager) {
  observation.binding->SetObserverID(GetStatus(), callbackId);
  observation.attached =
      observation.binding->AttachObserver(varId, sdkManager, shared_from_this(), GetStatus()) == S_OK;
}

// Ends the subscription first and then unhooks the callback by passing null as its control. The
// callback is dropped last, so a second call skips the unhooking.
void CStaticDisplayCtrl::ReleaseObservation(Observation& observation) {
  observation.binding->ReleaseObservers();
  observation.attached = false;
  if (observation.callback && observation.hookUp) observation.hookUp(observation.callback, nullptr);
  observation.callback.reset();
}

// Does nothing before the set-up, and then enables only what was attached. The status comes from
// GetStatus and not from the argument.
HRESULT CStaticDisplayCtrl::EnableObservers(std::int32_t) {
  if (!setUp_) return S_OK;
  const std::int32_t status = GetStatus();
  Binding().EnableObserver(status);
  for (Observation* observation : {unit_.get(), ranges_.get(), state_.get(), enum_.get(), extEnum_.get(), format_.get(),
                                   labelRef_.get(), validity_.get()})
    if (observation->attached) observation->binding->EnableObserver(status);
  if (GetControlType() == CONTROL_LED_HANDLING && led_->attached) led_->binding->EnableObserver(status);
  if (!statusVarRef_.empty() && statusVar_->attached) statusVar_->binding->EnableObserver(status);
  if (features_.showCommunicationStatus && commStatus_->attached) commStatus_->binding->EnableObserver(status);
  Repaint();
  return S_OK;
}

// Releases all observations, attached or not, and lets the dialog go, after which CheckLayout
// requests no more layouts.
HRESULT CStaticDisplayCtrl::Disconnect() {
  Binding().ReleaseObservers();
  for (Observation* observation :
       {unit_.get(), ranges_.get(), format_.get(), enum_.get(), extEnum_.get(), labelRef_.get(), statusVar_.get(),
        commStatus_.get(), state_.get(), validity_.get(), led_.get()})
    ReleaseObservation(*observation);
  dialog_.reset();
  return S_OK;
}

// ---- Texts ----

std::string CStaticDisplayCtrl::ColonLabel(const std::string& label, bool emptyAsBlank) const {
  if (label.empty()) return emptyAsBlank ? " " : "";
  // Set up, the label keeps its form: a header LED marked device status later gains no colon.
  return labelColon_.value_or(!IsLed() && !IsHeadline()) ? label + ": " : label;
}

void CStaticDisplayCtrl::ShowToolTip(const std::string& toolTip) {
  std::string text = toolTip;
  if (IsShowVariableName()) Binding().AppendVariableIdToToolTip(text);
  ValueToolTip().SetText(text);
}

// Runs at set-up, when the row may not exist yet, and again from PrepareRow, which then gives the
// link to the label. A headline gets no link target.
void CStaticDisplayCtrl::ShowHelpLink(const ObjectPtr& sdkManager) {
  std::int32_t anchorType = 0;
  Binding().GetHelpInfo(helpApplication_, helpTarget_, anchorType);
  if (IsHeadline()) helpTarget_.clear();
  if (row_) row_->Label()->SetLink(helpApplication_, helpTarget_, sdkManager);
}

HRESULT CStaticDisplayCtrl::SetLabel(const std::string& label) {
  labelText_ = ColonLabel(label, false);
  Refresh();
  CheckLayout();
  return S_OK;
}

// Exactly one blank precedes a text: "  12.5" and "12.5" both become " 12.5". An empty text stays
// without the blank, since CalculateDimensions gives an empty value its default width.
HRESULT CStaticDisplayCtrl::SetText(const std::string& text) {
  const std::string trimmed = TrimmedText(text, true, false);
  valueText_ = trimmed.empty() ? std::string() : " " + trimmed;
  Refresh();
  CheckLayout();
  return S_OK;
}

// Keeps the unit as received next to the part for the current language, so that a language change
// can select again without a new notification.
HRESULT CStaticDisplayCtrl::SetUnit(const std::string& unit) {
  if (unit == unitText_) return S_OK;
  unitText_ = unit;
  unitShown_ = Binding().SelectLanguageText(unit);
  Refresh();
  CheckLayout();
  return S_OK;
}

// Formats the last value again with the new format. If that fails or throws, the text shown stays.
HRESULT CStaticDisplayCtrl::SetFormat(const std::string& format) {
  Binding().SetFormat(format);
  std::string text;
  if (TryValue([&] { return Binding().FormatValueText(text, value_); }).value_or(E_FAIL) >= 0) SetText(text);
  return S_OK;
}

// An empty reference means the last one again, which OnLanguageIDChange uses after reloading the
// labels. A reference without an entry leaves the label alone but is remembered.
HRESULT CStaticDisplayCtrl::SetLabelRef(const std::string& labelRef) {
  const std::string reference = TrimmedText(labelRef, true, true);
  if (!reference.empty()) lastLabelRef_ = reference;
  if (lastLabelRef_.empty()) return S_OK;
  const auto entry = conditionalLabels_.find(lastLabelRef_);
  if (entry == conditionalLabels_.end()) return S_OK;
  labelText_ = ColonLabel(entry->second.label, false);
  ShowToolTip(entry->second.toolTip);
  Refresh();
  CheckLayout();
  return S_OK;
}

// ---- Values and states ----

HRESULT CStaticDisplayCtrl::OnChange(std::int32_t callbackId, const Variant& value) {
  switch (callbackId) {
    case 0:
      // Stored before it is shown, because SetFormat, SetRange and a language change start from it
      // again.
      value_ = value;
      if (IsLed()) ShowLed(value);
      else ShowValue(value);
      break;
    case kStatusVarCallback:
      if (deviceStatus_ && GetControlType() != CONTROL_LED_HANDLING) {
        // An empty string, the number 0 and a value that cannot be read as a number all count as
        // clear and give code 12. Any text that is not empty gives 14, even "0".
        const bool clear =
            value.IsString() ? value.AsString().empty() : TryValue([&] { return value.ToLong(); }).value_or(0) == 0;
        ShowStateCode(clear ? 12 : 14);
      }
      break;
    case kCommStatusCallback:
      if (features_.showCommunicationStatus && inHeader_ && deviceStatus_) {
        const std::int32_t status = TryValue([&] { return value.ToLong(); }).value_or(0);
        const bool hides = status == -3 || status == -4;
        // Acts only on a change. The flag is set before the kRestore call, because ShowStateCode
        // reads it: while it is set the code becomes 8, and afterwards the last state returns.
        if (hides != commHidesValue_) {
          commHidesValue_ = hides;
          Refresh();
          ShowStateCode(kRestore);
        }
      }
      break;
    default:
      break;
  }
  return S_OK;
}

// Skips a repeated value once one was shown. With CONTROL_LED_HANDLING the icon is left to
// SetTransparentObserver, which receives the bits.
void CStaticDisplayCtrl::ShowLed(const Variant& value) {
  const std::int32_t led = TryValue([&] { return value.ToLong(); }).value_or(-1);
  if (valueReceived_ && led == lastLed_) return;
  lastLed_ = led;
  valueReceived_ = true;
  if (GetControlType() != CONTROL_LED_HANDLING) StateIcon().SetIcon(LedPicture(led));
  Refresh();
}

void CStaticDisplayCtrl::ShowValue(const Variant& value) {
  // Without a separate status variable the device status takes its state code from the value
  // itself.
  if (deviceStatus_ && statusVarRef_.empty() && GetControlType() != CONTROL_LED_HANDLING) {
    std::int32_t code = 0;
    if (TryValue([&] { return Binding().GetStateCode(code, value); }).value_or(E_FAIL) >= 0) ShowStateCode(code);
  }
  std::string text;
  const HRESULT formatted = TryValue([&] { return Binding().FormatValueText(text, value); }).value_or(E_FAIL);
  // Compares the formatted texts, not the values: two values that round to the same text cause no
  // update.
  if (valueReceived_ && text == lastFormatted_) return;
  lastFormatted_ = text;
  valueReceived_ = true;
  // A value that cannot be formatted shows an empty text and counts as out of range.
  if (formatted < 0) {
    displayText_.clear();
    if (!outOfRange_) SetOutOfRange(true);
  } else {
    displayText_ = text;
    // A text is judged only if ranges were given. The call is made for false as well, which brings
    // the last state back.
    SetOutOfRange(RangesGiven() && !IsInRange(text, maxTextLength_));
  }
  SetText(displayText_);
}

// The flag comes first, since ShowStateCode reads it to decide whether the range mark covers the
// code.
void CStaticDisplayCtrl::SetOutOfRange(bool outOfRange) {
  outOfRange_ = outOfRange;
  ShowStateCode(outOfRange ? kOutOfRange : kRestore);
}

// Turns a state code into the icon and remembers it in lastState_, so that kRestore can return to
// it. The steps run in rising priority: the remembered code, the range mark, then the hidden
// communication state, so a later one overrides an earlier one. LEDs and headlines choose their
// icon elsewhere or have none.
void CStaticDisplayCtrl::ShowStateCode(std::int32_t code) {
  if (IsLed() || IsHeadline()) return;
  const std::int32_t previous = lastState_;
  // A device status in the header accepts only 0, 12 to 14 and kRestore; other codes leave the
  // icon and the memory untouched.
  if (inHeader_ && deviceStatus_) {
    iconHidden_ = false;
    if (code == 0 || (code >= 12 && code <= 14)) lastState_ = code;
    else if (code == kRestore) code = previous;
    else return;
  } else if (code == kRestore) {
    code = previous;
  } else if (code < 15 || code > 17) {
    // The codes 15 to 17 are shown but not remembered. After 3 and then 16, kRestore shows 3
    // again.
    lastState_ = code;
  }
  // With status 0 the codes 6 and 7 appear as 5, and only the first of a run changes the icon.
  // After 4, a 6 shows 5; a following 7 finds 6 in previous and returns.
  if ((code == 6 || code == 7) && GetStatus() == 0) {
    code = 5;
    if (previous == 6 || previous == 7) return;
  }
  // While the value is out of range only 1, 8 and 9 get through. A known code such as 3 becomes
  // kOutOfRange, an unknown one such as 20 becomes 14.
  if (outOfRange_ && code != 1 && code != 8 && code != 9) {
    const bool known = code == 0 || (code >= 2 && code <= 7) || (code >= 10 && code <= 17) || code == kRestore;
    code = known ? kOutOfRange : 14;
  }
  if (features_.showCommunicationStatus && commHidesValue_) code = 8;
  // A header field shows no state, except the error ball of a value that could not be read.
  const bool errorShown = HeaderErrorShown();
  headerError_ = code == kReadError;
  if (inHeader_ && !deviceStatus_) iconHidden_ = !headerError_;
  StateIcon().SetIcon(code);
  Refresh();
  if (errorShown != HeaderErrorShown()) CheckLayout();
}

HRESULT CStaticDisplayCtrl::SetState(const Variant& state) {
  ShowStateCode(SetStateToolTip(&Binding(), state));
  return S_OK;
}

// Shows the two lowest bits as one icon: 3 gives 13, 1 gives 14, 2 gives 12, and 0 or an
// unreadable value gives 10. Higher bits are ignored.
HRESULT CStaticDisplayCtrl::SetTransparentObserver(std::int32_t, const Variant& observerValue) {
  const std::int32_t bits = TryValue([&] { return observerValue.ToLong(); }).value_or(0);
  const bool first = (bits & 1) != 0, second = (bits & 2) != 0;
  StateIcon().SetIcon(first && second ? 13 : first ? 14 : second ? 12 : 10);
  Refresh();
  return S_OK;
}

HRESULT CStaticDisplayCtrl::SetValidEnumItems(const Variant& validItems) {
  // Shows the value again if the binding returned 0. The copy keeps the argument apart from
  // value_, which OnChange assigns.
  if (Binding().SetValidEnumItems(validItems, 1) == 0) OnChange(0, Variant(value_));
  return S_OK;
}

HRESULT CStaticDisplayCtrl::SetExtValidEnumItems(const Variant& extValidItems) {
  if (Binding().SetValidEnumItems(extValidItems, 2) == 0) OnChange(0, Variant(value_));
  return S_OK;
}

// Judges the text already shown against the new ranges, so no new value is needed. Before the
// first value there is nothing to judge, and the icon changes only if the verdict does.
HRESULT CStaticDisplayCtrl::SetRange(const Variant& ranges) {
  CRangeDisplayCtrl::SetRange(ranges);
  if (!valueReceived_) return S_OK;
  std::string text;
  const HRESULT formatted = TryValue([&] { return Binding().FormatValueText(text, value_); }).value_or(E_FAIL);
  if (formatted >= 0 && IsInRange(displayText_, maxTextLength_)) {
    if (outOfRange_) SetOutOfRange(false);
  } else if (!outOfRange_) {
    SetOutOfRange(true);
  }
  return S_OK;
}

// A header field that is not valid disappears and gives its room back. The layout is requested
// directly, because CheckLayout compares the sizes of the parts and these do not change;
// GetDimension answers zeros from then on.
HRESULT CStaticDisplayCtrl::SetValidity(std::int32_t validity) {
  if (!inHeader_) return S_OK;
  shownInvalid_ = validity == 0;
  if (row_) row_->setVisible(!shownInvalid_);
  if (dialog_) {
    ++layoutRequests_;
    dialog_->LayoutDisplay();
  }
  return S_OK;
}

// ---- Header features and language ----

void CStaticDisplayCtrl::ApplyHeaderFeatures() {
  // The menu name for the header comes from these features and replaces the one set before.
  features_ = ReadHeaderFeatures(Model(), moduleId_, functionId_);
  SetDDMenuID(nullptr, features_.menuName, GetStatus());
}

HRESULT CStaticDisplayCtrl::OnLanguageIDChange(const ObjectPtr& presentation) {
  CDisplayVariable& binding = Binding();
  binding.UpdateLanguage(presentation);
  unitShown_ = binding.SelectLanguageText(unitText_);
  binding.LoadParameterInfo(binding.GetVarID(), binding.GetLabelRef(), binding.GetLegend(), GetParType(), presentation);
  if (inHeader_) SetDDMenuID(nullptr, ReadPseudoHeaderMenuName(Model(), moduleId_, functionId_), GetStatus());
  binding.PrepareHelpLink(presentation);
  std::string format;
  std::int32_t conditional = 0;
  // The format in force is read before LoadParameterType and set again after it, so it survives
  // the reload.
  binding.GetFormat(format, conditional);
  binding.LoadParameterType(binding.GetVarID(), GetParType(), presentation);
  binding.SetFormat(format);
  ShowHelpLink(sdkManager_);
  // With conditional labels the table is loaded in the new language first; the empty reference
  // then applies the last one again.
  if (binding.IsConditionalLabel()) {
    binding.LoadConditionalLabels(binding.GetVarID(), conditionalLabels_, presentation);
    SetLabelRef("");
  } else {
    ShowToolTip(binding.GetToolTip());
    labelText_ = IsHeadline() ? binding.GetLabel() : ColonLabel(binding.GetLabel(), false);
  }
  if (GetParType() == PAR_META) {
    SetText(binding.GetInfoValue());
    SetUnit("");
  }
  // ShowLed and ShowValue skip what they have already shown, so the flag has to be cleared or an
  // unchanged text would not be set again.
  if (valueReceived_) {
    // The value shows again in the new language's words.
    valueReceived_ = false;
    OnChange(0, Variant(value_));
  }
  Refresh();
  CheckLayout();
  return S_OK;
}

// Empty and null arguments mean not given and become an empty name, 0 or false. Refresh uses these
// values for a headline only, where an empty name and a height or weight of 0 keep the label's
// own.
HRESULT CStaticDisplayCtrl::SetFontInfo(const Variant& fontName, const Variant& colorNormal,
                                        const Variant& colorVisited, const Variant& height, const Variant& weight,
                                        const Variant& italic, const Variant& underline) {
  const auto given = [](const Variant& value) { return !value.IsEmpty() && !value.IsNull(); };
  const auto number = [&](const Variant& value) {
    return given(value) ? TryValue([&] { return value.ToLong(); }).value_or(0) : 0;
  };
  fontFace_ = given(fontName) ? fontName.ToString() : std::string();
  fontLinkColor_ = number(colorNormal);
  fontVisitedColor_ = number(colorVisited);
  fontHeight_ = number(height);
  fontWeight_ = number(weight);
  fontItalic_ = given(italic) && TryValue([&] { return italic.ToBool(); }).value_or(false);
  fontUnderline_ = given(underline) && TryValue([&] { return underline.ToBool(); }).value_or(false);
  Refresh();
  return S_OK;
}

// ---- Layout ----

std::int32_t CStaticDisplayCtrl::MeasureText(const std::string& text) const {
  // Without a window there is no font to measure with, so the width is 0.
  if (!row_ || text.empty()) return 0;
  return QFontMetrics(row_->font()).horizontalAdvance(QString::fromStdString(text));
}

// Computes the room the parts need, stores it for the host and returns true if the display is
// active and the widths last given by SetLayout no longer suffice.
bool CStaticDisplayCtrl::CalculateDimensions() {
  std::int32_t label = 0, control = 0, unit = 0, height = 0;
  GetMinDimension(label, control, unit, height);
  // These rows have no separate value or unit, so the whole width is gathered in the label here
  // and shared out between label and value at the end.
  if (IsLed() || IsHeadline()) {
    label += control;
    control = unit = 0;
  }
  if (row_ && GetParType() != PAR_META && GetParType() != PAR_HEADLINE) {
    unit = std::max(unit, row_->Unit()->TextExtent().width());
    label = std::max(label, row_->Label()->TextExtent().width());
  }
  // The error ball is paid for from the label's width; SetLayout takes it off again.
  if (HeaderErrorShown()) label += kHeaderIconWidth;
  const std::int32_t labelHeight = row_ ? row_->Label()->TextExtent().height() : 0;
  height = std::max(height, labelHeight + 3);
  if (IsHeadline()) height = std::max(height, labelHeight + 4);
  else height = std::max({height, kValueHeight + 1, 16 + 2});
  const std::int32_t previousHeaderWidth = headerTextWidth_;
  if (!valueText_.empty()) {
    std::int32_t width = MeasureText(valueText_);
    if (inHeader_) {
      // An empty measurement keeps the last width, so the unit beside the text does not jump.
      if (width > 0) headerTextWidth_ = width;
    } else {
      width += 6;
    }
    control = std::max(control, width);
  } else {
    control = kValueWidth;
    height = std::max(height, kValueHeight);
  }
  if (IsLed() || IsHeadline()) {
    // Halves with rounding up, so the two halves are never narrower than the whole: 101 gives 51
    // and 51.
    label = control = (label + 1) / 2;
    unit = 0;
  }
  // The value may use spare room of the unit: with 50 for the value and 20 for the unit, a need of
  // 60 and 10 still fits. The height has to match exactly, and in a header with the unit on the
  // left any growth of the text asks for a new layout, as the unit's place depends on it.
  const bool fits = layoutLabel_ >= label && height == dimHeight_ && layoutUnit_ >= unit &&
                    layoutValue_ + layoutUnit_ >= control + unit &&
                    !(inHeader_ && features_.unitLayoutLeft && headerTextWidth_ > previousHeaderWidth);
  dimLabel_ = label, dimControl_ = control, dimUnit_ = unit, dimHeight_ = height;
  return displayActive_ && !fits;
}

// CalculateDimensions stands first in the condition, so the stored sizes are renewed even without
// a row or a dialog.
void CStaticDisplayCtrl::CheckLayout() {
  if (CalculateDimensions() && displayActive_ && row_ && dialog_) {
    ++layoutRequests_;
    dialog_->LayoutDisplay();
  }
  Repaint();
}

// A header field hidden by SetValidity takes no room at all.
HRESULT CStaticDisplayCtrl::GetDimension(std::int32_t& labelDx, std::int32_t& controlDx, std::int32_t& unitDx,
                                         std::int32_t& dy) {
  if (inHeader_ && shownInvalid_) {
    labelDx = controlDx = unitDx = dy = 0;
    return S_OK;
  }
  return CHostedDisplayCtrl::GetDimension(labelDx, controlDx, unitDx, dy);
}

// Keeps the granted widths, which CalculateDimensions later compares with the need, and splits
// them into the places of the parts.
HRESULT CStaticDisplayCtrl::SetLayout(std::int32_t dxLabel, std::int32_t dxValue, std::int32_t dxUnit) {
  layoutLabel_ = dxLabel, layoutValue_ = dxValue, layoutUnit_ = dxUnit;
  // The label's width includes the header's error ball.
  const std::int32_t label = HeaderErrorShown() ? std::max(0, dxLabel - kHeaderIconWidth) : dxLabel;
  spans_ = StaticRowLayout(RowKind(), label, dxValue, dxUnit, inHeader_ && features_.unitLayoutLeft, headerTextWidth_);
  PlaceParts();
  return S_OK;
}

// Centres each part vertically: in a row 24 high the icon of 16 starts at 4. Does nothing until
// the row exists.
void CStaticDisplayCtrl::PlaceParts() {
  if (!row_) return;
  const std::int32_t height = std::max(dimHeight_, kValueHeight + 2);
  const auto place = [height](QWidget* part, const RowSpan& span, std::int32_t partHeight) {
    part->setGeometry(span.left, (height - partHeight) / 2, std::max(0, span.Width()), partHeight);
  };
  // A link label is as large as its text.
  const auto placeText = [&](LinkLabelWidget* part, const RowSpan& span) {
    const QSize extent = part->TextExtent();
    part->setGeometry(span.left, (height - extent.height()) / 2, extent.width(), extent.height());
  };
  placeText(row_->Label(), spans_.label);
  place(valueLabel_, spans_.value, kValueHeight);
  place(row_->StateIcon(), spans_.stateIcon, 16);
  placeText(row_->Unit(), spans_.unit);
  // The row ends at the rightmost part, whichever that is, since the order of the parts depends on
  // the row kind.
  const std::int32_t width =
      std::max({spans_.label.right, spans_.value.right, spans_.stateIcon.right, spans_.unit.right});
  row_->resize(width, height);
}

// ---- Window ----

QWidget* CStaticDisplayCtrl::MakeValuePart() {
  valueLabel_ = new QLabel;
  valueLabel_->setObjectName("value");
  // Without this QLabel would guess the format and could read a value that looks like markup as
  // rich text.
  valueLabel_->setTextFormat(Qt::PlainText);
  return valueLabel_;
}

void CStaticDisplayCtrl::PrepareRow() {
  row_->setObjectName("StaticDisplayCtrl");
  row_->setAccessibleName(QString::fromStdString(Binding().GetVarID()));
  // A negative icon means that no state has arrived yet; one that came before the window was made
  // is kept.
  if (StateIcon().Icon() < 0) ShowStateCode(0);
  ShowHelpLink(sdkManager_);
}

QLabel* CStaticDisplayCtrl::ValueWindow() const { return row_ ? valueLabel_ : nullptr; }

// Brings the widgets in line with the fields. It returns at once without a row, so the setters may
// be called before the window exists.
void CStaticDisplayCtrl::Refresh() {
  if (!row_) return;
  ShowLabelText(labelText_);
  if (row_->Unit()->Label().Text() != unitShown_) row_->Unit()->SetText(unitShown_);
  valueLabel_->setText(QString::fromStdString(valueText_));
  valueLabel_->setFrameStyle(plainValue_ ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
  valueLabel_->setVisible(!ValueHidden());
  row_->StateIcon()->setVisible(!iconHidden_);
  row_->ShowState();
  if (IsHeadline()) {
    // Starts from the label's own font, so properties that were not given stay as they are.
    QFont font = row_->Label()->font();
    if (!fontFace_.empty()) font.setFamily(QString::fromStdString(fontFace_));
    if (fontHeight_ > 0) font.setPointSize(fontHeight_);
    if (fontWeight_ > 0) font.setWeight(QFont::Weight(std::clamp(fontWeight_, 1, 1000)));
    font.setItalic(fontItalic_);
    font.setUnderline(fontUnderline_);
    row_->Label()->setFont(font);
    row_->Label()->Label().SetLinkColor(static_cast<std::uint32_t>(fontLinkColor_));
    row_->Label()->Label().SetVisitedColor(static_cast<std::uint32_t>(fontVisitedColor_));
  } else if (inHeader_ && features_.labelWeightPercent) {
    // Starts from the application's font and not the label's, because Refresh runs often and the
    // percentage would add up: 150 percent of 400 is 600 each time, not 900 on the second run.
    QFont font = QGuiApplication::font();
    const std::int32_t base = static_cast<std::int32_t>(font.weight());
    font.setWeight(QFont::Weight(std::clamp(base * *features_.labelWeightPercent / 100, 1, 1000)));
    row_->Label()->setFont(font);
  }
  // A number above 0xFFFFFF is no colour and leaves the background alone. The fill has to be
  // switched on as well, since a child widget does not paint its palette's background by itself.
  if (inHeader_ && features_.backgroundColor <= 0xFFFFFF) {
    QPalette palette = row_->palette();
    palette.setColor(QPalette::Window, FromColorRef(features_.backgroundColor));
    row_->setPalette(palette);
    row_->setAutoFillBackground(true);
  }
  Repaint();
}

// ---- The rest of IBaseDisplayCtrl ----

HRESULT CStaticDisplayCtrl::GetSize(std::int32_t& dx, std::int32_t& dy) {
  dx = kWidth, dy = kHeight;
  return S_OK;
}

// The size follows from SetLayout, so a size set from outside is accepted and ignored.
HRESULT CStaticDisplayCtrl::SetSize(std::int32_t, std::int32_t) { return S_OK; }

HRESULT CStaticDisplayCtrl::SetDDMenuID(const ObjectPtr&, const std::string& menuId, std::int32_t status) {
  Binding().SetDDMenuID(nullptr, menuId, status);
  return S_OK;
}

// Changes the outcome of IsLed and RowKind without redrawing, so it belongs before
// SetVariableInfo.
HRESULT CStaticDisplayCtrl::SetIsDeviceStatus(std::int32_t isDeviceStatus) {
  deviceStatus_ = isDeviceStatus != 0;
  return S_OK;
}

HRESULT CStaticDisplayCtrl::GetIsDeviceStatus(std::int32_t& isDeviceStatus) {
  isDeviceStatus = deviceStatus_ ? 1 : 0;
  return S_OK;
}

HRESULT CStaticDisplayCtrl::SetHandlingType(const Variant& handlingType) {
  CBaseDisplayCtrl::SetHandlingType(handlingType);
  return S_OK;
}

// Read together with the module id when the header features are loaded, so a header field needs it
// before SetVariableInfo.
HRESULT CStaticDisplayCtrl::SetFunctionID(std::int32_t functionId) {
  functionId_ = functionId;
  return S_OK;
}

}  // namespace qv::display
