/*
 * Holds four control properties and sends each getter through Read and each setter through Write,
 * together with the rule chosen for that property at construction. Refuse gives the error both of
 * them raise, with the control's name as its source.
 */
#include "Ctrl/common/GuiCtrlProperties.h"

#include <utility>

#include "platform/com/errors/ComError.h"

namespace qv {

GuiCtrlProperties::GuiCtrlProperties(std::string source, Rules rules)
    : enabled_(rules.enabledAtStart), isOnline_(rules.onlineAtStart), source_(std::move(source)), rules_(rules) {}

void GuiCtrlProperties::Refuse() const { throw ComError(E_NOTIMPL, source_, "Not implemented"); }

// The rule is checked at the time of the call, so a refused property raises on reading too and its
// field is never handed out.
template <typename Value>
Value GuiCtrlProperties::Read(Rule rule, Value value) const {
  if (rule == Rule::Refused) Refuse();
  return value;
}

// A fixed property drops the value silently: with online fixed and onlineAtStart true,
// SetIsOnline(false) raises nothing and IsOnline still gives true.
template <typename Value>
void GuiCtrlProperties::Write(Rule rule, Value& field, Value value) const {
  if (rule == Rule::Refused) Refuse();
  if (rule == Rule::Kept) field = value;
}

bool GuiCtrlProperties::Enabled() { return Read(rules_.enabled, enabled_); }
void GuiCtrlProperties::SetEnabled(bool Value) { Write(rules_.enabled, enabled_, Value); }
bool GuiCtrlProperties::IsOnline() { return Read(rules_.online, isOnline_); }
void GuiCtrlProperties::SetIsOnline(bool Value) { Write(rules_.online, isOnline_, Value); }
enumGuiActions GuiCtrlProperties::ActionType() { return Read(rules_.actionType, actionType_); }
void GuiCtrlProperties::SetActionType(enumGuiActions Value) { Write(rules_.actionType, actionType_, Value); }
bool GuiCtrlProperties::SynchronousMode() { return Read(rules_.synchronousMode, synchronousMode_); }
void GuiCtrlProperties::SetSynchronousMode(bool Value) { Write(rules_.synchronousMode, synchronousMode_, Value); }

}  // namespace qv
