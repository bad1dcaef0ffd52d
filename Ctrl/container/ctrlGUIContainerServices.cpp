// What the GUI container offers its views and its GUI manager: the model one operation at a time,
// the control lock, the refresh and observed sets, the view refresh and the focus.

#include "Ctrl/container/ctrlGUIContainer.h"

#include <QTabBar>
#include <QThread>
#include <QToolButton>

#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "Ctrl/container/GuiContainerWindow.h"
#include "Ctrl/container/clsSyncAccess.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUIManager.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/dtm/IFDTCommWrapper.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/IGuiCtrl.h"
#include "interfaces/gui/IGuiCtrl2.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "platform/fdt/IDtm.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/MessagePump.h"
#include "platform/eventloop/UiAsyncPump.h"

namespace qv {

// Hands the component model out to one synchronous operation at a time and passes locks, refreshes
// and data collection on to the header and the started views. syncProcessLock_ decides whether
// GetComponentModel gives access. A refresh that falls into such a lock can be kept in
// refreshPending_, and SetSyncProcessLock(false) then makes up for it. lockControls_ disables the
// controls and also stops both Collect methods. Several loops run over a copy of the view list, so
// that a view which changes the list during its call does not break the loop.
IDDComponentsPtr ctrlGUIContainer::GetComponentModel(bool Synchoneous) {
  if (!IsModelUsable()) return nullptr;
  if (!syncProcessLock_) {
    auto access = std::make_shared<clsSyncAccess>();
    access->Initialize(shared_from_this(), componentModel_);
    // Makes this container the GUI manager's active control before the caller gets the model.
    // Errors in this are ignored, so they do not cost the caller its access.
    EnterFocus();
    return access;
  }
  // The refusal is traced only for a synchronous request. Both kinds get nullptr, so the caller
  // has to check the result.
  if (Synchoneous) Trace(-1, "Control tried to access the Component model, while it was already locked synchronous!");
  return nullptr;
}

void ctrlGUIContainer::SetSyncProcessLock(bool Value) {
  syncProcessLock_ = Value;
  if (window_) {
    if (Value) {
      window_->setCursor(Qt::WaitCursor);
    } else {
      window_->unsetCursor();
    }
  }
  // The lock flag is already down and the pending flag is cleared first, because RefreshView
  // copies syncProcessLock_ into refreshPending_. Refreshing with the lock still set would only
  // mark the refresh as pending again.
  if (!Value && refreshPending_) {
    refreshPending_ = false;
    RefreshView();
  }
}

void ctrlGUIContainer::SetLockControls(bool Value) {
  const bool old = lockControls_;
  lockControls_ = Value;
  if (window_) window_->tabSelection->setEnabled(!Value);
  if (!Value && tmrAsynchronizer_) tmrAsynchronizer_->StartTimer(200);
  if (window_) {
    // Inside a running message loop or a synchronous operation the window itself is left as it is,
    // and only the tab strip and the controls are disabled. The next line makes an exception for
    // unlocking: a window that is still disabled is enabled in any case.
    if (MessagePump::LoopLevel() <= 0 && !syncProcessLock_) window_->setEnabled(!lockControls_);
    if (!window_->isEnabled() && !lockControls_) window_->setEnabled(true);
  }
  for (const auto& control : AllControls()) {
    // Each control has its own step, so one that fails does not keep the others from being
    // switched.
    if (const auto gui = std::dynamic_pointer_cast<IGuiCtrl>(control->object)) TryStep([&] { gui->SetEnabled(!Value); });
  }
  // Only a real change updates the bars, while the steps above run on every call, even with an
  // unchanged value.
  if (old != Value) UpdateBars();
}

// Works in two passes: the header and the views are hidden and the views' tabs removed first, with
// QueryClose asked of the header and the started views, and only then are the controls removed. A
// header without IGuiCtrl throws before any view is touched.
void ctrlGUIContainer::RemoveAllMenus() {
  if (header_) {
    header_->SetVisible(false);
    if (const auto control = std::dynamic_pointer_cast<IGuiCtrl>(header_->object)) {
      control->QueryClose();
    } else {
      throw ComError(E_NOINTERFACE, "ctrlGUIContainer", "No such interface supported");
    }
  }
  for (const auto& view : std::vector<ControlExtenderPtr>(startedViews_)) {
    RemoveTab(view->name);
    // With useErrorHandler_ set, a view that fails to close is skipped. Without it the error
    // reaches the caller and the removal below does not run.
    TryStepWhen(useErrorHandler_, [&] {
      view->SetVisible(false);
      if (const auto control = std::dynamic_pointer_cast<IGuiCtrl>(view->object)) control->QueryClose();
    });
  }
  for (const auto& view : std::vector<ControlExtenderPtr>(sdkViews_)) {
    TryStepWhen(useErrorHandler_, [&] {
      RemoveTab(view->name);
      view->SetVisible(false);
    });
  }
  if (header_) {
    RemoveControl(header_->name);
    header_.reset();
  }
  // The braces copy both lists, so RemoveControl may change the members while the loop runs.
  for (const auto& list : {startedViews_, sdkViews_}) {
    for (const auto& view : list) RemoveControl(view->name);
  }
  sdkViews_.clear();
  tabTitles_.clear();
  startedViews_.clear();
}

void ctrlGUIContainer::SetExternalHelpFile(const std::string& Value) {
  const auto provider = std::dynamic_pointer_cast<IFdtModelProvider>(dtm_);
  externalHelpFile_ = Value;
  if (!provider) throw ComError(E_NOINTERFACE, "ctrlGUIContainer", "No such interface supported");
  if (!window_) return;
  for (auto* help : {window_->big.help, window_->small.help}) {
    // A help file counts only while private dialogs are allowed. Help of the DTM's own enables the
    // button without either.
    help->setEnabled((!Value.empty() && provider->PrivateDialogsEnabled()) || hasDtmHelp_);
  }
}

// Asking for the style also lays the container out again when the model is usable. The value
// returned is the one from before that layout.
enumBottomBarStyle ctrlGUIContainer::BottomBarStyle() {
  const auto style = bottomBarStyle_;
  if (IsModelUsable()) UserControl_Resize();
  return style;
}

std::int32_t ctrlGUIContainer::ThreadId() {
  return IsModelUsable() ? static_cast<std::int32_t>(::syscall(SYS_gettid)) : 0;
}

std::intptr_t ctrlGUIContainer::hAppInstance() {
  if (!IsModelUsable()) return 0;
  Dl_info info{};
  static const char anchor = 0;
  // The address of a static inside this function lets dladdr find the loaded module that holds
  // this code. Its base address stands for the instance handle, and 0 means that the lookup
  // failed.
  return ::dladdr(&anchor, &info) ? reinterpret_cast<std::intptr_t>(info.dli_fbase) : 0;
}

void ctrlGUIContainer::CollectRefreshData(const DDDataSetPtr& DynData) {
  if (!IsModelUsable() || lockControls_) return;
  for (const auto& view : std::vector<ControlExtenderPtr>(startedViews_)) {
    // Views with IGuiCtrl2 are left out here because CollectObservedData asks them instead, so no
    // view adds to both sets.
    if (std::dynamic_pointer_cast<IGuiCtrl2>(view->object)) continue;
    if (const auto control = std::dynamic_pointer_cast<IGuiCtrl>(view->object)) {
      TryStep([&] { control->CollectRefreshData(DynData); });
    }
  }
}

void ctrlGUIContainer::CollectObservedData(const DDDataSetPtr& ObsData) {
  // An online function adds nothing until it is connected. An offline function has no such
  // condition.
  if (!IsModelUsable() || lockControls_ || (onlineFunction_ && !connected_)) return;
  for (const auto& view : std::vector<ControlExtenderPtr>(startedViews_)) {
    if (const auto control = std::dynamic_pointer_cast<IGuiCtrl2>(view->object)) {
      TryStep([&] { control->CollectObservedData(ObsData); });
    }
  }
}

void ctrlGUIContainer::SetLockUpdate(bool Value) {
  lockUpdate_ = Value;
  for (const auto& view : std::vector<ControlExtenderPtr>(startedViews_)) {
    if (const auto update = std::dynamic_pointer_cast<IDDDTMGUIUpdateControl>(view->object)) update->SetLockUpdate(Value);
  }
}

void ctrlGUIContainer::RefreshView() {
  if (onlineFunction_ && componentModel_) {
    TryStep([&] {
      if (const auto comm = std::dynamic_pointer_cast<IFDTCommWrapper>(componentModel_->HARTComm())) {
        comm->CheckConnection();
      }
    });
  }
  if (header_) {
    const auto control = std::dynamic_pointer_cast<IGuiCtrl>(header_->object);
    if (!control) throw ComError(E_NOINTERFACE, "ctrlGUIContainer", "No such interface supported");
    control->RefreshAllData();
  }
  for (const auto& view : std::vector<ControlExtenderPtr>(startedViews_)) {
    if (const auto update = std::dynamic_pointer_cast<IDDDTMGUIUpdateControl>(view->object)) {
      update->RefreshView();
      // Under a synchronous lock the refresh stays pending and is repeated when the lock is
      // released.
      refreshPending_ = syncProcessLock_;
    } else if (const auto control = std::dynamic_pointer_cast<IGuiCtrl>(view->object)) {
      control->RefreshAllData();
    }
  }
  ++refreshCount_;
  UpdateBars();
}

void ctrlGUIContainer::EnterFocus() {
  if (!componentModel_ || !IsModelUsable()) return;
  TryStep([&] {
    if (const auto manager = std::dynamic_pointer_cast<IDDDTMGUIManager>(componentModel_->DDGUI())) {
      manager->SetActiveControl(shared_from_this());
    }
  });
}

void ctrlGUIContainer::ExitFocus() {
  if (!componentModel_ || !IsModelUsable()) return;
  TryStep([&] {
    if (const auto manager = std::dynamic_pointer_cast<IDDDTMGUIManager>(componentModel_->DDGUI())) {
      // Another container may have become active in the meantime. Clearing without this comparison
      // would take the focus away from it.
      if (SameObject(manager->ActiveControl(), shared_from_this())) manager->SetActiveControl(nullptr);
    }
  });
}

}  // namespace qv
