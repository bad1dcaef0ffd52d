#pragma once
// GuiCtrlProperties: the enabled, online, action-type and synchronous-mode properties of IGuiCtrl
// as the controls keep them. Each property is kept (read back as set), fixed (reads its value at
// start, a set is ignored) or refused (E_NOTIMPL with the control's name as the source). A control
// that acts on a set overrides the setter and calls the base's.

#include <string>

#include "interfaces/gui/IGuiCtrl.h"

namespace qv {

class GuiCtrlProperties : public IGuiCtrl {
public:
  enum class Rule { Kept, Fixed, Refused };
  struct Rules {
    Rule enabled = Rule::Kept;
    Rule online = Rule::Kept;
    Rule actionType = Rule::Kept;
    Rule synchronousMode = Rule::Kept;
    bool enabledAtStart = true;
    bool onlineAtStart = false;
  };

  bool Enabled() override;
  void SetEnabled(bool Value) override;
  bool IsOnline() override;
  void SetIsOnline(bool Value) override;
  enumGuiActions ActionType() override;
  void SetActionType(enumGuiActions Value) override;
  bool SynchronousMode() override;
  void SetSynchronousMode(bool Value) override;

protected:
  GuiCtrlProperties(std::string source, Rules rules);

  bool enabled_;
  bool isOnline_;
  enumGuiActions actionType_ = static_cast<enumGuiActions>(0);
  bool synchronousMode_ = false;

private:
  // Throws E_NOTIMPL from the control.
  [[noreturn]] void Refuse() const;
  template <typename Value>
  Value Read(Rule rule, Value value) const;
  template <typename Value>
  void Write(Rule rule, Value& field, Value value) const;

  std::string source_;
  Rules rules_;
};

}  // namespace qv
