// The GUI manager's refresh cycle, user-interface lock, update control and print.

#include <algorithm>

#include "Lib/common/API32Helpers.h"
#include "Lib/gui/CDDDTMGUI.h"
#include "Lib/gui/CGUIObj.h"
#include "Lib/gui/CLockObject.h"
#include "Lib/gui/GuiManagerList.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDKernel3.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/gui/IGuiContainer.h"
#include "interfaces/gui/IGuiCtrl.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/UiAsyncPump.h"
#include "platform/fieldtypes/DDClock.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {
constexpr const char* kTimerMessage = " m_tmrAsynchronizer_TimerEvent: Control forces an error";
}

bool CDDDTMGUI::RefreshTimerRunning() const { return timer_->TimerRunning(); }

void CDDDTMGUI::LockContainers(bool lock, const char* message) {
  const auto registrations = controls_;
  for (const auto& registration : registrations) {
    if (const auto container = std::dynamic_pointer_cast<IGuiContainer>(registration->GuiControl())) {
      Guarded(message, [&] { container->SetLockControls(lock); });
    }
  }
}

void CDDDTMGUI::DropLockSets() {
  auto sets = std::move(lockSets_);
  lockSets_.clear();
  sets.clear();
}

std::int32_t CDDDTMGUI::SetUILock() {
  if (uiLocks_.empty()) timer_->StopTimer();
  std::int32_t number = 1;
  while (std::find(uiLocks_.begin(), uiLocks_.end(), number) != uiLocks_.end()) ++number;
  uiLocks_.push_back(number);
  if (uiLocks_.size() == 1) LockContainers(true, "IDDDTMGUI_SetUILock: Control forces an error");

  auto& list = GuiManagerList::OfThisThread();
  if (!list.Propagating()) {
    GuiManagerList::Propagation propagation(list);
    std::vector<std::unique_ptr<CLockObject>> set;
    for (const auto& other : list.Others(this)) {
      auto lock = std::make_unique<CLockObject>();
      lock->SetLock(other);
      set.push_back(std::move(lock));
    }
    std::erase_if(lockSets_, [number](const auto& entry) { return entry.first == number; });
    lockSets_.emplace_back(number, std::move(set));
  }
  return number;
}

void CDDDTMGUI::ReleaseUILock(std::int32_t IdLock) {
  const auto held = std::find(uiLocks_.begin(), uiLocks_.end(), IdLock);
  if (held != uiLocks_.end()) {
    {
      GuiManagerList::Propagation propagation(GuiManagerList::OfThisThread());
      std::vector<std::unique_ptr<CLockObject>> dropped;
      for (auto& entry : lockSets_) {
        if (entry.first == IdLock) dropped = std::move(entry.second);
      }
      std::erase_if(lockSets_, [IdLock](const auto& entry) { return entry.first == IdLock; });
      dropped.clear();
    }
    uiLocks_.erase(std::find(uiLocks_.begin(), uiLocks_.end(), IdLock));
    if (uiLocks_.empty()) LockContainers(false, "IDDDTMGUI_ReleaseUILock: Control forces an error");
  }
  if (!uiLocks_.empty()) return;
  timer_->StartTimer(kRefreshIntervalMs);
  // What the lock held back (a change of observed data, a set not worked off) goes on at once.
  if (collectAtOnce_ || refreshSet_->Count() > 0) timer_->Signal(Variant(kWalkSignal));
}

void CDDDTMGUI::SetLockUpdate(bool Value) {
  lockUpdate_ = Value;
  const auto registrations = controls_;
  for (const auto& registration : registrations) {
    if (const auto control = std::dynamic_pointer_cast<IDDDTMGUIUpdateControl>(registration->GuiControl())) {
      control->SetLockUpdate(Value);
    }
  }
}

void CDDDTMGUI::RefreshView() {
  const auto registrations = controls_;
  for (const auto& registration : registrations) {
    const auto control = registration->GuiControl();
    if (const auto update = std::dynamic_pointer_cast<IDDDTMGUIUpdateControl>(control)) {
      update->RefreshView();
    } else if (const auto view = std::dynamic_pointer_cast<IGuiCtrl>(control)) {
      view->RefreshAllData();
    }
  }
}

bool CDDDTMGUI::DoPrint(const std::string& FunctionId, const std::string& PrintType, Variant& PrintResult) {
  const auto registrations = controls_;
  for (const auto& registration : registrations) {
    const auto printer = std::dynamic_pointer_cast<IDDPrint>(registration->GuiControl());
    if (printer && printer->DoPrint(FunctionId, PrintType, PrintResult)) return true;
  }
  return false;
}

