#include "platform/fieldtypes/DDDefinitionList.h"

namespace qv {

std::shared_ptr<DDDefinitionList> DDDefinitionList::Copy() const {
  auto copy = std::make_shared<DDDefinitionList>();
  copy->items_ = items_;
  return copy;
}

}  // namespace qv
