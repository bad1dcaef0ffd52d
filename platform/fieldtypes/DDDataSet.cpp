/*
 * Keeps an ordered list of definitions without duplicates, using a key set beside it for
 * membership tests. items_ holds the order and keys_ the lookup key of each item, so whatever
 * changes one must change the other.
 */
#include "platform/fieldtypes/DDDataSet.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include "platform/com/errors/ComError.h"

namespace qv {

bool DDDataSet::Add(std::shared_ptr<DDDefinition> definition) {
  if (!definition) RaiseVbError(VbErrorCode::ObjectNotSet);
  // The insert doubles as the duplicate test: a key already present leaves both containers
  // unchanged.
  if (!keys_.insert(definition->LookupKey()).second) return false;
  items_.push_back(std::move(definition));
  return true;
}

bool DDDataSet::Contains(const std::shared_ptr<DDDefinition>& definition) const {
  return definition && keys_.count(definition->LookupKey()) != 0;
}

bool DDDataSet::Contains(const std::string& name, std::int32_t kind) const {
  // A temporary definition forms the key, so it is built the same way as the stored ones.
  return keys_.count(DDDefinition(name, kind).LookupKey()) != 0;
}

bool DDDataSet::Remove(const std::shared_ptr<DDDefinition>& definition) {
  if (!definition || keys_.erase(definition->LookupKey()) == 0) return false;
  // The argument may be a different object from the stored one, so the item is found by Compare,
  // not by pointer.
  std::erase_if(items_, [&](const auto& item) { return definition->Compare(item.get()); });
  return true;
}

void DDDataSet::Remove(std::int32_t position) {
  CheckPosition(position, Count());
  // The key has to go first, while the item that supplies it is still in the list. Position 1 is
  // index 0.
  keys_.erase(items_[static_cast<std::size_t>(position - 1)]->LookupKey());
  DDList::Remove(position);
}

std::shared_ptr<DDDataSet> DDDataSet::Copy() const {
  auto copy = std::make_shared<DDDataSet>();
  // The definitions themselves are shared; only the two containers are duplicated.
  copy->items_ = items_;
  copy->keys_ = keys_;
  return copy;
}

std::string DDDataSet::TraceText(std::int32_t level) const {
  std::string text = Cat("Set(", std::to_string(items_.size()), ")");
  if (level >= 1 && !items_.empty()) {
    text += ":";
    for (std::size_t i = 0; i < items_.size(); ++i) text += Cat(i ? "," : "", items_[i]->Name());
  }
  return text;
}

}  // namespace qv
