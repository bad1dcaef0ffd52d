#include "platform/fieldtypes/DDItemList.h"

namespace qv {

std::shared_ptr<DDItemList> DDItemList::Copy() const {
  auto copy = std::make_shared<DDItemList>();
  copy->items_ = items_;
  return copy;
}

}  // namespace qv
