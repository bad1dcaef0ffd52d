#pragma once
// DDCollectionMemberList: the members of a DD collection in the order of appending. Positions
// count from 1.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/fieldtypes/DDCollectionMember.h"
#include "platform/fieldtypes/DDList.h"

namespace qv {

class DDCollectionMemberList : public DDList<DDCollectionMember> {
public:
  // Appends (before/after as DDList::InsertAt); nullptr raises 91.
  void Add(std::shared_ptr<DDCollectionMember> member, std::int32_t before = 0, std::int32_t after = 0);
  // The first member whose name equals name exactly (case counts), or nullptr.
  std::shared_ptr<DDCollectionMember> Find(const std::string& name) const;
  std::shared_ptr<DDCollectionMemberList> Clone() const;
  bool IsEqual(const DDCollectionMemberList& other) const;
};

}  // namespace qv
