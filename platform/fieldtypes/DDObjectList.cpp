#include "platform/fieldtypes/DDObjectList.h"

#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDDefinition.h"

namespace qv {

void DDObjectList::Add(std::shared_ptr<DDObject> entry) {
  if (!entry) RaiseVbError(VbErrorCode::ObjectNotSet);
  items_.push_back(std::move(entry));
}

bool DDObjectList::Contains(const std::shared_ptr<DDObject>& entry) const {
  return entry && Find(entry->ObjectDefinition()) != nullptr;
}

std::shared_ptr<DDObject> DDObjectList::Find(const std::shared_ptr<DDDefinition>& definition) const {
  if (!definition) return nullptr;
  for (const auto& item : items_) {
    if (definition->Compare(item->ObjectDefinition().get())) return item;
  }
  return nullptr;
}

bool DDObjectList::Remove(const std::shared_ptr<DDObject>& entry) { return entry && Remove(entry->ObjectDefinition()); }

bool DDObjectList::Remove(const std::shared_ptr<DDDefinition>& definition) {
  if (!definition) return false;
  const auto before = items_.size();
  std::erase_if(items_, [&](const auto& item) { return definition->Compare(item->ObjectDefinition().get()); });
  return items_.size() != before;
}

}  // namespace qv
