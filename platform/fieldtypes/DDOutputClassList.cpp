#include "platform/fieldtypes/DDOutputClassList.h"

namespace qv {

bool DDOutputClassList::IsEqual(const DDOutputClassList& other) const {
  if (Count() != other.Count()) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const auto& a = items_[i];
    const auto& b = other.items_[i];
    if (!a || !b) {
      if (a || b) return false;
      continue;
    }
    if (!a->IsEqual(*b)) return false;
  }
  return true;
}

}  // namespace qv
