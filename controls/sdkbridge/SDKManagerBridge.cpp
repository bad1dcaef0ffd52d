/*
 * Carries parameter observation, writes, menus and user interface modules between SDK clients and
 * the DTM's online and offline models. Registrations live in one map keyed by cookie; each change
 * to it runs UpdateListeners, which joins or leaves the GUI managers to match. Shown objects come
 * back through ObjectShown, are reduced to an attribute value and are posted to the sinks. Writes
 * run inside the call, and only their final status is posted. Attach must come first, since Model
 * finds both models through the business object.
 */
#include "controls/sdkbridge/SDKManagerBridge.h"

#include <utility>

#include "controls/sdkbridge/BridgeAttributes.h"
#include "controls/sdkbridge/BridgeDDMenu.h"
#include "controls/sdkbridge/BridgeObservation.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IVariableWriteOutcome.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IGuiManager.h"
#include "interfaces/gui/IGuiManagerControl.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::sdkbridge {

SDKManagerBridge::~SDKManagerBridge() = default;

// Kept as a weak reference, so the bridge does not prolong the business object's life; once that
// object is gone, Model returns null.
void SDKManagerBridge::Attach(const ObjectPtr& BusinessObject) { businessObject_ = BusinessObject; }

// Null when nothing is attached, the object has gone or it provides no models. Callers must check
// for this.
IDDComponentsPtr SDKManagerBridge::Model(bool online) const {
  const auto provider = std::dynamic_pointer_cast<IFdtModelProvider>(businessObject_.lock());
  if (!provider) return nullptr;
  return online ? provider->OnlineComponentsObject() : provider->OfflineComponentsObject();
}

void SDKManagerBridge::Release() {
  // The map is emptied before the first ReleaseModule, so a module that calls StopUI from there
  // finds no entry and is not released twice.
  for (const auto& [invokeId, module] : std::exchange(startedModules_, {})) module->ReleaseModule();
  // Out of the GUI managers before the business object releases its models.
  registrations_.clear();
  // With no registrations left neither model is wanted, so both listeners unregister here.
  UpdateListeners();
  businessObject_.reset();
  dtm_.reset();
  channel_.reset();
}

HRESULT SDKManagerBridge::LookupItem(bool flag, const std::string& variableId, ObjectPtr& item) {
  const auto model = Model(flag);
  if (!model || variableId.empty()) return E_FAIL;
  // A read that throws and a read that finds nothing both end as null, so the caller gets E_FAIL
  // for either.
  const auto entry = TryValue([&] {
                       return model->DDWorkerDB()->ReadObject(DDDefinition::Create(variableId, DDItemKind::Variable));
                     }).value_or(nullptr);
  if (!entry) return E_FAIL;
  // The item refers to the bridge weakly: a client that keeps items does not keep the bridge
  // alive.
  item = std::make_shared<BridgeItem>(weak_from_this(), variableId, flag);
  return S_OK;
}

// A variable's item or a DD menu object: each is its own observable.
HRESULT SDKManagerBridge::GetObservable(const ObjectPtr& item, std::shared_ptr<ISDKObservable>& observable) {
  observable = std::dynamic_pointer_cast<ISDKObservable>(item);
  return observable ? S_OK : E_FAIL;
}

HRESULT SDKManagerBridge::GetDDMenu(const ObjectPtr& layoutModel, const std::string& moduleId,
                                    const std::string& menuId, const std::string& displayId, bool online,
                                    std::shared_ptr<ISDKDDMenu>& menu) {
  auto found = BridgeDDMenu::FromLayout(layoutModel, moduleId, menuId, displayId, online);
  // The caller's menu pointer is left unchanged on failure.
  if (!found) return E_INVALIDARG;
  menu = std::move(found);
  return S_OK;
}

void SDKManagerBridge::StartUI(const std::string& progId, std::int32_t sdkFunctionId, const std::string& invokeId,
                               const std::shared_ptr<ISDKUIContainer>& container) {
  if (!container) return;
  const auto module = container->StartSDKUI(progId);
  if (!module) return;
  // A module without its own set-up answers E_NOTIMPL and runs as placed.
  module->Initialize("", sdkFunctionId, "", shared_from_this());
  // The new module is placed and initialised before an older one under the same identifier is
  // released. Starting "a" twice thus leaves one entry, the second module.
  if (const auto previous = std::exchange(startedModules_[invokeId], module)) previous->ReleaseModule();
}

