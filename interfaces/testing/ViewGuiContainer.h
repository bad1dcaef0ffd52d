#pragma once
// A GUI container for tests of the views it starts: it hands out its component model one holder
// at a time (as the synchronous access does), can refuse it, records the active control and
// collects the refresh and observed sets of its views and passes the GUI manager's ShowObject,
// HideObject, GetObjectValue and StopCurrentEditing on to its views.

#include <memory>
#include <vector>

#include "interfaces/gui/IGuiCont2.h"
#include "interfaces/gui/IGuiContainer.h"
#include "interfaces/gui/IGuiCtrl.h"
#include "interfaces/gui/IGuiCtrl2.h"
#include "interfaces/gui/IViewContainer.h"
#include "interfaces/gui/NullDDDTMGUI.h"

namespace qv::testing {

class ViewGuiContainer : public NullDDDTMGUI, public IGuiContainer, public IGuiCont2, public IViewContainer,
                         public std::enable_shared_from_this<ViewGuiContainer> {
public:
  IDDComponentsPtr model;
  std::vector<std::shared_ptr<IDDDTMGUI>> views;
  bool refuse = false;
  bool syncLock = false;
  bool lockControls = false;
  int refused = 0;
  ObjectPtr activeCtrl;
  bool temporaryFocusChange = false;

  // The model while no other holder has it; released when the last copy of the answer goes.
  IDDComponentsPtr GetComponentModel(bool) override {
    if (refuse || syncLock || !model) {
      ++refused;
      return nullptr;
    }
    syncLock = true;
    std::weak_ptr<ViewGuiContainer> self = weak_from_this();
    auto held = model;
    return IDDComponentsPtr(held.get(), [self, held](IDDComponents*) {
      if (auto container = self.lock()) container->syncLock = false;
    });
  }
  bool SyncProcessLock() override { return syncLock; }
  void SetSyncProcessLock(bool Value) override { syncLock = Value; }
  bool LockControls() override { return lockControls; }
  void SetLockControls(bool Value) override { lockControls = Value; }
  void RemoveAllMenus() override {}
  void SetExternalHelpFile(const std::string&) override {}
  enumBottomBarStyle BottomBarStyle() override { return bbsNone; }
  void SetBottomBarStyle(enumBottomBarStyle) override {}

  ObjectPtr ActiveCtrl() override { return activeCtrl; }
  void SetActiveCtrl(const ObjectPtr& Control) override { activeCtrl = Control; }
  bool TemporaryFocusChange() override { return temporaryFocusChange; }
  void SetTemporaryFocusChange(bool Value) override { temporaryFocusChange = Value; }

  // As the GUI container: the refresh set of views without an observed set, the observed set of
  // views that offer one (the GUI manager reads both in its refresh cycle).
  std::int32_t ThreadId() override { return 1; }
  std::intptr_t hAppInstance() override { return 1; }
  void CollectRefreshData(const DDDataSetPtr& DynData) override {
    for (const auto& view : views) {
      if (std::dynamic_pointer_cast<IGuiCtrl2>(view)) continue;
      if (const auto control = std::dynamic_pointer_cast<IGuiCtrl>(view)) control->CollectRefreshData(DynData);
    }
  }
  void CollectObservedData(const DDDataSetPtr& ObsData) override {
    for (const auto& view : views) {
      if (const auto control = std::dynamic_pointer_cast<IGuiCtrl2>(view)) control->CollectObservedData(ObsData);
    }
  }

  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override { model = ComponentModel; }
  IDDComponentsPtr ComponentModel() override { return model; }
  void ShowObject(const DDObjectPtr& Obj) override {
    for (const auto& view : views) view->ShowObject(Obj);
  }
  void HideObject(const DDObjectPtr& Obj) override {
    for (const auto& view : views) view->HideObject(Obj);
  }
  Variant GetObjectValue(const DDObjectPtr& Obj) override {
    for (const auto& view : views) {
      Variant value = view->GetObjectValue(Obj);
      if (!value.IsNull() && !value.IsEmpty()) return value;
    }
    return Variant::Null();
  }
  void StopCurrentEditing() override {
    for (const auto& view : views) view->StopCurrentEditing();
  }
};

}  // namespace qv::testing
