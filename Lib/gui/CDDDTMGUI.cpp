/*
 * Links one component model to the registered controls: setting a model reads the settings, enters
 * the manager in the thread's list and starts the timer, and notifications, language changes and
 * edit stops then go out to the controls. Each round runs over a copy of the registration list, so
 * a control may register or unregister during its own call. Questions for a value go to the active
 * control first and then to the others. A change of observed data starts a fresh refresh set and
 * signals the timer object, whose events drive the reads.
 */
#include "Lib/gui/CDDDTMGUI.h"

#include <algorithm>
#include <optional>

#include <strings.h>

#include "Lib/common/CStdCodeParams.h"
#include "Lib/gui/CExtTraceConn.h"
#include "Lib/gui/CGUIObj.h"
#include "Lib/gui/CLockObject.h"
#include "Lib/gui/CTraceObj.h"
#include "Lib/gui/GuiManagerList.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IGuiContainer.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/automation/Conversions.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/UiAsyncPump.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"

QV_REGISTER_CLASS(qv::CDDDTMGUI::kProgId, qv::CDDDTMGUI::kClsid, qv::CDDDTMGUI)

namespace qv {

namespace {

constexpr const char* kNoTraceInfo = "No Trace Info Available!";
constexpr const char* kCrLf = "\r\n";

// The DD class's key name of a device data model library: "TxDevDesc.dll" gives
// "TxDevDesc.DDDataModel".
std::string DDClassKeyName(const std::string& serverName) {
  // Cuts at the first dot: "A.B.dll" gives "A.DDDataModel". Without a dot none is added, so
  // "TxDevDesc" gives "TxDevDescDDDataModel".
  const auto dot = serverName.find('.');
  return (dot == std::string::npos ? serverName : serverName.substr(0, dot + 1)) + "DDDataModel";
}

bool HasSubKey(const RegistryKey& key, const std::string& name) {
  const auto names = key.SubKeyNames();
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& sub) { return strcasecmp(sub.c_str(), name.c_str()) == 0; });
}

// An error in reading or converting passes to the caller, whose TryStep then leaves the setting at
// its default.
bool NonZero(const RegistryKey& key, const char* name) { return CDbl(key.Data(name)) != 0.0; }

}  // namespace

CDDDTMGUI::CDDDTMGUI() : CDDDTMGUI(CExtTraceConn::Create()) {}

CDDDTMGUI::CDDDTMGUI(std::shared_ptr<CExtTraceConn> externalTracer)
    : externalTracer_(std::move(externalTracer)), stack_{TraceStackEntry(kNoTraceInfo)},
      refreshSet_(std::make_shared<DDDataSet>()), timer_(std::make_unique<UiAsyncPump>()) {
  // The destructor and DeferringTraceObject use the connection unchecked, so a null argument is
  // replaced here.
  if (!externalTracer_) externalTracer_ = CExtTraceConn::Create(nullptr);
  // The handlers reach the manager only while it lives; the timer goes with it.
  timer_->SetTimerHandler([this] { TimerEvent(); });
  timer_->SetSignalHandler([this](const Variant& value) { SignalEvent(value); });
}

CDDDTMGUI::~CDDDTMGUI() {
  externalTracer_->PrepareTermination();
  // The handlers hold a bare this, so they are taken off before any member is destroyed.
  timer_->ClearListeners();
  timer_->StopTimer();
}

bool CDDDTMGUI::ExternalTracerConnected() { return externalTracer_ && externalTracer_->CheckConnection(); }

void CDDDTMGUI::TraceLine(std::int32_t level, const std::string& text) {
  TryStep([&] { TraceObject()->TraceText(level, text); });
}

void CDDDTMGUI::TraceError(const std::string& message, const ComError& error) {
  // Message "M", source "S", number 5 and description "D" give "M", a line break and "S:5=D".
  TraceLine(-1, message + kCrLf + error.Source() + ":" + std::to_string(error.Number()) + "=" + error.Description());
}

