#pragma once
// DDOutputClassList: the output classes of one bit-enumeration value, in the order of adding
// (positions from 1).

#include "platform/fieldtypes/DDList.h"
#include "platform/fieldtypes/DDOutputClass.h"

namespace qv {

class DDOutputClassList : public DDList<DDOutputClass> {
public:
  // Appends (before/after as DDList::InsertAt).
  void Add(std::shared_ptr<DDOutputClass> item, std::int32_t before = 0, std::int32_t after = 0) {
    InsertAt(std::move(item), before, after);
  }
  std::shared_ptr<DDOutputClassList> Clone() const {
    auto copy = std::make_shared<DDOutputClassList>();
    copy->CloneItemsFrom(*this);
    return copy;
  }
  bool IsEqual(const DDOutputClassList& other) const;
};

}  // namespace qv
