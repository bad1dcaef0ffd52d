#pragma once
// DDMenuItemList: the entries of a menu in order. Positions count from 1; Add(item, 0, 0)
// appends.

#include <cstdint>
#include <memory>

#include "platform/fieldtypes/DDList.h"
#include "platform/fieldtypes/DDMenuItem.h"

namespace qv {

class DDMenuItemList : public DDList<DDMenuItem> {
public:
  // Inserts before position `before` (1 or more), else after position `after`, else appends.
  // nullptr raises 91.
  void Add(std::shared_ptr<DDMenuItem> item, std::int32_t before = 0, std::int32_t after = 0);
  std::shared_ptr<DDMenuItemList> Clone() const;
  bool IsEqual(const DDMenuItemList& other) const;
};

}  // namespace qv