void CDDDTMGUI::Guarded(const char* message, const std::function<void()>& call) {
  if (!useErrorHandler_) {
    call();
    return;
  }
  // Only ComError is caught; another kind of exception ends the round even with the error handler
  // in use.
  try {
    call();
  } catch (const ComError& error) {
    TraceError(message, error);
  }
}

std::string CDDDTMGUI::StackText() const {
  std::string text;
  // A new manager holds just the placeholder entry, so its text is a line break and "No Trace Info
  // Available!".
  for (const auto& entry : stack_) text.append(kCrLf).append(entry.Text());
  return text;
}

std::vector<std::string> CDDDTMGUI::StackInformation() {
  std::vector<std::string> texts;
  texts.reserve(stack_.size());
  for (const auto& entry : stack_) texts.push_back(entry.Text());
  return texts;
}

IDDDebugTracerPtr CDDDTMGUI::TraceObject() { return DeferringTraceObject().tracer; }

IDeferredTraceSource::Trace CDDDTMGUI::DeferringTraceObject() {
  auto tracer = std::make_shared<CTraceObj>(shared_from_this(), externalTracer_);
  tracer->SetTraceInfoLevel(externalTracer_->TraceInfoLevel());
  // Taken before the move below empties tracer. It points to the same object and is valid only
  // while a reference to that object is held.
  IDeferredTraceText* deferred = tracer.get();
  return Trace{std::move(tracer), deferred};
}

void CDDDTMGUI::ReadRegistrySettings() {
  // Defaults come first, so a missing key or value leaves both settings on. The inner steps keep a
  // failure in one setting from stopping the other.
  useErrorHandler_ = true;
  showDDInformation_ = true;
  TryStep([&] {
    const RegistryKey dtmKey = RegistryHive::Default()->OpenKey(kDtmRegistryKey);
    TryStep([&] { showDDInformation_ = NonZero(dtmKey, "ShowDDInformation"); });
    const auto information = componentModel_->KernelInformation();
    if (!information) return;
    const std::string className = DDClassKeyName(information->ServerName());
    std::optional<RegistryKey> classKey;
    if (HasSubKey(dtmKey, className)) {
      classKey = dtmKey.OpenSubKey(className);
    } else {
      // Looks one level further down; the first subkey that holds the class key wins.
      for (const auto& name : dtmKey.SubKeyNames()) {
        const RegistryKey sub = dtmKey.OpenSubKey(name);
        if (HasSubKey(sub, className)) {
          classKey = sub.OpenSubKey(className);
          break;
        }
      }
    }
    if (classKey) TryStep([&] { useErrorHandler_ = NonZero(*classKey, "UseErrorHandler"); });
  });
}

void CDDDTMGUI::SetComponentModel(const IDDComponentsPtr& ComponentModel) {
  // Leaving the list may drop the last reference but the caller's.
  const auto keepAlive = weak_from_this().lock();
  errorHandler_.reset();
  inplaceAcknowledge_ = false;
  auto& list = GuiManagerList::OfThisThread();
  if (!ComponentModel) {
    if (!list.Propagating()) {
      GuiManagerList::Propagation propagation(list);
      DropLockSets();
      list.Remove(this);
    }
  } else {
    // Stored before ReadRegistrySettings, which asks this model for the kernel's server name.
    componentModel_ = ComponentModel;
    if (const auto& settings = StdCodeParams()) {
      hostVariableFilter_ = settings->PrmEnableHostVariableFilter();
      filterDDObjects_ = settings->PrmFilterDDObjectsForGUI();
    }
    ReadRegistrySettings();
    // Needs a manager owned by a shared_ptr; otherwise shared_from_this throws.
    list.Add(shared_from_this());
  }
  const auto registrations = controls_;
  for (const auto& registration : registrations) {
    const auto control = registration->GuiControl();
    if (!control) continue;
    if (!ComponentModel) {
      if (const auto container = std::dynamic_pointer_cast<IGuiContainer>(control)) {
        // The menus go while the control still has its model.
        Guarded("IDDDTMGUI_ComponentModel: Control forces an error", [&] { container->RemoveAllMenus(); });
      }
    }
    Guarded("IDDDTMGUI_ComponentModel: Control forces an error", [&] { control->SetComponentModel(ComponentModel); });
  }
  if (!ComponentModel) {
    timer_->StopTimer();
    // Released after the controls were told, so ComponentModel still gives them the old model
    // during their calls.
    componentModel_.reset();
  } else {
    timer_->StartTimer(kRefreshIntervalMs);
  }
  if (messageControl_) messageControl_->SetComponentModel(ComponentModel);
}

