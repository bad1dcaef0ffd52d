#pragma once
// DDDataItemList: the request or reply items of a transaction in message order. Positions count
// from 1: Add(item, 1, 0) inserts in front, Add(item, 0, 0) appends.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDList.h"

namespace qv {

class DDDataItemList : public DDList<DDDataItem> {
public:
  // Inserts before position `before` (1 or more), else after position `after`, else appends;
  // positions beyond the end append. nullptr raises 91.
  void Add(std::shared_ptr<DDDataItem> item, std::int32_t before = 0, std::int32_t after = 0);
  std::shared_ptr<DDDataItemList> Clone() const;
  bool IsEqual(const DDDataItemList& other) const;
  // "Items(n)"; level 1 and above lists the items.
  std::string TraceText(std::int32_t level) const;
};

}  // namespace qv
