#include "platform/fieldtypes/DDDefinitionList.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include <vector>

namespace qv {

std::int32_t DDDefinitionList::IndexOf(const std::shared_ptr<DDDefinition>& definition) const {
  if (!definition) return 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (definition->Compare(items_[i].get())) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

bool DDDefinitionList::Remove(const std::shared_ptr<DDDefinition>& definition) {
  if (!definition) return false;
  const auto before = items_.size();
  std::erase_if(items_, [&](const auto& item) { return definition->Compare(item.get()); });
  return items_.size() != before;
}

std::shared_ptr<DDDefinitionList> DDDefinitionList::Copy() const {
  auto copy = std::make_shared<DDDefinitionList>();
  copy->items_ = items_;
  return copy;
}

bool DDDefinitionList::IsEqual(const DDDefinitionList& other) const {
  if (items_.size() != other.items_.size()) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!DDDefinition::Same(items_[i], other.items_[i])) return false;
  }
  return true;
}

std::string DDDefinitionList::TraceText(std::int32_t level) const {
  std::string text = Cat("Defs(", std::to_string(items_.size()), ")");
  if (level >= 1 && !items_.empty()) {
    text += ":";
    for (std::size_t i = 0; i < items_.size(); ++i) {
      text += Cat(i ? "," : "", items_[i] ? items_[i]->Name() : std::string("Nothing"));
    }
  }
  return text;
}

}  // namespace qv
