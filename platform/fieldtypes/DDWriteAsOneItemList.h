#pragma once
// DDWriteAsOneItemList: the DDWriteAsOneItem objects of one list in order. Positions count from 1; Add(item, 0, 0)
// appends.

#include <cstdint>
#include <memory>

#include "platform/fieldtypes/DDWriteAsOneItem.h"
#include "platform/fieldtypes/DDList.h"

namespace qv {

class DDWriteAsOneItemList : public DDList<DDWriteAsOneItem> {
public:
  // Inserts before position `before` (1 or more), else after position `after`, else appends.
  // nullptr raises 91.
  void Add(std::shared_ptr<DDWriteAsOneItem> item, std::int32_t before = 0, std::int32_t after = 0);
  std::shared_ptr<DDWriteAsOneItemList> Clone() const;
  bool IsEqual(const DDWriteAsOneItemList& other) const;
};

}  // namespace qv