void CDDDTMGUI::LifeSignal(LifeSignalKind::Kind LifeSignalCode, Variant& SignalObject) {
  const auto registrations = controls_;
  for (const auto& registration : registrations) {
    Guarded("IDDDTMGUI_LifeSignal: Control forces an error",
            [&] { registration->LifeSignal(LifeSignalCode, SignalObject); });
  }
  if (LifeSignalCode != LifeSignalKind::TransactionEnded || !pendingRead_) return;
  const auto ended = SignalObject.IsObject() ? std::dynamic_pointer_cast<DDCommandRef>(SignalObject.AsObject()) : nullptr;
  if (ended != pendingRead_) return;
  // A value has one read per collection: one its read left without a value (a reply cut short of
  // it) waits for the next collection instead of being read again at once, without end.
  if (pendingReadDef_) refreshSet_->Remove(pendingReadDef_);
  pendingRead_.reset();
  pendingReadDef_.reset();
  timer_->Signal(Variant(kWalkSignal));
}

void CDDDTMGUI::TimerEvent() {
  // an error a registered object raised ends this tick; the next one starts afresh
  TryStep([&] {
    const auto registrations = controls_;
    if (pendingRead_) {
      for (const auto& registration : registrations) registration->AsyncReadVariableProgress(pendingReadDef_);
      return;
    }
    if (refreshSet_->Count() == 0 && (collectAtOnce_ || TickIntervalElapsed(lastCollectTick_, kCollectIntervalMs)))
      CollectRefreshSet();
    if (refreshSet_->Count() > 0) timer_->Signal(Variant(kWalkSignal));
  });
}

void CDDDTMGUI::CollectRefreshSet() {
  lastCollectTick_ = static_cast<std::int32_t>(EventLoop::Current().TickCount());
  collectAtOnce_ = false;
  const auto registrations = controls_;
  for (const auto& registration : registrations) {
    TraceLine(2, "m_tmrAsynchronizer_TimerEvent: Start CollectRefreshData");
    Guarded(kTimerMessage, [&] { registration->CollectRefreshData(*refreshSet_); });
    TraceLine(2, "m_tmrAsynchronizer_TimerEvent: Finished CollectRefreshData Count(" +
                     std::to_string(refreshSet_->Count()) + ")");
  }
}

// Walks the refresh set: what is no variable, or no candidate (invalid, available, local or not
// in the database), leaves it; of the candidates the one with the earliest value date is chosen.
// The dates are compared at their own precision, on the clock that gives them, so a value dated
// earlier within this second is due at once; a later date (the clock was set back since) is due.
bool CDDDTMGUI::ChooseVariable(DDDefinitionPtr& choice) {
  const double now = DDCurrentDate();
  double best = now;
  const auto database = componentModel_->DDWorkerDB();
  std::int32_t index = 1;
  while (index <= refreshSet_->Count()) {
    const auto definition = refreshSet_->Item(index);
    DDVariablePtr variable;
    if (definition && definition->Kind() == 0 && database) {
      const auto entry = database->ReadObject(definition);
      variable = entry ? entry->MakeVariable() : nullptr;
    }
    if (!variable || !variable->Validity() || variable->Available() || variable->IsLocal()) {
      refreshSet_->Remove(index);
      continue;
    }
    const double stamp = variable->TimeStamp() > now ? 0.0 : variable->TimeStamp();
    if (stamp < best) {
      best = stamp;
      choice = definition;
    }
    ++index;
  }
  return choice != nullptr;
}

void CDDDTMGUI::SignalEvent(const Variant& value) {
  if (!componentModel_ || pendingRead_ || IsUILocked()) return;
  const auto signal = TryValue([&] { return CDbl(value); }).value_or(0.0);
  if (signal != kWalkSignal && signal != kCollectSignal) return;
  // the set and the pending read stay as they are for the next tick
  TryStep([&] {
    // A collection asked for while a read ran or a lock was held follows at the next walk.
    if (collectAtOnce_ && refreshSet_->Count() == 0) CollectRefreshSet();
    DDDefinitionPtr choice;
    // Candidates all dated now or later wait for the next tick, which signals again.
    if (ChooseVariable(choice)) StartRead(choice);
  });
}

void CDDDTMGUI::StartRead(const DDDefinitionPtr& definition) {
  pendingReadDef_ = definition;
  DDCommandRefPtr started;
  try {
    if (const auto kernel = std::dynamic_pointer_cast<IDDKernel3>(componentModel_->DDKernel())) {
      started = kernel->AsyncReadVariableEx(definition);
    }
    if (!started) {
      pendingReadDef_.reset();
      refreshSet_->Remove(definition);
      if (const auto facade = componentModel_->DDKernelExtension()) facade->ReadVariable(definition);
    }
  } catch (const ComError& error) {
    pendingReadDef_.reset();
    refreshSet_->Remove(definition);
    ReportFailedRead(definition, error);
    started.reset();
  }
  if (started) {
    pendingRead_ = started;
  } else {
    timer_->Signal(Variant(kWalkSignal));
  }
}

void CDDDTMGUI::ReportFailedRead(const DDDefinitionPtr& definition, const ComError& error) {
  if (!failedReads_.insert(definition->LookupKey()).second) return;
  TraceError("m_tmrAsynchronizer_SignalEvent: refresh of " + definition->Name() + " failed", error);
}

}  // namespace qv
