#pragma once
// The console GUI with the GUI manager's listener registration: life signals (the end of a
// transaction among them) are passed on to every registered object, as the job handler needs.

#include <memory>
#include <vector>

#include "frame/host/console/ConsoleContainer.h"
#include "interfaces/gui/IGuiManagerControl.h"

namespace qv::testing {

class ListeningConsoleContainer : public ConsoleContainer, public IGuiManagerControl {
public:
  ObjectPtr MessageControl() override { return messageControl_; }
  void SetMessageControl(const ObjectPtr& Control) override { messageControl_ = Control; }
  void SetMessageControlMaker(std::function<ObjectPtr()>) override {}
  void SetPrivateDialogsEnabled(bool) override {}
  void RegisterCtrl(const ObjectPtr& Listener) override {
    UnregisterCtrl(Listener);
    listeners_.push_back(Listener);
  }
  void UnregisterCtrl(const ObjectPtr& Listener) override {
    std::erase_if(listeners_, [&](const std::weak_ptr<Object>& held) { return held.lock() == Listener; });
  }
  void LifeSignal(LifeSignalKind::Kind LifeSignalCode, Variant& SignalObject) override {
    const auto listeners = listeners_;
    for (const auto& held : listeners)
      if (auto listener = std::dynamic_pointer_cast<IDDDTMGUI>(held.lock())) listener->LifeSignal(LifeSignalCode, SignalObject);
  }

private:
  ObjectPtr messageControl_;
  std::vector<std::weak_ptr<Object>> listeners_;
};

}  // namespace qv::testing