void SDKManagerBridge::StopUI(std::int32_t, const std::string& invokeId) {
  const auto found = startedModules_.find(invokeId);
  if (found == startedModules_.end()) return;
  // Taken out of the map before ReleaseModule, so a nested StopUI with the same identifier does
  // nothing.
  const auto module = std::move(found->second);
  startedModules_.erase(found);
  module->ReleaseModule();
}

std::int32_t SDKManagerBridge::AddRegistration(Registration registration) {
  // One counter serves all items, so a cookie alone identifies a registration in this bridge. The
  // first is 1, and removed cookies are not handed out again.
  const std::int32_t cookie = nextCookie_++;
  registrations_.emplace(cookie, std::move(registration));
  return cookie;
}

HRESULT SDKManagerBridge::SetEnabled(std::int32_t cookie, bool enabled) {
  const auto found = registrations_.find(cookie);
  if (found == registrations_.end()) return E_FAIL;
  const bool wasEnabled = found->second.enabled;
  // Must be set before UpdateListeners, which counts only enabled registrations when it decides
  // whether to join the GUI manager.
  found->second.enabled = enabled;
  UpdateListeners();
  // Only the change from disabled to enabled posts a value; enabling twice in a row posts once. If
  // the model or the object can't be had, nothing is posted and the call still returns S_OK.
  if (enabled && !wasEnabled) {
    // The current value first, as an observer expects.
    const auto& registration = found->second;
    if (const auto model = Model(registration.item->online)) {
      const auto object = TryValue([&] {
                            return model->DDWorkerDB()->ReadObject(
                                DDDefinition::Create(registration.item->variable, DDItemKind::Variable));
                          }).value_or(nullptr);
      if (object) Post(registration, object);
    }
  }
  return S_OK;
}

HRESULT SDKManagerBridge::RemoveRegistration(std::int32_t cookie) {
  // An unknown cookie erases nothing and still gives S_OK, so releasing twice is allowed.
  registrations_.erase(cookie);
  UpdateListeners();
  return S_OK;
}

// Stands among a model's GUI-manager containers exactly while one of its registrations is enabled.
void SDKManagerBridge::UpdateListeners() {
  for (const bool online : {false, true}) {
    bool wanted = false;
    for (const auto& [cookie, registration] : registrations_)
      if (registration.enabled && registration.item->online == online) wanted = true;
    // Index 0 is the offline model and 1 the online one.
    auto& listener = listeners_[online ? 1 : 0];
    if (wanted && !listener) {
      const auto model = Model(online);
      const auto gui = model ? model->DDGUI() : nullptr;
      const auto control = std::dynamic_pointer_cast<IGuiManagerControl>(gui);
      // Without a GUI manager to join, the slot stays empty, and the next call of this method
      // tries again.
      if (!control) continue;
      listener = std::make_shared<ModelListener>(weak_from_this(), online);
      // Remembered so that unregistering reaches the same manager later, even if Model no longer
      // returns it.
      listener->manager = gui;
      control->RegisterCtrl(listener);
    } else if (!wanted && listener) {
      // The slot is emptied first, so it no longer holds the listener even if UnregisterCtrl
      // throws; held keeps the listener alive through that call.
      const auto held = std::move(listener);
      listener.reset();
      if (const auto control = std::dynamic_pointer_cast<IGuiManagerControl>(held->manager))
        TryStep([&] { control->UnregisterCtrl(held); });
    }
    // Runs on each update while a listener stands, not just when it joins, because a second
    // variable changes the observed set without changing the listener.
    if (listener) {
      if (const auto manager = std::dynamic_pointer_cast<IGuiManager>(listener->manager))
        TryStep([&] { manager->ObservedDataChangeEvent(); });
    }
  }
}

void SDKManagerBridge::CollectDefinitions(bool online, const DDDataSetPtr& set) const {
  // Adds one definition per enabled registration, so two attributes observed on one variable add
  // its definition twice. The set must not be null.
  for (const auto& [cookie, registration] : registrations_)
    if (registration.enabled && registration.item->online == online)
      set->Add(DDDefinition::Create(registration.item->variable, DDItemKind::Variable));
}

void SDKManagerBridge::ObjectShown(bool online, const DDObjectPtr& object) {
  const auto definition = object ? object->ObjectDefinition() : nullptr;
  if (!definition) return;
  // One shown object can serve several registrations, for example value and state of the same
  // variable. Sinks are called later by the event loop, so a sink that releases its registration
  // does not alter the map during this loop.
  for (const auto& [cookie, registration] : registrations_)
    if (registration.enabled && registration.item->online == online &&
        registration.item->variable == definition->Name())
      Post(registration, object);
}

