/*
 * Guards insertion, finds members by name, and copies and compares lists position by position. Add
 * refuses nullptr because the loops dereference each entry unchecked.
 */
#include "platform/fieldtypes/DDCollectionMemberList.h"

#include "platform/com/errors/ComError.h"

namespace qv {

void DDCollectionMemberList::Add(std::shared_ptr<DDCollectionMember> member, std::int32_t before, std::int32_t after) {
  if (!member) RaiseVbError(VbErrorCode::ObjectNotSet);
  InsertAt(std::move(member), before, after);
}

std::shared_ptr<DDCollectionMember> DDCollectionMemberList::Find(const std::string& name) const {
  for (const auto& member : items_) {
    // Names are not kept unique here; a later member with the same name is hidden behind the
    // first.
    if (member->Name() == name) return member;
  }
  return nullptr;
}

std::shared_ptr<DDCollectionMemberList> DDCollectionMemberList::Clone() const {
  auto copy = std::make_shared<DDCollectionMemberList>();
  copy->CloneItemsFrom(*this);
  return copy;
}

bool DDCollectionMemberList::IsEqual(const DDCollectionMemberList& other) const {
  // Must come before the loop, which indexes both lists with this list's size. Order counts: A, B
  // differs from B, A.
  if (Count() != other.Count()) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]->IsEqual(*other.items_[i])) return false;
  }
  return true;
}

}  // namespace qv
