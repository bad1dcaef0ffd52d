#pragma once
// DDEditDisplayItemList: the DDEditDisplayItem objects of one list in order. Positions count from 1; Add(item, 0, 0)
// appends.

#include <cstdint>
#include <memory>

#include "platform/fieldtypes/DDEditDisplayItem.h"
#include "platform/fieldtypes/DDList.h"

namespace qv {

class DDEditDisplayItemList : public DDList<DDEditDisplayItem> {
public:
  // Inserts before position `before` (1 or more), else after position `after`, else appends.
  // nullptr raises 91.
  void Add(std::shared_ptr<DDEditDisplayItem> item, std::int32_t before = 0, std::int32_t after = 0);
  std::shared_ptr<DDEditDisplayItemList> Clone() const;
  bool IsEqual(const DDEditDisplayItemList& other) const;
};

}  // namespace qv
