#pragma once
// The events of a display (a page, or a display used alone) and of the display stack. Indexes are
// 1-based. Every member has an empty default, so a listener overrides only what it handles.

#include <cstdint>

#include "platform/automation/Object.h"

namespace qv {

class IDisplayEvents : public virtual Object {
public:
  virtual void ActionClick(std::int32_t /*ItemIndex*/) {}
  virtual void ButtonClick(std::int32_t /*ButtonIndex*/) {}
  // The user closed the display (its close box).
  virtual void DisplayClose() {}
  // KeyCode 0 afterwards swallows the key.
  virtual void KeyDown(std::int32_t& /*KeyCode*/, std::int32_t /*Shift*/) {}
  // The input check of a parameter item changed.
  virtual void ParameterStatusChange(std::int32_t /*ItemIndex*/) {}
};

class IDisplayStackEvents : public virtual Object {
public:
  virtual void ActionClick(std::int32_t /*PageIndex*/, std::int32_t /*ItemIndex*/) {}
  // An action item was laid out: the place to add its context-menu entries.
  virtual void ActionLayout(std::int32_t /*PageIndex*/, std::int32_t /*ItemIndex*/) {}
  virtual void ButtonClick(std::int32_t /*PageIndex*/, std::int32_t /*ButtonIndex*/) {}
  virtual void ItemGotFocus(std::int32_t /*PageIndex*/, std::int32_t /*ItemIndex*/) {}
  virtual void ItemKeyUp(std::int32_t /*PageIndex*/, std::int32_t /*ItemIndex*/, std::int32_t /*KeyCode*/,
                         std::int32_t /*Shift*/) {}
  virtual void ItemLostFocus(std::int32_t /*PageIndex*/, std::int32_t /*ItemIndex*/) {}
  virtual void ItemMenuClick(std::int32_t /*PageIndex*/, std::int32_t /*ItemIndex*/, std::int32_t /*MenuItemIndex*/) {}
  // KeyCode 0 afterwards swallows the key.
  virtual void KeyDown(std::int32_t /*PageIndex*/, std::int32_t& /*KeyCode*/, std::int32_t /*Shift*/) {}
  virtual void PageActivate(std::int32_t /*PageIndex*/) {}
  // bCancel True afterwards keeps the page.
  virtual void PageClose(std::int32_t /*PageIndex*/, bool& /*bCancel*/) {}
  // The user changed a parameter's value.
  virtual void ParameterChange(std::int32_t /*PageIndex*/, std::int32_t /*ItemIndex*/) {}
  virtual void ParameterClick(std::int32_t /*PageIndex*/, std::int32_t /*ItemIndex*/) {}
  // The state icon was clicked.
  virtual void ParameterIcon2Click(std::int32_t /*PageIndex*/, std::int32_t /*ItemIndex*/) {}
  // A parameter item was laid out: the place to add its context-menu entries.
  virtual void ParameterLayout(std::int32_t /*PageIndex*/, std::int32_t /*ItemIndex*/) {}
};

}  // namespace qv
