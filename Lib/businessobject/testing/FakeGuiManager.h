#pragma once
// A GUI manager for business-object tests: the kernel tests' recording GUI manager with the
// settings the business object gives a model's GUI manager (message control, private dialogs,
// registered listeners) and the update control's lock and refresh.

#include <algorithm>
#include <functional>
#include <vector>

#include "Lib/kernel/testing/FakeDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "interfaces/gui/IGuiManagerControl.h"

namespace qv::testing {

class FakeGuiManager : public FakeDTMGUI, public IGuiManagerControl, public IDDDTMGUIUpdateControl {
public:
  ObjectPtr Messages;
  std::function<ObjectPtr()> MessagesMaker;
  bool PrivateDialogs = false;
  std::vector<ObjectPtr> Listeners;
  bool UpdateLocked = false;
  int Refreshes = 0;

  // As the real GUI manager, it hands its model on to the message control.
  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override {
    FakeDTMGUI::SetComponentModel(ComponentModel);
    if (const auto control = std::dynamic_pointer_cast<IDDDTMGUI>(Messages)) control->SetComponentModel(ComponentModel);
  }
  ObjectPtr MessageControl() override { return Messages; }
  void SetMessageControl(const ObjectPtr& Control) override { Messages = Control; }
  void SetMessageControlMaker(std::function<ObjectPtr()> Maker) override { MessagesMaker = std::move(Maker); }
  void SetPrivateDialogsEnabled(bool Enabled) override { PrivateDialogs = Enabled; }
  void RegisterCtrl(const ObjectPtr& Listener) override {
    UnregisterCtrl(Listener);
    Listeners.push_back(Listener);
  }
  void UnregisterCtrl(const ObjectPtr& Listener) override { std::erase(Listeners, Listener); }
  bool LockUpdate() override { return UpdateLocked; }
  void SetLockUpdate(bool Value) override { UpdateLocked = Value; }
  void RefreshView() override { ++Refreshes; }
};

}  // namespace qv::testing
