#pragma once
// IDisplayButtons: the button row of a page (edit displays, messages), 1-based, and one button.

#include <cstdint>
#include <string>

#include "interfaces/displaystack/DisplayStackFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IDisplayButton : public virtual Object {
public:
  // kButtonTagOk, kButtonTagCancel or the caller's own code.
  virtual std::int32_t Tag() = 0;
  virtual void SetTag(std::int32_t value) = 0;
  virtual IItemControlPtr Control() = 0;
};

class IDisplayButtons : public virtual Object {
public:
  // Adds a button at the end; its control's name is the key.
  virtual IDisplayButtonPtr Add(const std::string& key, const std::string& caption) = 0;
  virtual std::int32_t Count() = 0;
  // Raises ComError for a position that holds no button.
  virtual IDisplayButtonPtr item(std::int32_t index) = 0;
};

}  // namespace qv
