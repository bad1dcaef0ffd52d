#include "platform/fieldtypes/DDDefinitionListBase.h"

#include <algorithm>
#include <vector>

#include "platform/fieldtypes/FieldTypesUtil.h"

namespace qv {

std::int32_t DDDefinitionListBase::FindFrom(const std::shared_ptr<DDDefinition>& definition,
                                            std::int32_t start) const {
  if (!definition) return 0;
  for (std::int32_t i = std::max(start, 1); i <= Count(); ++i) {
    if (definition->Compare(items_[static_cast<std::size_t>(i - 1)].get())) return i;
  }
  return 0;
}

std::int32_t DDDefinitionListBase::RemoveMatching(const std::shared_ptr<DDDefinition>& definition) {
  if (!definition) return 0;
  const auto before = items_.size();
  std::erase_if(items_, [&](const auto& item) { return definition->Compare(item.get()); });
  return static_cast<std::int32_t>(before - items_.size());
}

bool DDDefinitionListBase::SameDefinitions(const DDDefinitionListBase& other) const {
  if (items_.size() != other.items_.size()) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!DDDefinition::Same(items_[i], other.items_[i])) return false;
  }
  return true;
}

std::string DDDefinitionListBase::LabelledTrace(std::string_view label, std::int32_t level) const {
  std::string text = Cat(label, "(", std::to_string(items_.size()), ")");
  if (level >= 1 && !items_.empty()) {
    text += ":";
    for (std::size_t i = 0; i < items_.size(); ++i) {
      text += Cat(i ? "," : "", items_[i] ? items_[i]->Name() : std::string("Nothing"));
    }
  }
  return text;
}

}  // namespace qv
