#pragma once
// IDisplayItems: the items of a page, in order, 1-based; an item's key is its control's name.

#include <cstdint>
#include <optional>
#include <string>

#include "interfaces/displaystack/DisplayStackFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IDisplayItems : public virtual Object {
public:
  // Adds a parameter item at the end, or before the item at position `before`.
  virtual IDisplayItemPtr AddParameter(const std::string& key, std::int32_t kind,
                                       std::optional<std::int32_t> before = std::nullopt) = 0;
  // Adds an action item (enumActionKind) at the end, or before the item at position `before`.
  virtual IDisplayItemPtr AddAction(const std::string& key, std::int32_t kind,
                                    std::optional<std::int32_t> before = std::nullopt) = 0;
  // Removes the item at a position; raises ComError for a position that holds none.
  virtual void Remove(std::int32_t index) = 0;
  virtual void Clear() = 0;
  virtual std::int32_t Count() = 0;
  // Raise ComError for a position or key that holds no item.
  virtual IDisplayItemPtr item(std::int32_t index) = 0;
  virtual IDisplayItemPtr item(const std::string& key) = 0;
  // The position of an item of this list, 0 when it is not in it.
  virtual std::int32_t IndexOf(const IDisplayItemPtr& item) = 0;
};

}  // namespace qv