void CDDDTMGUI::SetLanguageID(const std::string& LanguageID) {
  // Kept for controls that come later: RegisterCtrl and MessageControlAtHand pass it on. The calls
  // below are unguarded, so an error from one control ends the round and reaches the caller.
  languageId_ = LanguageID;
  const auto registrations = controls_;
  for (const auto& registration : registrations) {
    if (const auto control = registration->GuiControl()) control->SetLanguageID(LanguageID);
  }
  if (messageControl_) messageControl_->SetLanguageID(LanguageID);
}

void CDDDTMGUI::SetMessageControl(const ObjectPtr& Control) {
  // A maker not yet asked would otherwise replace this control at the first message.
  messageControlMaker_ = nullptr;
  messageControl_ = std::dynamic_pointer_cast<IDDDTMGUI>(Control);
}

void CDDDTMGUI::SetMessageControlMaker(std::function<ObjectPtr()> Maker) {
  messageControl_.reset();
  messageControlMaker_ = std::move(Maker);
}

const IDDDTMGUIPtr& CDDDTMGUI::MessageControlAtHand() {
  if (!messageControlMaker_) return messageControl_;
  const auto maker = std::move(messageControlMaker_);
  // A moved-from std::function may still hold a target, hence the explicit null. Clearing it
  // before the call means the maker is asked once, even if it throws or leads back here.
  messageControlMaker_ = nullptr;
  messageControl_ = std::dynamic_pointer_cast<IDDDTMGUI>(maker());
  // It learns the language as a message control set before would have.
  if (messageControl_ && !languageId_.empty()) messageControl_->SetLanguageID(languageId_);
  return messageControl_;
}

void CDDDTMGUI::RegisterCtrl(const ObjectPtr& Listener) {
  const auto Control = std::dynamic_pointer_cast<IDDDTMGUI>(Listener);
  if (!Control) return;
  // Registering twice leaves one registration, now last in order. The control also stops being the
  // active one.
  UnregisterCtrl(Listener);
  controls_.push_back(std::make_shared<CGUIObj>(Control));
  TryStep([&] { Control->SetLanguageID(languageId_); });
  // LockContainers runs when the first lock is taken and the last released, so a container that
  // joins in between must be locked here.
  if (IsUILocked()) {
    if (const auto container = std::dynamic_pointer_cast<IGuiContainer>(Control)) {
      TryStep([&] { container->SetLockControls(true); });
    }
  }
}

void CDDDTMGUI::UnregisterCtrl(const ObjectPtr& Listener) {
  const auto Control = std::dynamic_pointer_cast<IDDDTMGUI>(Listener);
  if (!Listener) {
    // Moved out first, so that code run by the release of the registrations finds the list already
    // empty.
    auto dropped = std::move(controls_);
    controls_.clear();
    return;
  }
  std::vector<std::shared_ptr<CGUIObj>> dropped;
  std::erase_if(controls_, [&](const std::shared_ptr<CGUIObj>& registration) {
    // Without the first test, a listener lacking IDDDTMGUI would match every registration whose
    // control is null.
    if (!Control || registration->GuiControl() != Control) return false;
    dropped.push_back(registration);
    return true;
  });
  // Done after the erasure, so a callback cannot change the list while erase_if walks it.
  for (const auto& registration : dropped) registration->DisConnect();
  if (Control && activeControl_ == Control) activeControl_.reset();
}