// A method's validity as the kernel evaluates it from its DD; valid when that fails.
Variant SDKManagerBridge::Attribute(const Registration& registration, const DDObjectPtr& object) const {
  // Only validity of a method takes the kernel's path below; a null object goes to AttributeOf
  // like any other.
  if (registration.attributeCode != SDKAttribute::Validity || !object || !object->Method())
    return AttributeOf(object, registration.attributeCode);
  const auto model = Model(registration.item->online);
  const bool valid = !model || TryValue([&] {
                                 return model->DDKernel()->GetMethodValidity(
                                     DDDefinition::Create(registration.item->variable, DDItemKind::Method));
                               }).value_or(true);
  return Variant(std::int32_t{valid ? 1 : 0});
}

void SDKManagerBridge::Post(const Registration& registration, const DDObjectPtr& object) {
  // The value is worked out now, and the lambda holds copies instead of the registration, which
  // may be removed before the loop runs it.
  const Variant value = Attribute(registration, object);
  auto sink = registration.sink;
  const std::int32_t callbackId = registration.callbackId;
  EventLoop::Current().Post([sink, callbackId, value] { TryStep([&] { sink->OnChange(callbackId, value); }); });
}

HRESULT SDKManagerBridge::BeginEdit(const std::shared_ptr<ISDKDDMenu>&, const ObjectPtr& item, std::int32_t) {
  // Only checks that the item is one of the bridge's own. No edit state is kept, so Write does not
  // depend on a preceding BeginEdit.
  return std::dynamic_pointer_cast<BridgeItem>(item) ? S_OK : E_INVALIDARG;
}

HRESULT SDKManagerBridge::EndEdit(const std::shared_ptr<ISDKDDMenu>&, const ObjectPtr& item, std::int32_t) {
  return std::dynamic_pointer_cast<BridgeItem>(item) ? S_OK : E_INVALIDARG;
}

// S_OK means that the write was attempted, not that it succeeded; the outcome reaches the caller
// only through the status object, which may be null. A foreign item or a missing model returns
// E_INVALIDARG before the status is touched.
HRESULT SDKManagerBridge::Write(const std::shared_ptr<ISDKDDMenu>&, const ObjectPtr& item, const Variant& value,
                                const std::shared_ptr<ISDKAsyncStatus>& status) {
  const auto target = std::dynamic_pointer_cast<BridgeItem>(item);
  const auto model = target ? Model(target->online) : nullptr;
  if (!model) return E_INVALIDARG;
  if (status) {
    status->SetData(value);
    status->SetState(SDKWriteStatus::Started);
  }
  std::int32_t outcome = SDKWriteStatus::Done;
  std::string text;
  try {
    const auto kernel = model->DDKernel();
    if (value.IsEmpty()) {
      // An empty value runs the method of the item.
      DDObjectPtr context;
      bool aborted = false;
      kernel->ExecuteMethod(DDDefinition::Create(target->variable, DDItemKind::Method), context, aborted);
      // A method can return normally and still have been aborted, so the flag is checked as well
      // as the exception.
      if (aborted) outcome = SDKWriteStatus::Failed, text = "aborted";
    } else {
      // The kernel reports this write's own outcome; another transaction refused while the write
      // waited for the device is no part of it.
      const auto writer = std::dynamic_pointer_cast<IVariableWriteOutcome>(kernel);
      // A kernel without IVariableWriteOutcome is not asked to write at all; the result is then
      // NotWritten with the fixed text.
      const auto written =
          writer ? writer->WriteVariableWithOutcome(DDDefinition::Create(target->variable, DDItemKind::Variable), value)
                 : VariableWriteOutcome{VariableWriteOutcome::Result::NotWritten,
                                        "The kernel reports no outcome of a write."};
      if (written.Failed()) outcome = SDKWriteStatus::Failed, text = written.text;
    }
  } catch (const ComError& error) {
    // A ComError ends as a Failed status with its description, not as an exception to the caller.
    outcome = SDKWriteStatus::Failed;
    text = error.Description();
  }
  if (status) {
    // Posted, so the final state arrives after Started. Text and success flag are set before the
    // state, so they are in place for whoever reacts to the state change.
    EventLoop::Current().Post([status, outcome, text] {
      status->SetStatusText(text);
      status->SetSuccess(!SDKWriteStatus::IsFailure(outcome));
      status->SetState(outcome);
    });
  }
  return S_OK;
}

}  // namespace qv::sdkbridge