void CDDDTMGUI::NotifyObject(const DDObjectPtr& Obj, void (IDDDTMGUI::*member)(const DDObjectPtr&),
                             const char* message) {
  // With the host variable filter on and updates locked, only objects with library item names get
  // through; a null object is dropped too.
  if (hostVariableFilter_ && lockUpdate_) {
    const auto definition = Obj ? Obj->ObjectDefinition() : nullptr;
    if (!definition || !IsLibraryItemName(definition->Name())) return;
  }
  const auto registrations = controls_;
  for (const auto& registration : registrations) {
    const auto control = registration->GuiControl();
    if (!control) continue;
    // Other objects, and containers when filtering is off, get every notification unguarded: their
    // errors reach the caller. A filtered container is called only if IsNewObject accepts the
    // object.
    if (!registration->IsContainer() || !filterDDObjects_) {
      (control.get()->*member)(Obj);
    } else if (registration->IsNewObject(Obj)) {
      Guarded(message, [&] { (control.get()->*member)(Obj); });
    }
  }
}

void CDDDTMGUI::ShowObject(const DDObjectPtr& Obj) {
  NotifyObject(Obj, &IDDDTMGUI::ShowObject, "IDDDTMGUI_ShowObject: Control forces an error");
}

void CDDDTMGUI::HideObject(const DDObjectPtr& Obj) {
  NotifyObject(Obj, &IDDDTMGUI::HideObject, "IDDDTMGUI_HideObject: Control forces an error");
}

void CDDDTMGUI::StopCurrentEditing() {
  auto& list = GuiManagerList::OfThisThread();
  // Keeps managers from calling each other without end: A marks the list and calls B, and B finds
  // it marked and stops only its own controls.
  if (!list.Propagating()) {
    GuiManagerList::Propagation propagation(list);
    for (const auto& other : list.Others(this)) other->StopCurrentEditing();
  }
  const auto registrations = controls_;
  for (const auto& registration : registrations) {
    if (const auto control = registration->GuiControl()) {
      Guarded("IDDDTMGUI_StopCurrentEditing: Control forces an error", [&] { control->StopCurrentEditing(); });
    }
  }
}

Variant CDDDTMGUI::GetObjectValue(const DDObjectPtr& Obj) {
  Variant value;
  if (activeControl_) value = activeControl_->GetObjectValue(Obj);
  // Empty and Null both count as no answer, so the search goes on in registration order until a
  // control gives a value.
  if (!activeControl_ || value.IsEmpty() || value.IsNull()) {
    const auto registrations = controls_;
    for (const auto& registration : registrations) {
      const auto control = registration->GuiControl();
      if (!control) continue;
      value = control->GetObjectValue(Obj);
      if (!value.IsEmpty() && !value.IsNull()) break;
    }
  }
  // Callers get Null, not Empty, when no control has a value.
  return value.IsEmpty() ? Variant::Null() : value;
}

void CDDDTMGUI::ObservedDataChangeEvent() {
  // SignalEvent collects only into an empty set, so entries left from the old data must not
  // remain.
  refreshSet_ = std::make_shared<DDDataSet>();
  const auto registrations = controls_;
  for (const auto& registration : registrations) TryStep([&] { registration->CollectObservedData(); });
  // A page's first values are read at once, not at the next tick; the cycle keeps its timing after.
  if (!collectAtOnce_) {
    // CollectRefreshSet clears the flag, so several changes before it send one signal. A signal
    // that comes during a read or a lock is ignored, but the flag stays set and the next walk
    // collects.
    collectAtOnce_ = true;
    timer_->Signal(Variant(kCollectSignal));
  }
}

}  // namespace qv
